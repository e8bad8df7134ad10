#pragma once
// The restore run: one TAPE RESTORE command a find, written to restorqx.bat.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"
#include "restore/restore_records.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

// Stops (error 9) unless every find of the selection is a filled row of the find table.
void RequireFindsInTable(const AppState& s, const RestoreSelection& selection);

// The run keeps the options' path, not a copy: the options must outlive it.
RestoreRun FixRestoreRun(const RestoreOptions& options);
RestoreRun FixRestoreRun(const RestoreOptions&& options) = delete;
// The command as the tape program is to receive it, as its pieces and joined.
PiecedText RestoreCommandPieces(const AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find);
std::string BuildRestoreCommand(const AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find);

// A byte no batch line may carry: the controls (CR, LF, Ctrl-Z, NUL ...) and 127.
constexpr bool IsControl(unsigned char c) { return c < ascii::kSpace || c == ascii::kDelete; }

// Why a find's command must not go into the batch file.
enum class CommandFault {
  kNone,
  kNotInKeyFile,    // its volume has no record in the key file: no tape to ask for
  kUnsafeCatalogue  // a control byte or one of < > | "; or, from the catalogue or key file,
                    // a character no DOS name holds (blank, " * + , / : ; < = > ? [ ] |)
};
// `command` is the find's BuildRestoreCommand.
CommandFault CheckRestoreCommand(const AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find,
                                 const PiecedText& command);
// The shell that runs restorqx.bat: COMMAND.COM, or cmd.exe for the Windows
// build, where & and ^ act too.
enum class BatchShell { kCommandCom, kCmd };
#ifdef _WIN32
inline constexpr BatchShell kBatchShell = BatchShell::kCmd;
#else
inline constexpr BatchShell kBatchShell = BatchShell::kCommandCom;
#endif
// The command as the batch file carries it, so that the tape program receives
// the command itself: every % doubled, since either shell would otherwise take
// it for the start of a variable; for cmd.exe also ^& and ^^ outside quotes,
// where it would take & for the start of another command and ^ for an escape.
std::string BatchFileLine(std::string_view command, BatchShell shell = kBatchShell);
// The same for a line given a part at a time: `quoted` carries cmd.exe's
// quoting from one part to the next, false at the start of the line.
std::string BatchFileLinePart(std::string_view part, bool& quoted, BatchShell shell = kBatchShell);

// Asks for tapes, confirms and writes each find's command, then "pause".
// Screen::kEnd when the file is complete; Screen::kMainMenu after a NO or a
// find that cannot be written (the lines written before it stay).
Screen RunRestore(Machine& m, AppState& s, const RestoreSelection& selection, const RestoreOptions& options);

}  // namespace ra

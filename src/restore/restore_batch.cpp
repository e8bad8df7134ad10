#include "restore/restore_batch.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>

#include "platform/dos_file.h"
#include "platform/stop.h"
#include "restore/tape_request.h"
#include "ui/colours.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/text_input.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr const char* kBatchFile = "restorqx.bat";

// Characters no DOS path name or volume number can hold. In a batch line a
// blank would split an argument, a slash add a switch, a wildcard widen a
// restore of one file to many, and the rest are separators to COMMAND.COM.
constexpr std::string_view kNotInDosName = " \"*+,/:;<=>?[]|";

bool FitsDosName(std::string_view piece) {
  for (unsigned char c : piece)
    if (IsControl(c) || kNotInDosName.find(static_cast<char>(c)) != std::string_view::npos) return false;
  return true;
}

// The volume number is padded with blanks to 4 and the command carries the
// padding; only what comes before it is the key file's.
std::string_view WithoutPadding(std::string_view volumeNumber) {
  const std::size_t end = volumeNumber.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : volumeNumber.substr(0, end + 1);
}

// The source as the two texts it is made of, so a command can be built from
// them without a copy of the find's directory in between.
std::array<std::string_view, 2> RestoreSourcePieces(const AppState& s, const RestoreOptions& options, int64_t find) {
  if (s.fileSpec.empty()) return {s.pathSpec, {}};
  if (options.subdirSwitch == option_text::kSubdirs) return {"\\", s.fileSpec};
  return {s.findTable.findEntries[find].directoryPath, s.fileSpec};
}

// Each line as the batch file carries it, a piece at a time.
void WriteBatchLine(OutputFile& file, const PiecedText& line) {
  constexpr std::size_t kChunk = 1 << 14;
  bool quoted = false;
  for (std::string_view piece : line)
    for (std::size_t at = 0; at < piece.size(); at += kChunk)
      file.Write(BatchFileLinePart(piece.substr(at, kChunk), quoted));
  file.Write("\r\n");
}

// Writes one line group and closes the file. A write that fails part way is
// cut back to the end of the last whole group, so no half command is left to run.
void WriteBatchLines(Machine& m, OutputFile::Mode mode, std::initializer_list<PiecedText> lines) {
  namespace fs = std::filesystem;
  const fs::path path = m.ResolvePath(kBatchFile);
  std::error_code ec;
  std::optional<std::uintmax_t> keep = 0;
  if (mode == OutputFile::Mode::kAppend) {
    const auto size = fs::file_size(path, ec);
    keep = ec ? std::nullopt : std::optional<std::uintmax_t>(size);
  }
  OutputFile file(m, kBatchFile, mode);
  try {
    for (auto line : lines) WriteBatchLine(file, line);
    file.Close();
  } catch (const Stop&) {
    if (keep && fs::is_regular_file(path, ec)) fs::resize_file(path, *keep, ec);
    throw;
  }
}

struct Refusal {
  CommandFault fault;
  const char* reason;  // row 9
  const char* ending;  // row 11
};
constexpr Refusal kRefusals[] = {
    {CommandFault::kNotInKeyFile, "Its volume has no record in the key file.", "Press ENTER."},
    {CommandFault::kUnsafeCatalogue, "Its catalogue entry holds characters that a batch",
     "file cannot carry. Press ENTER."},
};

constexpr WindowLayout kRefusalWindow{"Restore Stopped!", 60, 14};
constexpr int kRefusalCol = 12, kFindRow = 7, kReasonRow = 9, kEndingRow = 11;

Screen RefuseFind(Machine& m, AppState& s, int64_t find, CommandFault fault) {
  ClearWorkArea(m);
  DrawWindow(m, kRefusalWindow);
  m.WriteAt(kFindRow, kRefusalCol, "Find #" + BasicNumber(static_cast<double>(find)) + " cannot be restored.");
  for (const auto& r : kRefusals) {
    if (r.fault != fault) continue;
    m.WriteAt(kReasonRow, kRefusalCol, r.reason);
    m.WriteAt(kEndingRow, kRefusalCol, r.ending);
  }
  m.Beep();
  DiscardWaitingKeys(m);
  // Polled as every screen polls; a click does nothing here.
  while (!m.ReadKey()) MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
  return Screen::kMainMenu;
}

}  // namespace

void RequireFindsInTable(const AppState& s, const RestoreSelection& selection) {
  const auto rows = static_cast<int64_t>(std::min(s.findTable.findVolumes.size(), s.findTable.findEntries.size()));
  if (selection.firstFind < 1 || selection.lastFind < selection.firstFind || selection.lastFind > s.findCount ||
      selection.lastFind >= rows)
    throw Stop(kErrSubscriptOutOfRange);
}

std::size_t PiecedText::size() const {
  std::size_t n = 0;
  for (std::string_view piece : *this) n += piece.size();
  return n;
}

std::string PiecedText::Slice(std::size_t from, std::size_t n) const {
  std::string text;
  text.reserve(std::min(n, size() - std::min(from, size())));
  for (std::string_view piece : *this) {
    if (text.size() >= n) break;
    if (from >= piece.size()) {
      from -= piece.size();
      continue;
    }
    text.append(piece.substr(from, n - text.size()));
    from = 0;
  }
  return text;
}

RestoreRun FixRestoreRun(const RestoreOptions& options) {
  RestoreRun run;
  run.restoreDrive = std::string(1, options.restoreDrive) + ":";
  run.restoreToPath = options.restoreToPath;
  run.overwriteOn = options.overwriteSwitch == option_text::kOverwrite;
  run.switchText = options.overwriteSwitch + options.extraParameters;
  return run;
}

PiecedText RestoreCommandPieces(const AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find) {
  const auto source = RestoreSourcePieces(s, options, find);
  return {"TAPE RESTORE ",
          source[0],
          source[1],
          " ",
          run.restoreDrive,
          run.restoreToPath,
          " ",
          run.switchText,
          "/P",
          options.subdirSwitch,
          "/V=",
          s.findTable.findVolumes[find].volumeNumber};
}

std::string BuildRestoreCommand(const AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find) {
  return RestoreCommandPieces(s, options, run, find).Joined();
}

CommandFault CheckRestoreCommand(const AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find,
                                 const PiecedText& command) {
  const FindVolume& volume = s.findTable.findVolumes[find];
  if (!volume.inKeyFile) return CommandFault::kNotInKeyFile;
  for (std::string_view piece : command)
    for (unsigned char c : piece)
      if (IsControl(c)) return CommandFault::kUnsafeCatalogue;
  // What the catalogue and the key file put into the line must be a DOS name:
  // the source (a file search's directory where it carries it), the restore-to
  // path (a file search's starts as the find's directory; what the options
  // screen types always is one) and the volume number.
  const auto source = RestoreSourcePieces(s, options, find);
  if (!(FitsDosName(source[0]) && FitsDosName(source[1]) && FitsDosName(run.restoreToPath) &&
        FitsDosName(WithoutPadding(volume.volumeNumber))))
    return CommandFault::kUnsafeCatalogue;
  return CommandFault::kNone;
}

std::string BatchFileLine(std::string_view command, BatchShell shell) {
  bool quoted = false;
  return BatchFileLinePart(command, quoted, shell);
}

std::string BatchFileLinePart(std::string_view part, bool& quoted, BatchShell shell) {
  std::string line;
  line.reserve(part.size());
  for (char c : part) {
    // cmd.exe takes & and ^ inside quotes as they stand.
    if (shell == BatchShell::kCmd && !quoted && (c == '&' || c == '^')) line += '^';
    if (c == '"') quoted = !quoted;
    line += c;
    if (c == '%') line += '%';
  }
  return line;
}

Screen RunRestore(Machine& m, AppState& s, const RestoreSelection& selection, const RestoreOptions& options) {
  RequireFindsInTable(s, selection);
  ClearWorkArea(m);
  const RestoreRun run = FixRestoreRun(options);
  const auto& volumes = s.findTable.findVolumes;

  for (int64_t find = selection.firstFind; find <= selection.lastFind; ++find) {
    const PiecedText command = RestoreCommandPieces(s, options, run, find);
    // Checked before the tape is asked for: nothing of a refused find is ever written.
    if (const CommandFault fault = CheckRestoreCommand(s, options, run, find, command); fault != CommandFault::kNone)
      return RefuseFind(m, s, find, fault);
    const bool sameTape = find > selection.firstFind && volumes[find].tapeId == volumes[find - 1].tapeId;
    if (!sameTape && !RequestTape(m, s, find)) return Screen::kMainMenu;
    if (options.confirmCommands == option_text::kConfirm && !ConfirmCommand(m, s, options, run, find, command))
      return Screen::kMainMenu;
    if (find == selection.firstFind)
      WriteBatchLines(m, OutputFile::Mode::kCreate, {"@echo off", command});
    else
      WriteBatchLines(m, OutputFile::Mode::kAppend, {command});
  }
  WriteBatchLines(m, OutputFile::Mode::kAppend, {"pause"});

  m.SetColour(colour::kLightGrey, colour::kBlack);
  m.ClearScreen();
  return Screen::kEnd;
}

}  // namespace ra

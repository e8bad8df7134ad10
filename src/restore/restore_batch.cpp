#include "restore/restore_batch.h"

#include <algorithm>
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

// None of these can occur in a DOS path; in a batch line they would redirect,
// pipe or quote.
constexpr std::string_view kShellSpecials = "<>|\"";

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

std::string RestoreSource(const AppState& s, const RestoreOptions& options, int64_t find) {
  if (s.fileSpec.empty()) return s.pathSpec;
  if (options.subdirSwitch == "/S") return "\\" + s.fileSpec;
  return s.findTable.findEntries[find].directoryPath + s.fileSpec;
}

// Writes one line group and closes the file. A write that fails part way is
// cut back to the end of the last whole group, so no half command is left to run.
void WriteBatchLines(Machine& m, OutputFile::Mode mode, std::initializer_list<std::string_view> lines) {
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
    for (auto line : lines) file.WriteLine(line);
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

Screen RefuseFind(Machine& m, AppState& s, int64_t find, CommandFault fault) {
  ClearWorkArea(m);
  DrawWindow(m, "Restore Stopped!", 60, 14);
  m.WriteAt(7, 12, "Find #" + BasicNumber(static_cast<double>(find)) + " cannot be restored.");
  for (const auto& r : kRefusals) {
    if (r.fault != fault) continue;
    m.WriteAt(9, 12, r.reason);
    m.WriteAt(11, 12, r.ending);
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

RestoreRun FixRestoreRun(const RestoreOptions& options) {
  RestoreRun run;
  run.restoreTo = std::string(1, options.restoreDrive) + ":" + options.restoreToPath;
  run.overwriteOn = options.overwriteSwitch == "/O";
  run.switchText = options.overwriteSwitch + options.extraParameters;
  return run;
}

std::string BuildRestoreCommand(const AppState& s, const RestoreOptions& options, const RestoreRun& run,
                                int64_t find) {
  return "TAPE RESTORE " + RestoreSource(s, options, find) + " " + run.restoreTo + " " + run.switchText + "/P" +
         options.subdirSwitch + "/V=" + s.findTable.findVolumes[find].volumeNumber;
}

CommandFault CheckRestoreCommand(const AppState& s, const RestoreOptions& options, const RestoreRun& run,
                                 int64_t find, std::string_view command) {
  const FindVolume& volume = s.findTable.findVolumes[find];
  if (!volume.inKeyFile) return CommandFault::kNotInKeyFile;
  for (unsigned char c : command)
    if (IsControl(c)) return CommandFault::kUnsafeCatalogue;
  // The destination can be the find's own directory (the default path of a file search).
  for (const std::string& piece : {RestoreSource(s, options, find), run.restoreTo, volume.volumeNumber})
    if (piece.find_first_of(kShellSpecials) != std::string::npos) return CommandFault::kUnsafeCatalogue;
  // What the catalogue and the key file put into the line must be a DOS name. A
  // file search's directory is checked even where the source does not carry it:
  // it is the default restore-to path.
  const bool fileSearch = !s.fileSpec.empty();
  if (fileSearch && !(FitsDosName(s.findTable.findEntries[find].directoryPath) && FitsDosName(s.fileSpec)))
    return CommandFault::kUnsafeCatalogue;
  if (!FitsDosName(WithoutPadding(volume.volumeNumber))) return CommandFault::kUnsafeCatalogue;
  return CommandFault::kNone;
}

std::string BatchFileLine(std::string_view command) {
  std::string line;
  line.reserve(command.size());
  for (char c : command) {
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
    const std::string command = BuildRestoreCommand(s, options, run, find);
    // Checked before the tape is asked for: nothing of a refused find is ever written.
    if (const CommandFault fault = CheckRestoreCommand(s, options, run, find, command); fault != CommandFault::kNone)
      return RefuseFind(m, s, find, fault);
    const bool sameTape = find > selection.firstFind && volumes[find].tapeId == volumes[find - 1].tapeId;
    if (!sameTape && !RequestTape(m, s, find)) return Screen::kMainMenu;
    if (options.confirmCommands == "Y" && !ConfirmCommand(m, s, options, run, find, command))
      return Screen::kMainMenu;
    const std::string line = BatchFileLine(command);
    if (find == selection.firstFind)
      WriteBatchLines(m, OutputFile::Mode::kCreate, {"@echo off", line});
    else
      WriteBatchLines(m, OutputFile::Mode::kAppend, {line});
  }
  WriteBatchLines(m, OutputFile::Mode::kAppend, {"pause"});

  m.SetColour(colour::kLightGrey, colour::kBlack);
  m.ClearScreen();
  return Screen::kEnd;
}

}  // namespace ra

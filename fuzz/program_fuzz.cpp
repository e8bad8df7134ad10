// The whole program under the test host, from start-up: a random qx2.cfg,
// catalogue, key file and script of keys and mouse states.
// Checks, whenever the program waits for input and at its end:
// - it ends, or uses up or stalls its script, within a bound of host calls
//   and of virtual time (a hang otherwise);
// - the picture, as the terminal host would send it, lands on 80x25 cells
//   and shows every cell's glyph, with no raw control character;
// - after every search: murelok.vew holds exactly what the layouts give for
//   the catalogue, key file and search, the find count is the rules' count,
//   the limit stop and "Search Unsuccessful!" come exactly when the rules say;
// - restorqx.bat holds "@echo off", then TAPE RESTORE lines the batch rules
//   make for consecutive finds of the last search, each one the rules write,
//   and at most a closing "pause"; a refusal window names a find the rules
//   refuse, for the reason they give;
// - a stop report comes exactly where the rules stop (qx2.cfg, the
//   catalogue or the key file missing or ending early, a catalogue
//   directory holding a NUL, a table that cannot be made), with its number.
// Input: sections parted by a line "==": qx2.cfg, murelok.dat, murelok.key,
// the script. A file whose section is missing, or is the text "<missing>",
// is not there at all. In the script each byte is a key; "{Name}" is a named
// key (Enter, Esc, Alt+F, PgDn, ...), "{L8,80}" one mouse poll with the left
// button down on row 8, column 80 (R right, W both, U none).
// RA_FUZZ_TRACE=1 prints the screen at every look.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_host.h"
#include "fuzz_support.h"
#include "platform/machine.h"
#include "platform/screen_render.h"
#include "platform/test_host.h"
#include "reference_batch.h"
#include "reference_search.h"
#include "reference_text.h"
#include "shell/dispatch.h"
#include "state/app_state.h"
#include "terminal_model.h"

namespace {

using namespace ra::fuzz;

constexpr double kMostFinds = 40;  // keeps every run small
constexpr std::size_t kMostItems = 400;
constexpr std::size_t kMostDirLength = 64;

// "{L8,80}": buttons, row, column.
std::optional<ra::Script::Item> MouseToken(std::string_view inner) {
  if (inner.size() < 4) return std::nullopt;
  const std::string_view kinds = "URLW";  // the button mask is the place in this list
  const std::size_t buttons = kinds.find(inner[0]);
  const std::size_t comma = inner.find(',');
  if (buttons == std::string_view::npos || comma == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view t) -> int {
    if (t.empty() || t.size() > 2) return -1;
    int n = 0;
    for (char c : t) {
      if (c < '0' || c > '9') return -1;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  const int row = number(inner.substr(1, comma - 1)), col = number(inner.substr(comma + 1));
  if (row < 1 || row > 25 || col < 1 || col > 80) return std::nullopt;
  ra::Script::Item item;
  item.kind = ra::Script::Item::Kind::kMouse;
  item.buttons = static_cast<int>(buttons);
  item.row = row;
  item.col = col;
  return item;
}

ra::Script ParseScript(std::string_view text) {
  ra::Script script;
  auto& items = script.items();
  for (std::size_t i = 0; i < text.size() && items.size() < kMostItems; ++i) {
    if (text[i] == '{') {
      const std::size_t close = text.find('}', i + 1);
      if (close != std::string_view::npos && close - i <= 16) {
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        if (auto mouse = MouseToken(inner)) {
          items.push_back(*mouse);
          i = close;
          continue;
        }
        try {
          items.push_back({ra::Script::Item::Kind::kKeys, {ra::KeyByName(inner)}});
          i = close;
          continue;
        } catch (const std::invalid_argument&) {
        }
      }
    }
    items.push_back({ra::Script::Item::Kind::kKeys, {ra::Char(static_cast<uint8_t>(text[i]))}});
  }
  return script;
}

// The 25 rows, each ended by a line end, so a text never runs from one row into the next.
std::string ScreenText(const ra::Machine& m) {
  std::string text(ra::kRows * (ra::kCols + 1), '\n');
  for (int row = 1; row <= ra::kRows; ++row)
    for (int col = 1; col <= ra::kCols; ++col)
      text[(row - 1) * (ra::kCols + 1) + (col - 1)] = static_cast<char>(m.video().At(row, col).ch);
  return text;
}

// Catalogue text can say anything, so a message counts only in its own place.
bool TextAt(const std::string& screen, int row, int col, std::string_view text) {
  return screen.compare(static_cast<std::size_t>((row - 1) * (ra::kCols + 1) + (col - 1)), text.size(), text) == 0;
}
// A window's title: row 5 is the title bar of every window and never holds data.
bool TitleHas(const std::string& screen, std::string_view title) {
  return screen.substr(4 * (ra::kCols + 1), ra::kCols).find(title) != std::string::npos;
}

// The number of the stop report's line ("Error 62 at pgm-ctr: ..."), if one is shown.
std::optional<int> StopShown(const ra::Machine& m) {
  std::optional<int> number;
  for (int row = 1; row <= ra::kRows; ++row) {
    const std::string text = m.video().RowText(row);
    if (text.rfind("Error ", 0) != 0) continue;
    number = std::atoi(text.c_str() + 6);
  }
  return number;
}

std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    FUZZ_CHECK(end != std::string::npos);  // every line ends in CR LF
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A batch line back to its command: every % must come doubled.
std::optional<std::string> CommandOfLine(std::string_view line) {
  std::string command;
  for (std::size_t i = 0; i < line.size(); ++i) {
    command += line[i];
    if (line[i] != '%') continue;
    if (i + 1 >= line.size() || line[i + 1] != '%') return std::nullopt;
    ++i;
  }
  return command;
}

// The options one command was made with, read back from it for find `find`.
std::optional<BatchOptions> OptionsOfCommand(std::string_view command, const std::string& fileSpec,
                                             const std::string& pathSpec, const BatchFind& find) {
  for (const char* subdirSwitch : {"/S", "/-S"}) {
    const std::string head = "TAPE RESTORE " + SourceOf(fileSpec, pathSpec, find, subdirSwitch) + " ";
    const std::string tail = std::string("/P") + subdirSwitch + "/V=" + find.volumeNumber;
    if (command.size() < head.size() + tail.size() || command.substr(0, head.size()) != head ||
        command.substr(command.size() - tail.size()) != tail)
      continue;
    std::string_view middle = command.substr(head.size(), command.size() - head.size() - tail.size());
    const std::size_t blank = middle.find(' ');
    if (blank == std::string_view::npos || blank < 2 || middle[1] != ':') continue;
    BatchOptions o;
    o.restoreDrive = middle[0];
    o.restoreToPath = middle.substr(2, blank - 2);
    o.subdirSwitch = subdirSwitch;
    middle.remove_prefix(blank + 1);
    for (const char* overwrite : {"/-O", "/O"}) {
      if (middle.substr(0, std::string_view(overwrite).size()) != overwrite) continue;
      o.overwriteSwitch = overwrite;
      o.extraParameters = middle.substr(o.overwriteSwitch.size());
      return o;
    }
  }
  return std::nullopt;
}

bool SameRun(const BatchOptions& a, const BatchOptions& b) {
  return a.restoreDrive == b.restoreDrive && a.restoreToPath == b.restoreToPath && a.subdirSwitch == b.subdirSwitch &&
         a.overwriteSwitch == b.overwriteSwitch && a.extraParameters == b.extraParameters;
}

// To follow a run by eye.
void Trace(const ra::Machine& m, const char* when) {
  static const bool on = std::getenv("RA_FUZZ_TRACE") != nullptr;
  if (!on) return;
  std::fprintf(stderr, "---- %s\n", when);
  for (int row = 1; row <= ra::kRows; ++row) {
    std::string text = m.video().RowText(row);
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '.';
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

class Watcher {
 public:
  Watcher(DataFiles files, const ConfigReference& config, ra::ColourDepth depth)
      : files_(std::move(files)), maxFinds_(config.maxFinds), dir_(config.catalogueDir), depth_(depth) {}

  void Look(ra::Machine& m, const ra::AppState& s) {
    Trace(m, "waiting for input");
    terminal_.Present(m.video(), depth_);
    const std::string screen = ScreenText(m);
    CheckSearch(screen, s, std::nullopt);
    CheckBatchFile();
    CheckRefusal(screen);
  }

  void AtEnd(ra::Machine& m, const ra::AppState& s, std::optional<int> stop) {
    Trace(m, "at the end");
    terminal_.Present(m.video(), depth_);
    TerminalModel::CheckFinalPicture(m.video(), depth_);
    CheckSearch(ScreenText(m), s, stop);
    CheckBatchFile();
  }

 private:
  SearchReference SearchNow(const ra::AppState& s) const {
    if (s.menuChoice == ra::MenuChoice::kFile) return FileSearchReference(files_, s.fileSpec, maxFinds_);
    // The reference takes the answer as the rules word it.
    const char* noSubdirs = s.noSubdirs == ra::NoSubdirs::kYes ? "YES" : s.noSubdirs == ra::NoSubdirs::kNo ? "NO" : "";
    return PathSearchReference(files_, s.pathSpec, noSubdirs, maxFinds_);
  }

  // A search has run when the view file changed, or when the run ended in a stop.
  void CheckSearch(const std::string& screen, const ra::AppState& s, std::optional<int> stop) {
    const std::optional<std::string> view = GetFile(dir_ + "murelok.vew");
    if (view == view_ && !stop) return;
    view_ = view;
    const SearchReference want = SearchNow(s);
    if (stop) {
      FUZZ_CHECK(want.end == SearchReference::End::kStop);
      FUZZ_CHECK(want.stop == *stop);
      if (want.viewCreated) FUZZ_CHECK(view == want.view);
      return;
    }
    FUZZ_CHECK(want.end != SearchReference::End::kStop);
    FUZZ_CHECK(view == want.view);
    FUZZ_CHECK(s.findCount == want.findCount);
    FUZZ_CHECK(TitleHas(screen, "FATAL ERROR! Search Aborted!") == (want.end == SearchReference::End::kLimit));
    FUZZ_CHECK(TextAt(screen, 12, 30, "Search Unsuccessful!") == (want.end == SearchReference::End::kNoFinds));
    fileSpec_ = s.menuChoice == ra::MenuChoice::kFile ? s.fileSpec : "";
    pathSpec_ = s.menuChoice == ra::MenuChoice::kFile ? "" : s.pathSpec;
    finds_.assign(1, BatchFind{});  // find numbers from 1
    for (const RefFind& f : want.finds) finds_.push_back({f.directoryPath, f.volume.volumeNumber, f.volume.inKeyFile});
  }

  // Lines 2 on must be the commands of consecutive finds from some find on.
  bool CommandsFrom(std::size_t first, const std::vector<std::string>& commands) const {
    std::optional<BatchOptions> run;
    for (std::size_t k = 0; k < commands.size(); ++k) {
      const std::size_t find = first + k;
      if (find >= finds_.size()) return false;
      const std::optional<BatchOptions> o = OptionsOfCommand(commands[k], fileSpec_, pathSpec_, finds_[find]);
      if (!o || (run && !SameRun(*run, *o))) return false;
      if (VerdictOf(fileSpec_, pathSpec_, finds_[find], *o) != Verdict::kWritten) return false;
      run = o;
    }
    return true;
  }

  void CheckBatchFile() {
    const std::optional<std::string> bytes = GetFile("restorqx.bat");
    if (bytes == batch_) return;
    batch_ = bytes;
    if (!bytes) return;
    std::vector<std::string> lines = CrLfLines(*bytes);
    FUZZ_CHECK(!lines.empty() && lines.front() == "@echo off");
    if (lines.size() > 1 && lines.back() == "pause") lines.pop_back();
    std::vector<std::string> commands;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::optional<std::string> command = CommandOfLine(lines[i]);
      FUZZ_CHECK(command.has_value());
      commands.push_back(*command);
    }
    bool made = commands.empty();
    for (std::size_t first = 1; !made && first < finds_.size(); ++first) made = CommandsFrom(first, commands);
    FUZZ_CHECK(made);
  }

  void CheckRefusal(const std::string& screen) {
    if (!TitleHas(screen, "Restore Stopped!")) return;
    // Row 7, column 12: "Find #", the number with its leading blank, " cannot be restored."
    std::size_t find = 0;
    FUZZ_CHECK(TextAt(screen, 7, 12, "Find # "));
    int col = 19;
    for (; col <= ra::kCols && std::isdigit(static_cast<unsigned char>(screen[6 * (ra::kCols + 1) + col - 1])); ++col)
      find = find * 10 + static_cast<std::size_t>(screen[6 * (ra::kCols + 1) + col - 1] - '0');
    FUZZ_CHECK(TextAt(screen, 7, col, " cannot be restored."));
    FUZZ_CHECK(find >= 1 && find < finds_.size());
    // What a refusal turns on here comes from the search; the typed options cannot cause one.
    const Verdict verdict = VerdictOf(fileSpec_, pathSpec_, finds_[find], BatchOptions{});
    FUZZ_CHECK(verdict != Verdict::kWritten);
    FUZZ_CHECK(TextAt(screen, 9, 12, "Its volume has no record in the key file.") ==
               (verdict == Verdict::kNotInKeyFile));
  }

  DataFiles files_;
  double maxFinds_;
  std::string dir_;
  ra::ColourDepth depth_;
  TerminalModel terminal_;
  std::optional<std::string> view_, batch_;
  std::string fileSpec_, pathSpec_;
  std::vector<BatchFind> finds_;
};

std::optional<std::string> Section(const std::vector<std::string_view>& parts, std::size_t i) {
  if (i >= parts.size() || parts[i] == "<missing>") return std::nullopt;
  return std::string(parts[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> parts = Sections(std::string_view(reinterpret_cast<const char*>(data), size), 4);
  const std::optional<std::string> cfg = Section(parts, 0);
  const DataFiles files{Section(parts, 1), Section(parts, 2)};
  const std::string scriptText = parts.size() > 3 ? std::string(parts[3]) : "";

  const ConfigReference config = ReadConfigReference(cfg);
  // Small tables only, and a catalogue directory without a "/", so every file the
  // program opens lies in the scratch directory; the data files go where it looks.
  if (!config.stop) {
    if (std::isfinite(config.maxFinds) && HalfEven(config.maxFinds) > kMostFinds) return -1;
    if (config.catalogueDir.size() > kMostDirLength || config.catalogueDir.find('/') != std::string::npos) return -1;
  }
  ClearScratch();
  if (cfg) PutFile("qx2.cfg", *cfg);
  if (!config.stop) {
    if (files.catalogue) PutFile(config.catalogueDir + "murelok.dat", *files.catalogue);
    if (files.keyFile) PutFile(config.catalogueDir + "murelok.key", *files.keyFile);
  }

  ra::Script script = ParseScript(scriptText);
  const std::size_t items = script.items().size();
  const auto depth = static_cast<ra::ColourDepth>(items % 3);
  FuzzHost host(std::move(script), true, 400 * (items + 4), 30.0 * (items + 4));
  ra::Machine m(host);
  m.SetWorkingDirectory(ScratchDir());
  m.SetCommandTail("/Vantel");
  ra::AppState s;
  Watcher watcher(files, config, depth);
  host.OnSettled([&](ra::Machine& machine) { watcher.Look(machine, s); });

  int exitCode = -1;
  try {
    exitCode = ra::RunProgram(m, s);
  } catch (const ra::ScriptExhausted&) {
  } catch (const ra::ScriptStalled&) {
  }

  // Start-up stops for qx2.cfg itself and for a table that cannot be made.
  std::optional<int> startUpStop = config.stop;
  if (!startUpStop && !std::isfinite(config.maxFinds)) startUpStop = 7;
  if (!startUpStop && HalfEven(config.maxFinds) < 0) startUpStop = 9;
  if (startUpStop) {
    FUZZ_CHECK(exitCode == 2);
    FUZZ_CHECK(StopShown(m) == startUpStop);
    return 0;
  }
  std::optional<int> stop;
  if (exitCode == 2) {
    stop = StopShown(m);
    FUZZ_CHECK(stop.has_value());
  } else {
    FUZZ_CHECK(exitCode == -1 || exitCode == 0);
  }
  watcher.AtEnd(m, s, stop);
  return 0;
}

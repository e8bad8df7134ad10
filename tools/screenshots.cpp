// screenshots: runs the program under the test host along scripted roads
// through the sample catalogue and draws the screen each road ends on as SVG.
//   screenshots SAMPLE_DIR OUT_DIR            writes every picture into OUT_DIR
//   screenshots --check SAMPLE_DIR PICS_DIR   compares them with those in PICS_DIR
// The pictures in docs/screens are made this way (make screenshots); the check
// fails when the program no longer draws what they show.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/screen_render.h"
#include "platform/test_host.h"
#include "screen_svg.h"
#include "shell/dispatch.h"
#include "state/app_state.h"

namespace {

namespace fs = std::filesystem;
using ra::Script;

// The roads, each built on the one before where it goes on from there.
Script Results() {
  Script s;
  s.Press("Alt+F").Type("LEDGER.DAT").Press("Enter").Keys({"Down", "Down"});
  return s;
}
Script ViewFile() { return Results().Press("Alt+V"); }
Script Browser() {
  Script s;
  // Everything under the root, then finds 4 and 5 (both on tape WEEKLY02) tagged.
  s.Press("Alt+P").Type("\\").Press("Enter").Press("Y").Keys({"Down", "Down", "Down", "Alt+F", "Down", "Alt+L"});
  return s;
}
Script Options() { return Browser().Press("Alt+R"); }
Script TapeRequest() { return Options().Press("Alt+C"); }
Script Confirmation() { return TapeRequest().Press("Y"); }

struct Road {
  const char* name;   // the picture's file name, without .svg
  const char* title;  // what it shows
  Script (*script)();
};
const Road kRoads[] = {
    {"menu", "Reel Archivist: the Search Type menu", [] { return Script(); }},
    {"results", "Reel Archivist: the finds of a file search for LEDGER.DAT", Results},
    {"view-file", "Reel Archivist: the listing of the search in the view file display", ViewFile},
    {"browser", "Reel Archivist: the finds of a path search, finds 4 to 5 tagged", Browser},
    {"restore-options", "Reel Archivist: the restore options for the tagged finds", Options},
    {"tape-request", "Reel Archivist: the tape request", TapeRequest},
    {"confirmation", "Reel Archivist: the confirmation of a restore command", Confirmation},
};

// A scratch directory holding a copy of the sample catalogue.
class Scratch {
 public:
  explicit Scratch(const fs::path& sample) {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("ra-screens-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    for (const char* name : {"qx2.cfg", "murelok.dat", "murelok.key"}) fs::copy_file(sample / name, path_ / name);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the program from start-up until the road's keys are all taken; the
// screen it then waits on is the picture. A road on which the program ends,
// or stops taking keys, is broken.
bool Draw(const Road& road, const fs::path& sample, std::string& svg, std::string& text) {
  Scratch dir(sample);
  ra::TestHost host(road.script());
  ra::Machine machine(host);
  machine.SetWorkingDirectory(dir.path());
  machine.SetCommandTail("/Vantel");
  ra::AppState state;
  const char* broken = nullptr;
  try {
    ra::RunProgram(machine, state);
    broken = "the program ended before the road did";
  } catch (const ra::ScriptExhausted&) {
  } catch (const ra::ScriptStalled&) {
    broken = "the program stopped taking keys before the road ended";
  }
  text.clear();
  for (int row = 1; row <= ra::kRows; ++row) {
    for (char c : machine.video().RowText(row)) text += static_cast<uint8_t>(c) < 32 ? '?' : c;
    text += '\n';
  }
  if (broken) {
    std::fprintf(stderr, "screenshots: %s: %s; the screen:\n%s", road.name, broken, text.c_str());
    return false;
  }
  svg = ra::tools::ScreenSvg(ra::ScreenImage::Of(machine.video()), road.title);
  return true;
}

bool ReadFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: screenshots SAMPLE_DIR OUT_DIR\n       screenshots --check SAMPLE_DIR PICS_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args[0] == "--check";
  if (check) args.erase(args.begin());
  if (args.size() != 2) return Usage();
  const fs::path sample = args[0], pictures = args[1];

  bool ok = true;
  std::set<std::string> made;
  for (const Road& road : kRoads) {
    std::string svg, text;
    if (!Draw(road, sample, svg, text)) {
      ok = false;
      continue;
    }
    const std::string file = std::string(road.name) + ".svg";
    made.insert(file);
    const fs::path path = pictures / file;
    if (check) {
      std::string committed;
      if (!ReadFile(path, committed)) {
        std::fprintf(stderr, "screenshots: %s is missing; make it with `make screenshots`\n", path.c_str());
        ok = false;
      } else if (committed != svg) {
        std::fprintf(stderr,
                     "screenshots: %s is not what the program draws now; if the change is meant, "
                     "run `make screenshots` and commit the pictures. The program draws:\n%s",
                     path.c_str(), text.c_str());
        ok = false;
      }
    } else {
      std::error_code ec;
      fs::create_directories(pictures, ec);
      std::ofstream out(path, std::ios::binary);
      out << svg;
      if (!out.flush()) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", path.c_str());
        ok = false;
      }
    }
  }
  // A picture no road makes any more is stale.
  if (check) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(pictures, ec))
      if (entry.path().extension() == ".svg" && !made.contains(entry.path().filename().string())) {
        std::fprintf(stderr, "screenshots: %s is made by no road; remove it\n", entry.path().c_str());
        ok = false;
      }
  }
  return ok ? 0 : 1;
}

// memory_check: runs the program under the test host on input with one very
// long line or field, in a fresh temporary directory, checks that it did its
// work, and reports its peak resident set (and address space) against the
// case's bound. Exits 1 when the work is wrong or the peak is above the bound.
//   memory_check view LINES LINE_BYTES        the view file display on long lines
//   memory_check ditto-file FINDS PATH_BYTES  a file search: one ditto'd path in every find
//   memory_check ditto-path FINDS PATH_BYTES  a path search: the same, a find per record
//   memory_check long-file PATH_BYTES         a file search finding one long path, then its listing
//   memory_check long-path PATH_BYTES         a path search finding it, then its listing
//   memory_check long-restore PATH_BYTES [N]  the file search, then its restore with the default options
//   memory_check key VOLUMES                  the volume lookup over a key file of VOLUMES volumes
// The bounds: 32 MiB for the view file display; twice the longest field and
// 32 MiB for the searches (for the restore too, or N times it); one and a half times
// the key file for the volume lookup. The input is written a piece at a time,
// so the tool's own share of the peak is small.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/key_file.h"
#include "catalogue_generator.h"
#include "platform/machine.h"
#include "platform/test_host.h"
#include "shell/dispatch.h"
#include "state/app_state.h"

namespace {

namespace fs = std::filesystem;
constexpr uint64_t kMiB = uint64_t{1} << 20;

struct TempDir {
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "ra-memory-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::exit(2);
    }
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// Writes a file from pieces handed to `sink`, never holding more than one piece.
void WriteFile(const fs::path& path, const std::function<void(const std::function<void(std::string_view)>&)>& write) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::exit(2);
  }
  write([&](std::string_view piece) {
    if (std::fwrite(piece.data(), 1, piece.size(), f) != piece.size()) {
      std::perror(path.c_str());
      std::exit(2);
    }
  });
  std::fclose(f);
}

// Byte i of a long directory path of `bytes` bytes: \DIR00001\DIR00002\...\ ,
// beginning and ending with a backslash.
char PathByte(uint64_t i, uint64_t bytes) {
  if (i == 0 || i + 1 == bytes) return '\\';
  const uint64_t part = (i - 1) / 9, at = (i - 1) % 9;
  if (at == 8) return '\\';
  if (at < 3) return "DIR"[at];
  static constexpr uint64_t kPowers[] = {10000, 1000, 100, 10, 1};
  return static_cast<char>('0' + part / kPowers[at - 3] % 10);
}

// Hands the long path to `sink` in pieces.
void EmitPath(uint64_t bytes, const std::function<void(std::string_view)>& sink) {
  std::string piece;
  for (uint64_t i = 0; i < bytes;) {
    piece.clear();
    for (; i < bytes && piece.size() < (1 << 16); ++i) piece += PathByte(i, bytes);
    sink(piece);
  }
}

// Whether `text` is the long path followed directly by `tail`.
bool IsPathThen(std::string_view text, uint64_t bytes, std::string_view tail) {
  if (text.size() != bytes + tail.size()) return false;
  for (uint64_t i = 0; i < bytes; ++i)
    if (text[i] != PathByte(i, bytes)) return false;
  return text.substr(bytes) == tail;
}

// Compares a file with the pieces of what it should hold, a buffer at a time.
class FileMatcher {
 public:
  explicit FileMatcher(const fs::path& path) : in_(path, std::ios::binary) {}
  void Text(std::string_view expected) {
    for (char c : expected) Byte(c);
  }
  void Path(uint64_t bytes) {
    for (uint64_t i = 0; i < bytes; ++i) Byte(PathByte(i, bytes));
  }
  bool AtEnd() { return ok_ && in_.peek() == std::char_traits<char>::eof(); }

 private:
  void Byte(char expected) {
    if (!ok_) return;
    if (at_ == got_) {
      in_.read(buffer_, sizeof buffer_);
      got_ = static_cast<std::size_t>(in_.gcount());
      at_ = 0;
      if (got_ == 0) {
        ok_ = false;
        return;
      }
    }
    ok_ = buffer_[at_++] == expected;
  }
  std::ifstream in_;
  char buffer_[1 << 16];
  std::size_t at_ = 0, got_ = 0;
  bool ok_ = true;
};

const std::string kKeyHeader = "\"KEY\",\"TAPE\",\"VOL\",\"DATE\",\"TIME\"\r\n";
const std::string kKeyRecords =
    "\"V1\",\"WEEKLY01\",\"2\",\"03-12-1994\",\"18:30:00\"\r\n"
    "\"V2\",\"WEEKLY02\",\"3\",\"03-19-1994\",\"18:31:12\"\r\n";

// The program from start-up with `script`, in `dir`, until it ends or the script runs out.
struct Run {
  Run(const fs::path& dir, ra::Script script, int64_t maxFinds) : host(std::move(script)), machine(host) {
    machine.SetWorkingDirectory(dir);
    machine.SetCommandTail("/Vantel");
    WriteFile(dir / "qx2.cfg", [&](auto&& sink) { sink(std::to_string(maxFinds) + "\r\n\"\"\r\n"); });
    try {
      exitCode = ra::RunProgram(machine, state);
    } catch (const ra::ScriptExhausted&) {
      exhausted = true;
    } catch (const ra::ScriptStalled&) {
    }
  }
  std::string Row(int row) const { return machine.video().RowText(row); }
  ra::TestHost host;
  ra::Machine machine;
  ra::AppState state;
  int exitCode = -1;
  bool exhausted = false;
};

bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "memory_check: %s\n", what);
  return ok;
}

// Line n of the view file: its number, then a letter with a blank every 100
// bytes, and three blanks at its end, so that trimming has work to do.
std::string ViewLineStart(uint64_t n) { return "LINE " + std::to_string(n) + " "; }
void EmitViewLine(uint64_t n, uint64_t bytes, const std::function<void(std::string_view)>& sink) {
  const std::string start = ViewLineStart(n);
  std::string body(64000, static_cast<char>('A' + n % 26));
  for (std::size_t i = 50; i < body.size(); i += 100) body[i] = ' ';
  sink(start);
  const uint64_t bodyBytes = bytes > start.size() + 3 ? bytes - start.size() - 3 : 0;
  for (uint64_t at = 0; at < bodyBytes; at += body.size())
    sink(std::string_view(body).substr(0, std::min<uint64_t>(body.size(), bodyBytes - at)));
  sink("   \r\n");
}

bool ViewCase(const fs::path& dir, uint64_t lines, uint64_t bytes) {
  WriteFile(dir / "murelok.vew", [&](auto&& sink) {
    for (uint64_t n = 1; n <= lines; ++n) EmitViewLine(n, bytes, sink);
  });
  // The display entered as after a wildcard search, paged down to the end of
  // the file and back up (shifting its window of lines both ways when the
  // file has more than 100), then one line down.
  ra::Script script;
  for (uint64_t i = 0; i <= lines / 10; ++i) script.Press("PgDn");
  for (uint64_t i = 0; i <= lines / 10; ++i) script.Press("PgUp");
  script.Press("Down");
  ra::TestHost host(std::move(script));
  ra::Machine machine(host);
  machine.SetWorkingDirectory(dir);
  ra::AppState state;
  state.wildKind = ra::WildKind::kInBoth;
  try {
    ra::RunProgramFrom(machine, state, ra::Screen::kViewFile);
  } catch (const ra::ScriptExhausted&) {
  }
  const std::string top = machine.video().RowText(8);
  const std::string title = machine.video().RowText(7);
  const uint64_t topLine = lines > 11 ? 2 : 1;
  bool ok = Check(title.substr(1, ViewLineStart(1).size()) == ViewLineStart(1), "the title is not line 1");
  ok = Check(top.substr(1, ViewLineStart(topLine).size()) == ViewLineStart(topLine), "row 8 is not the top line") && ok;
  return ok;
}

// A catalogue whose first record has the long path and whose next ones ditto it.
void WriteDittoCatalogue(const fs::path& dir, uint64_t finds, uint64_t pathBytes, bool alternateVolumes) {
  WriteFile(dir / "murelok.dat", [&](auto&& sink) {
    sink("\"KEY\",\"PATH\",\"FILE\"\r\n");
    for (uint64_t i = 0; i < finds; ++i) {
      sink(alternateVolumes && i % 2 ? "\"V2\",\"" : "\"V1\",\"");
      if (i == 0)
        EmitPath(pathBytes, sink);
      else
        sink("\x18");
      sink("\",\"REPORT.TXT\"\r\n");
    }
  });
  WriteFile(dir / "murelok.key", [&](auto&& sink) { sink(kKeyHeader + kKeyRecords); });
}

bool DittoCase(const fs::path& dir, uint64_t finds, uint64_t pathBytes, bool pathSearch) {
  WriteDittoCatalogue(dir, finds, pathBytes, pathSearch);
  ra::Script script;
  if (pathSearch)
    script.Press("Alt+P").Type("\\").Keys({"Enter", "Y"});
  else
    script.Press("Alt+F").Type("REPORT.TXT").Press("Enter");
  Run run(dir, std::move(script), static_cast<int64_t>(finds));
  bool ok = Check(run.exhausted && run.state.findCount == static_cast<int64_t>(finds), "the finds were not made");
  const auto& entries = run.state.findTable.findEntries;
  ok = ok && Check(IsPathThen(entries[1].directoryPath, pathBytes, ""), "the first find lost its path");
  for (uint64_t i = 2; ok && i <= finds; ++i)
    ok = Check(entries[i].directoryPath == entries[1].directoryPath, "a ditto'd find lost its path");
  return ok;
}

// The search finds the one long path; its listing is then shown (View), or
// the find is restored with the default options, the path twice in the line.
enum class LongRoad { kFileSearch, kPathSearch, kRestore };

bool LongCase(const fs::path& dir, uint64_t pathBytes, LongRoad road) {
  WriteDittoCatalogue(dir, 1, pathBytes, false);
  ra::Script script;
  if (road == LongRoad::kPathSearch)
    script.Press("Alt+P").Type("\\").Keys({"Enter", "Y"});
  else
    script.Press("Alt+F").Type("REPORT.TXT").Press("Enter");
  if (road == LongRoad::kRestore)
    script.Keys({"Alt+S", "Alt+C", "Enter", "Enter"});  // restore options, tape YES, command YES
  else
    script.Press("Alt+V");
  Run run(dir, std::move(script), 10);
  bool ok = Check(run.state.findCount == 1, "the find was not made");
  ok = ok &&
       Check(IsPathThen(run.state.findTable.findEntries[1].directoryPath, pathBytes, ""), "the find lost its path");
  if (road == LongRoad::kRestore) {
    ok = Check(run.exitCode == 0, "the restore did not end the program") && ok;
    FileMatcher batch(dir / "restorqx.bat");
    batch.Text("@echo off\r\nTAPE RESTORE ");
    batch.Path(pathBytes);
    batch.Text("REPORT.TXT C:");
    batch.Path(pathBytes);
    batch.Text("REPORT.TXT /-O/P/-S/V=2   \r\npause\r\n");
    return Check(batch.AtEnd(), "restorqx.bat does not carry the path whole") && ok;
  }
  // The listing on screen: the line that holds the path, from its start.
  std::string expected;
  for (uint64_t i = 0; i < 78; ++i) expected += PathByte(i, pathBytes);
  if (road == LongRoad::kFileSearch) expected = std::string(40, ' ') + expected.substr(38, 38);
  const int row = road == LongRoad::kFileSearch ? 15 : 13;
  ok = Check(run.exhausted && run.Row(5).find("View File Display") != std::string::npos, "the listing is not shown") &&
       ok;
  return Check(run.Row(row).substr(1, 78) == expected, "the listing does not show the path") && ok;
}

bool KeyCase(const fs::path& dir, uint64_t volumes) {
  ra::tools::CatalogueOptions options;
  options.volumes = volumes;
  ra::tools::CatalogueGenerator generator(options);
  WriteFile(dir / "murelok.key", [&](auto&& sink) { generator.WriteKeyFile([&](const std::string& s) { sink(s); }); });
  ra::TestHost host;
  ra::Machine machine(host);
  machine.SetWorkingDirectory(dir);
  ra::VolumeLookup lookup(machine, "murelok.key");
  const std::string firstKey = ra::tools::CatalogueGenerator::VolumeKey(1);
  const std::string lastKey = ra::tools::CatalogueGenerator::VolumeKey(volumes);
  const ra::VolumeRecord* first = lookup.LookUpVolume(firstKey);
  bool ok = Check(first && first->volumeKey == firstKey, "the first volume was not found");
  ok = Check(lookup.LookUpVolume("NO SUCH VOLUME") == nullptr, "a missing volume was found") && ok;
  const ra::VolumeRecord* last = lookup.LookUpVolume(lastKey);
  ok =
      Check(last && last->volumeKey == lastKey && last->volumeDate.size() == 10, "the last volume was not found") && ok;
  ok = Check(lookup.LookUpVolume(firstKey) == first && first->volumeKey == firstKey, "the first volume moved") && ok;
  return ok;
}

uint64_t PeakResidentBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

uint64_t PeakAddressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmPeak:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
  return 0;
}

bool ParseNumber(const char* text, uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0' && value > 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: memory_check view LINES LINE_BYTES | ditto-file FINDS PATH_BYTES | ditto-path FINDS PATH_BYTES\n"
               "                    | long-file PATH_BYTES | long-path PATH_BYTES | long-restore PATH_BYTES [N]\n"
               "                    | key VOLUMES\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Usage();
  const std::string name = argv[1];
  uint64_t a = 0, b = 0;
  if (!ParseNumber(argv[2], a) || (argc == 4 && !ParseNumber(argv[3], b))) return Usage();
  const bool twoNumbers = name == "view" || name == "ditto-file" || name == "ditto-path";
  if (argc == 4 && !twoNumbers && name != "long-restore") return Usage();
  if (argc == 3 && twoNumbers) return Usage();

  TempDir dir;
  bool ok = false;
  uint64_t bound = 0;
  if (name == "view") {
    ok = ViewCase(dir.path, a, b);
    bound = 32 * kMiB;
  } else if (name == "ditto-file" || name == "ditto-path") {
    ok = DittoCase(dir.path, a, b, name == "ditto-path");
    bound = 2 * b + 32 * kMiB;
  } else if (name == "long-file" || name == "long-path" || name == "long-restore") {
    const LongRoad road = name == "long-file"   ? LongRoad::kFileSearch
                          : name == "long-path" ? LongRoad::kPathSearch
                                                : LongRoad::kRestore;
    ok = LongCase(dir.path, a, road);
    bound = (argc == 4 ? b : 2) * a + 32 * kMiB;
  } else if (name == "key") {
    ok = KeyCase(dir.path, a);
    bound = fs::file_size(dir.path / "murelok.key") * 3 / 2;
  } else {
    return Usage();
  }
  const uint64_t peak = PeakResidentBytes();
  std::printf("%s: peak RSS %.1f MiB, peak address space %.1f MiB, bound %.1f MiB: %s\n", name.c_str(),
              static_cast<double>(peak) / kMiB, static_cast<double>(PeakAddressSpaceBytes()) / kMiB,
              static_cast<double>(bound) / kMiB,
              !ok             ? "WRONG RESULT"
              : peak <= bound ? "within"
                              : "ABOVE");
  return ok && peak <= bound ? 0 : 1;
}

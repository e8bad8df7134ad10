// scan_catalogue: runs one of the program's searches on a catalogue without a
// terminal (the test host: a virtual clock, a script of Enter keys for the
// limit stop's wait), for timing it against other tools on the same file; or
// reads the catalogue record by record with the plain field reader.
//   scan_catalogue --file PATTERN [--max N] DIR           the file search for PATTERN
//   scan_catalogue --path PATH [--no-subdirs] [--max N] DIR  the path search
//   scan_catalogue [--views] FILE NAME                    the reader alone
// A search reads DIR/murelok.dat and DIR/murelok.key and writes
// DIR/murelok.vew, as the program would; it prints its finds and how it ended.
// N is maxFinds (default 20000). The reader alone counts the records whose
// file name is NAME; --views reads them as views instead of copies.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/catalogue_record.h"
#include "catalogue/file_search.h"
#include "catalogue/path_search.h"
#include "entry/file_spec.h"
#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "state/app_state.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scan_catalogue --file PATTERN [--max N] DIR\n"
               "       scan_catalogue --path PATH [--no-subdirs] [--max N] DIR\n"
               "       scan_catalogue [--views] FILE NAME\n");
  return 2;
}

const char* Outcome(ra::Screen next, const ra::AppState& s) {
  if (next == ra::Screen::kResultsFresh || next == ra::Screen::kBrowserFresh) return "results";
  return s.findCount == 0 ? "unsuccessful" : "limit stop";
}

int Search(bool path, const std::string& text, bool noSubdirs, double maxFinds, std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  ra::TestHost host(ra::Script().Press("Enter").Press("Enter"));
  ra::Machine machine(host);
  machine.SetWorkingDirectory(".");
  ra::AppState s;
  s.maxFinds = maxFinds;
  s.catalogueDir = dir;
  if (path) {
    s.pathSpec = text;
    s.noSubdirs = noSubdirs ? ra::NoSubdirs::kYes : ra::NoSubdirs::kNo;
  } else {
    s.fileSpec = text;
    ra::SplitFileSpec(s);
  }
  try {
    const ra::Screen next = path ? ra::PathSearch(machine, s) : ra::FileSearch(machine, s);
    std::printf("%lld finds, %s\n", static_cast<long long>(s.findCount), Outcome(next, s));
  } catch (const ra::Stop& stop) {
    std::printf("%lld finds, Error %d\n", static_cast<long long>(s.findCount), stop.errorNumber);
  }
  return 0;
}

int ReadAlone(bool views, const char* file, const std::string& name) {
  ra::TestHost host;
  ra::Machine machine(host);
  machine.SetWorkingDirectory(".");
  uint64_t records = 0, matches = 0;
  try {
    ra::FieldReader reader(machine, file);
    ra::CatalogueRecord record;
    ra::CatalogueRecordView view;
    std::string line;
    ra::ScanPath path;
    reader.ReadLine(line);
    while (!reader.AtEndOfFile()) {
      if (views) {
        ra::ReadCatalogueRecord(reader, view, path);
        matches += view.fileName == name;
      } else {
        ra::ReadCatalogueRecord(reader, record, path);
        matches += record.fileName == name;
      }
      ++records;
    }
  } catch (const ra::Stop& stop) {
    std::fprintf(stderr, "Error %d after %llu records\n", stop.errorNumber, static_cast<unsigned long long>(records));
    return 1;
  }
  std::printf("%llu records, %llu matches\n", static_cast<unsigned long long>(records),
              static_cast<unsigned long long>(matches));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--file" || mode == "--path") {
    if (argc < 4) return Usage();
    const std::string text = argv[2];
    bool noSubdirs = false;
    double maxFinds = 20000;
    int i = 3;
    for (; i < argc - 1; ++i) {
      if (mode == "--path" && !std::strcmp(argv[i], "--no-subdirs")) {
        noSubdirs = true;
      } else if (!std::strcmp(argv[i], "--max") && i + 1 < argc - 1) {
        maxFinds = std::strtod(argv[++i], nullptr);
      } else {
        return Usage();
      }
    }
    return Search(mode == "--path", text, noSubdirs, maxFinds, argv[argc - 1]);
  }
  const bool views = mode == "--views";
  if (argc != 3 + views) return Usage();
  return ReadAlone(views, argv[1 + views], argv[2 + views]);
}

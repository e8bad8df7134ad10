// scan_catalogue: reads a catalogue the way the file search does (header line
// skipped, records through the field reader, ditto marks resolved) and counts
// the records whose file name equals NAME. For timing the reader against
// other tools on the same file.
//   scan_catalogue [--views] FILE NAME
// --views reads records as views (CatalogueRecordView) instead of copying them.
#include <cstdio>
#include <string>

#include "catalogue/catalogue_record.h"
#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"

int main(int argc, char** argv) {
  const bool views = argc == 4 && std::string(argv[1]) == "--views";
  if (argc != 3 + views) {
    std::fprintf(stderr, "usage: scan_catalogue [--views] FILE NAME\n");
    return 2;
  }
  argv += views;
  ra::TestHost host;
  ra::Machine machine(host);
  machine.SetWorkingDirectory(".");
  const std::string name = argv[2];
  uint64_t records = 0, matches = 0;
  try {
    ra::FieldReader reader(machine, argv[1]);
    ra::CatalogueRecord record;
    ra::CatalogueRecordView view;
    std::string line, remembered;
    reader.ReadLine(line);
    while (!reader.AtEndOfFile()) {
      if (views) {
        ra::ReadCatalogueRecord(reader, view, remembered);
        matches += view.fileName == name;
      } else {
        ra::ReadCatalogueRecord(reader, record, remembered);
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

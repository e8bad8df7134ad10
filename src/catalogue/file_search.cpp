#include "catalogue/file_search.h"

#include <string>
#include <string_view>

#include "catalogue/catalogue_record.h"
#include "catalogue/field_reader.h"
#include "catalogue/file_match.h"
#include "catalogue/key_file.h"
#include "catalogue/record_scan.h"
#include "catalogue/search_window.h"
#include "catalogue/view_writer.h"
#include "platform/dos_file.h"
#include "state/find_table.h"

namespace ra {

namespace {
constexpr int kFileNameField = 2;
}  // namespace

Screen FileSearch(Machine& m, AppState& s) {
  CreateFindTable(s);
  s.findCount = 0;
  // On a stop the destructors close both files, keeping what was written.
  FieldReader catalogue(m, CatalogueFileName(s.catalogueDir));
  OutputFile view(m, ViewFileName(s.catalogueDir), OutputFile::Mode::kCreate);
  const bool wildcard = s.wildKind != WildKind::kNone;
  if (wildcard) {
    WriteLayoutBHead(view, s.fileSpec);
  } else {
    WriteLayoutAHead(view, s.fileSpec);
  }
  DrawSearchProgress(m, s.fileSpec);

  std::string header;
  catalogue.ReadLine(header);
  VolumeLookup volumes(m, KeyFileName(s.catalogueDir));
  // The record being tested, as views into the reader: nothing of a record is
  // copied but its path, remembered for the ditto mark; a find shares that copy.
  // Records whose name cannot match are passed over, not read one by one.
  std::string_view record[RecordScan::kFields];
  ScanPath path;
  RecordScan scan(catalogue, path, FileNameLiteral(s), kFileNameField);
  while (scan.NextCandidate(record)) {
    const std::string_view volumeKey = record[0], fileName = record[2];
    path.Resolve(record[1]);
    if (!MatchFileName(s, fileName)) continue;
    ++s.findCount;
    ShowFindCount(m, kFileSearchCounter, s.findCount);
    if (!wildcard && s.findCount > s.maxFinds) {
      return LimitStop(m, catalogue, view, FindLimitText(s.maxFinds), TypedAhead::kKept);
    }
    if (wildcard && s.findCount > kWildcardFindLimit) {
      return LimitStop(m, catalogue, view, WildcardLimitText(), TypedAhead::kDiscarded);
    }
    // The lookup may read the key file, but the catalogue's views stay valid.
    const FindVolume volume = MakeFindVolume(volumeKey, volumes.LookUpVolume(volumeKey));
    const SharedPath directoryPath = path.Share();
    if (!wildcard) {
      StoreFileFind(s, directoryPath, fileName, volume);
      WriteFileFindHead(view, FindLabel(s.findCount));
    }
    WriteFindLines(view, volume, directoryPath, fileName);
  }
  catalogue.Close();
  view.Close();

  if (s.findCount == 0) return SearchUnsuccessful(m);
  return Screen::kResultsFresh;
}

}  // namespace ra

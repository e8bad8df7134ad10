#include "catalogue/path_search.h"

#include <string>
#include <string_view>

#include "catalogue/catalogue_record.h"
#include "catalogue/field_reader.h"
#include "catalogue/key_file.h"
#include "catalogue/path_match.h"
#include "catalogue/record_scan.h"
#include "catalogue/search_window.h"
#include "catalogue/view_writer.h"
#include "platform/dos_file.h"
#include "platform/stop.h"
#include "state/find_table.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr int kPathField = 1;

// A new find's file count is set before its limit test; the table has an
// entry for the find past the limit.
void StartFileCount(AppState& s) {
  auto& counts = s.findTable.findFileCounts;
  const auto row = static_cast<std::size_t>(s.findCount);
  if (row >= counts.size()) throw Stop(kErrSubscriptOutOfRange);
  counts[row] = 1;
}

// Row 0 is never a find, so even a record with an empty key starts the first find.
bool InCurrentFind(const AppState& s, std::string_view volumeKey) {
  return s.findCount > 0 && volumeKey == s.findTable.findVolumes[static_cast<std::size_t>(s.findCount)].volumeKey;
}

}  // namespace

Screen PathSearch(Machine& m, AppState& s) {
  CreateFindTable(s);
  ClearWorkArea(m);
  // On a stop the destructors close both files, keeping what was written.
  FieldReader catalogue(m, CatalogueFileName(s.catalogueDir));
  OutputFile view(m, ViewFileName(s.catalogueDir), OutputFile::Mode::kCreate);
  WritePathTitle(view, s.pathSpec, s.noSubdirs);
  s.wildKind = WildKind::kNone;
  DrawSearchProgress(m, s.pathSpec);

  s.findCount = 0;
  EntryPlacer placer;
  VolumeLookup volumes(m, KeyFileName(s.catalogueDir));
  // The record being tested, as views into the reader: nothing of a record is
  // copied but its path, remembered for the ditto mark; a find shares that copy.
  std::string_view record[RecordScan::kFields];
  ScanPath path;
  // While the remembered path does not match, only a record with a real path
  // of its own can: the others are passed over, not read one by one. While
  // it matches, every ditto mark matches too, and each record is read.
  RecordScan scan(catalogue, path, PathLiteral(s.pathSpec, s.noSubdirs), kPathField);
  bool pathMatches = MatchPath({}, s.pathSpec, s.noSubdirs);  // the remembered path is empty at first
  // Line 1 is read as a record like the rest.
  while (pathMatches ? scan.NextRecord(record) : scan.NextCandidate(record)) {
    const std::string_view volumeKey = record[0], fileName = record[2];
    const std::string_view directoryPath = path.Resolve(record[1]);
    pathMatches = MatchPath(directoryPath, s.pathSpec, s.noSubdirs);
    if (!pathMatches) continue;
    if (InCurrentFind(s, volumeKey)) {
      CountPathFile(s);
      placer.PlaceEntry(view, directoryPath, fileName);
      continue;
    }
    ++s.findCount;
    StartFileCount(s);
    ShowFindCount(m, kPathSearchCounter, s.findCount);
    if (s.findCount > s.maxFinds) {
      return LimitStop(m, catalogue, view, FindLimitText(s.maxFinds), TypedAhead::kDiscarded);
    }
    // The lookup may read the key file, but the catalogue's views stay valid.
    const FindVolume volume = MakeFindVolume(volumeKey, volumes.LookUpVolume(volumeKey));
    const SharedPath firstPath = path.Share();
    StorePathFind(s, firstPath, fileName, volume);
    placer.WritePathFindHead(view, FindLabel(s.findCount), volume);
    placer.PlaceEntry(view, firstPath, fileName);
  }
  catalogue.Close();
  view.Close();

  if (s.findCount == 0) return SearchUnsuccessful(m);
  return Screen::kBrowserFresh;
}

}  // namespace ra

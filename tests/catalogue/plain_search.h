/*
 * Both searches reset the find table, open the catalogue, create the view file and then loop: read
 * three fields, resolve the path, test for a match, and count, show and write what matches.
 * Results build up in AppState, and the return value is the screen to go to next. Going over a
 * find limit leaves the loop early through LimitStop.
 */
#pragma once
// The two searches as they read with every record read one by one
// (ReadFields), nothing passed over: the reference the searches are held to,
// by the tests and by the scan fuzzer. Everything but the reading is the
// searches' own (the same table, view file and screen procedures).
#include <string>
#include <string_view>

#include "catalogue/catalogue_record.h"
#include "catalogue/field_reader.h"
#include "catalogue/file_match.h"
#include "catalogue/key_file.h"
#include "catalogue/path_match.h"
#include "catalogue/search_window.h"
#include "catalogue/view_writer.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "platform/stop.h"
#include "state/app_state.h"
#include "state/find_table.h"
#include "state/screens.h"
#include "ui/window.h"

namespace ra::testing {

// Every match is a find of its own here. A wildcard search writes its matches to the view but
// stores none in the table.
inline Screen PlainFileSearch(Machine& m, AppState& s) {
  CreateFindTable(s);
  s.findCount = 0;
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
  // The first line is dropped here, whereas PlainPathSearch reads it as a record.
  catalogue.ReadLine(header);
  VolumeLookup volumes(m, KeyFileName(s.catalogueDir));
  std::string_view record[3];
  ScanPath path;
  while (!catalogue.AtEndOfFile()) {
    catalogue.ReadFields(record, 3);
    const std::string_view volumeKey = record[0], fileName = record[2];
    // Must come before the match test: a later ditto mark may refer to the path of a record that
    // did not match.
    path.Resolve(record[1]);
    if (!MatchFileName(s, fileName)) continue;
    ++s.findCount;
    // Shown before the limits are tested, so a limit of 7 stops at the eighth match with 8 on the
    // counter and nothing stored for it.
    ShowFindCount(m, kFileSearchCounter, s.findCount);
    if (!wildcard && s.findCount > s.maxFinds) {
      return LimitStop(m, catalogue, view, FindLimitText(s.maxFinds), TypedAhead::kKept);
    }
    if (wildcard && s.findCount > kWildcardFindLimit) {
      return LimitStop(m, catalogue, view, WildcardLimitText(), TypedAhead::kDiscarded);
    }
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

// Groups matches into finds: a match on the volume of the latest find joins it, any other opens a
// new one. Volumes VA, VA, VB, VA give three finds.
inline Screen PlainPathSearch(Machine& m, AppState& s) {
  CreateFindTable(s);
  ClearWorkArea(m);
  FieldReader catalogue(m, CatalogueFileName(s.catalogueDir));
  OutputFile view(m, ViewFileName(s.catalogueDir), OutputFile::Mode::kCreate);
  WritePathTitle(view, s.pathSpec, s.noSubdirs);
  s.wildKind = WildKind::kNone;
  DrawSearchProgress(m, s.pathSpec);

  s.findCount = 0;
  EntryPlacer placer;
  VolumeLookup volumes(m, KeyFileName(s.catalogueDir));
  std::string_view record[3];
  ScanPath path;
  auto& counts = s.findTable.findFileCounts;
  while (!catalogue.AtEndOfFile()) {
    catalogue.ReadFields(record, 3);
    const std::string_view volumeKey = record[0], fileName = record[2];
    const std::string_view directoryPath = path.Resolve(record[1]);
    if (!MatchPath(directoryPath, s.pathSpec, s.noSubdirs)) continue;
    // Finds count from 1, so the key is compared only once there is a find to compare with.
    if (s.findCount > 0 && volumeKey == s.findTable.findVolumes[static_cast<std::size_t>(s.findCount)].volumeKey) {
      CountPathFile(s);
      placer.PlaceEntry(view, directoryPath, fileName);
      continue;
    }
    ++s.findCount;
    // The count is set before the limit test and so needs a slot beyond the limit: with a limit of
    // 2, the third find writes counts[3].
    if (static_cast<std::size_t>(s.findCount) >= counts.size()) throw Stop(kErrSubscriptOutOfRange);
    counts[static_cast<std::size_t>(s.findCount)] = 1;
    ShowFindCount(m, kPathSearchCounter, s.findCount);
    if (s.findCount > s.maxFinds) {
      return LimitStop(m, catalogue, view, FindLimitText(s.maxFinds), TypedAhead::kDiscarded);
    }
    const FindVolume volume = MakeFindVolume(volumeKey, volumes.LookUpVolume(volumeKey));
    const SharedPath firstPath = path.Share();
    // Stored before the next record is read, because the test for the same volume takes its key
    // from the table.
    StorePathFind(s, firstPath, fileName, volume);
    // The head goes through the placer, which knows whether an entry's line is still open and has
    // to be ended first.
    placer.WritePathFindHead(view, FindLabel(s.findCount), volume);
    placer.PlaceEntry(view, firstPath, fileName);
  }
  catalogue.Close();
  view.Close();

  if (s.findCount == 0) return SearchUnsuccessful(m);
  return Screen::kBrowserFresh;
}

}  // namespace ra::testing

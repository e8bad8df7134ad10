#include "catalogue/file_search.h"

#include <string>

#include "catalogue/catalogue_record.h"
#include "catalogue/field_reader.h"
#include "catalogue/file_match.h"
#include "catalogue/find_table.h"
#include "catalogue/key_file.h"
#include "catalogue/search_window.h"
#include "catalogue/view_writer.h"
#include "platform/dos_file.h"

namespace ra {

namespace {
constexpr int64_t kWildcardFindLimit = 9999;
}  // namespace

Screen FileSearch(Machine& m, AppState& s) {
  CreateFindTable(s);
  s.findCount = 0;
  // On a stop the destructors close both files, keeping what was written.
  FieldReader catalogue(m, CatalogueFileName(s.catalogueDir));
  OutputFile view(m, ViewFileName(s.catalogueDir), OutputFile::Mode::kCreate);
  const bool wildcard = s.wildKind != "N";
  if (wildcard) {
    WriteLayoutBHead(view, s.fileSpec);
  } else {
    WriteLayoutAHead(view, s.fileSpec);
  }
  DrawSearchProgress(m, s.fileSpec);

  std::string header;
  catalogue.ReadLine(header);
  VolumeLookup volumes(m, KeyFileName(s.catalogueDir));
  CatalogueRecordView record;  // the record being tested, as views into the reader
  CatalogueRecord find;        // a matching record, copied into reused strings
  std::string rememberedPath;
  while (!catalogue.AtEndOfFile()) {
    ReadCatalogueRecord(catalogue, record, rememberedPath);
    if (!MatchFileName(s, record.fileName)) continue;
    ++s.findCount;
    ShowFindCount(m, kFileSearchCounter, s.findCount);
    if (!wildcard && s.findCount > s.maxFinds) {
      return LimitStop(m, catalogue, view, FindLimitText(s.maxFinds), TypedAhead::kKept);
    }
    if (wildcard && s.findCount > kWildcardFindLimit) {
      return LimitStop(m, catalogue, view, kWildcardLimitText, TypedAhead::kDiscarded);
    }
    find.volumeKey.assign(record.volumeKey);
    find.directoryPath.assign(record.directoryPath);
    find.fileName.assign(record.fileName);
    const FindVolume volume = MakeFindVolume(find.volumeKey, volumes.LookUpVolume(find.volumeKey));
    if (!wildcard) {
      StoreFileFind(s, find.directoryPath, find.fileName, volume);
      WriteFileFindHead(view, FindLabel(s.findCount));
    }
    WriteFindLines(view, volume, find.directoryPath, find.fileName);
  }
  catalogue.Close();
  view.Close();

  if (s.findCount == 0) return SearchUnsuccessful(m);
  return Screen::kResultsFresh;
}

}  // namespace ra

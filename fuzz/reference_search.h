#pragma once
// The searches stated plainly: the volume lookup as a scan of the key file
// from its start for every find, the file and path match rules, and the view
// file each search writes, with where it stops.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference_layouts.h"
#include "reference_text.h"

namespace ra::fuzz {

struct RefVolumeRecord {
  std::string volumeKey, tapeId, volumeNumber, volumeDate, volumeTime;
};

struct LookupReference {
  std::optional<int> stop;                // the lookup stops with this error number
  std::optional<RefVolumeRecord> record;  // else the first record with the key, if any
};

// Open murelok.key, skip line 1, read records of five fields until one has
// the key or the file is at its end.
inline LookupReference LookUpReference(const std::optional<std::string>& keyFile, std::string_view volumeKey) {
  if (!keyFile) return {53, std::nullopt};
  TextReference r{*keyFile};
  std::string header;
  if (!r.ReadLine(header)) return {62, std::nullopt};
  while (!r.AtEndOfFile()) {
    RefVolumeRecord v;
    for (std::string* field : {&v.volumeKey, &v.tapeId, &v.volumeNumber, &v.volumeDate, &v.volumeTime})
      if (!r.ReadField(*field)) return {62, std::nullopt};
    if (v.volumeKey == volumeKey) return {std::nullopt, v};
  }
  return {};
}

// The table's volume columns: padded tape ID and volume number; a volume the
// key file lacks shows blanks of the four widths and cannot be restored.
inline RefVolume VolumeOf(const std::optional<RefVolumeRecord>& record) {
  if (!record) return {std::string(8, ' '), std::string(4, ' '), std::string(10, ' '), std::string(8, ' '), false};
  return {PadTo(record->tapeId, 8), PadTo(record->volumeNumber, 4), record->volumeDate, record->volumeTime, true};
}

// A name split at its first "."; a name without one is all name part.
inline void SplitAtDot(std::string_view name, std::string_view& namePart, std::string_view& extPart) {
  const std::size_t dot = name.find('.');
  namePart = dot == std::string_view::npos ? name : name.substr(0, dot);
  extPart = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

struct FileNameReference {
  std::string fileSpec;
  std::string_view namePart, extPart;
  char wildKind = 'N';
  explicit FileNameReference(std::string pattern) : fileSpec(std::move(pattern)) {
    SplitAtDot(fileSpec, namePart, extPart);
    const bool inName = namePart.find('*') != std::string_view::npos;
    const bool inExt = extPart.find('*') != std::string_view::npos;
    wildKind = inName && inExt ? 'B' : inName ? 'F' : inExt ? 'E' : 'N';
  }
  FileNameReference(const FileNameReference&) = delete;

  // The pattern's last character is left out; "*" alone takes anything.
  static bool PartMatches(std::string_view part, std::string_view pattern) {
    if (pattern == "*") return true;
    const std::string_view head = pattern.substr(0, pattern.empty() ? 0 : pattern.size() - 1);
    return part.substr(0, head.size()) == head;
  }
  bool Matches(std::string_view name) const {
    if (wildKind == 'N') return name == fileSpec;
    std::string_view n, e;
    SplitAtDot(name, n, e);
    const bool dots = (fileSpec.find('.') == std::string::npos) == (name.find('.') == std::string_view::npos);
    if (wildKind == 'F') return PartMatches(n, namePart) && e == extPart && dots;
    if (wildKind == 'E') return n == namePart && PartMatches(e, extPart) && dots;
    return PartMatches(n, namePart) && PartMatches(e, extPart);
  }
};

inline bool PathMatches(std::string_view directoryPath, std::string_view pathSpec, std::string_view noSubdirs) {
  if (noSubdirs == "YES") return directoryPath == pathSpec;
  return noSubdirs == "NO" && directoryPath.substr(0, pathSpec.size()) == pathSpec;
}

struct RefFind {
  std::string volumeKey, directoryPath, fileName;
  RefVolume volume;
  int64_t fileCount = 1;
};

struct SearchReference {
  enum class End { kFinds, kNoFinds, kLimit, kStop } end = End::kFinds;
  int stop = 0;
  bool viewCreated = false;    // a stop before the view file is made leaves the old one
  std::string view;            // what the search wrote before it ended
  std::vector<RefFind> finds;  // the table's rows 1 on (none for a wildcard search)
  int64_t findCount = 0;
};

struct DataFiles {
  std::optional<std::string> catalogue, keyFile;
};

constexpr char kDitto = 24;
constexpr int64_t kWildcardLimit = 9999;

// Reads one catalogue record, the ditto mark resolved; false on a stop.
inline bool ReadRecordReference(TextReference& cat, RefFind& rec, std::string& remembered) {
  if (!cat.ReadField(rec.volumeKey) || !cat.ReadField(rec.directoryPath) || !cat.ReadField(rec.fileName)) return false;
  if (rec.directoryPath == std::string(1, kDitto))
    rec.directoryPath = remembered;
  else
    remembered = rec.directoryPath;
  return true;
}

// The catalogue is opened before the view file is made.
inline SearchReference NoCatalogue() {
  SearchReference out;
  out.end = SearchReference::End::kStop;
  out.stop = 53;
  return out;
}

// The outcome as a search leaves it: what it wrote to the view file, and how it ended.
inline SearchReference Ended(SearchReference out, const ViewReference& view, SearchReference::End end, int stop) {
  out.view = view.bytes;
  out.end = end;
  out.stop = stop;
  return out;
}

inline SearchReference FileSearchReference(const DataFiles& files, const std::string& fileSpec, double maxFinds) {
  SearchReference out;
  const FileNameReference pattern(fileSpec);
  const bool wildcard = pattern.wildKind != 'N';
  if (!files.catalogue) return NoCatalogue();
  ViewReference view;
  view.FileSearchHead(fileSpec, wildcard);
  out.viewCreated = true;
  using End = SearchReference::End;
  auto finish = [&](End end, int stop = 0) { return Ended(out, view, end, stop); };
  TextReference cat{*files.catalogue};
  std::string header, remembered;
  if (!cat.ReadLine(header)) return finish(End::kStop, 62);
  while (!cat.AtEndOfFile()) {
    RefFind rec;
    if (!ReadRecordReference(cat, rec, remembered)) return finish(End::kStop, 62);
    if (!pattern.Matches(rec.fileName)) continue;
    ++out.findCount;
    if (!wildcard && out.findCount > maxFinds) return finish(End::kLimit);
    if (wildcard && out.findCount > kWildcardLimit) return finish(End::kLimit);
    const LookupReference looked = LookUpReference(files.keyFile, rec.volumeKey);
    if (looked.stop) return finish(End::kStop, *looked.stop);
    rec.volume = VolumeOf(looked.record);
    if (!wildcard) {
      out.finds.push_back(rec);
      view.FileFindHead(FindLabelOf(out.findCount));
    }
    view.FindLines(rec.volume, rec.directoryPath, rec.fileName);
  }
  return finish(out.findCount == 0 ? End::kNoFinds : End::kFinds);
}

inline SearchReference PathSearchReference(const DataFiles& files, const std::string& pathSpec,
                                           const std::string& noSubdirs, double maxFinds) {
  SearchReference out;
  if (!files.catalogue) return NoCatalogue();
  ViewReference view;
  view.PathTitle(pathSpec, noSubdirs);
  out.viewCreated = true;
  using End = SearchReference::End;
  auto finish = [&](End end, int stop = 0) { return Ended(out, view, end, stop); };
  TextReference cat{*files.catalogue};  // line 1 is a record like the rest
  std::string remembered;
  while (!cat.AtEndOfFile()) {
    RefFind rec;
    if (!ReadRecordReference(cat, rec, remembered)) return finish(End::kStop, 62);
    if (!PathMatches(rec.directoryPath, pathSpec, noSubdirs)) continue;
    const std::string entry = rec.directoryPath + rec.fileName;
    // A run of matching records of one volume is one find; row 0 is no find.
    if (!out.finds.empty() && out.finds.back().volumeKey == rec.volumeKey) {
      ++out.finds.back().fileCount;
      view.PlaceEntry(entry);
      continue;
    }
    ++out.findCount;
    if (out.findCount > maxFinds) return finish(End::kLimit);
    const LookupReference looked = LookUpReference(files.keyFile, rec.volumeKey);
    if (looked.stop) return finish(End::kStop, *looked.stop);
    rec.volume = VolumeOf(looked.record);
    out.finds.push_back(rec);
    view.PathFindHead(FindLabelOf(out.findCount), rec.volume);
    view.PlaceEntry(entry);
  }
  return finish(out.findCount == 0 ? End::kNoFinds : End::kFinds);
}

}  // namespace ra::fuzz

#pragma once
// Records of the catalogue murelok.dat.
#include <string>
#include <string_view>

#include "catalogue/field_reader.h"
#include "state/find_table.h"  // SharedPath

namespace ra {

// A catalogue record's path field that stands for the path of the nearest
// earlier record with a real one.
constexpr char kDittoMark = 24;

// The path a catalogue scan remembers for the ditto mark (empty at the start
// of the scan), handed to the finds that take it as one shared copy.
class ScanPath {
 public:
  // A record's path field with a ditto mark resolved; any other path becomes
  // the remembered one. The view is valid until the next read of the
  // catalogue or the next call of Resolve or Share.
  std::string_view Resolve(std::string_view field);
  // The path Resolve last gave, shared: every find until the next real path
  // gets the same copy, which is the remembered path itself, not another.
  SharedPath Share();

 private:
  std::string text_;   // the remembered path while no find holds it
  SharedPath shared_;  // ... once one does
  bool isShared_ = false;
};

struct CatalogueRecord {
  std::string volumeKey;
  std::string directoryPath;  // ditto mark resolved
  std::string fileName;
};

// Reads the three fields of one record, record by record, the ditto mark
// resolved by the scan's path as the searches resolve it. For tools and
// tests; the searches pass over records with RecordScan.
void ReadCatalogueRecord(FieldReader& reader, CatalogueRecord& record, ScanPath& path);

// The same record as views: valid until the next read from the reader or of
// the path.
struct CatalogueRecordView {
  std::string_view volumeKey;
  std::string_view directoryPath;
  std::string_view fileName;
};
void ReadCatalogueRecord(FieldReader& reader, CatalogueRecordView& record, ScanPath& path);

// The catalogue files' names: catalogueDir followed directly by the name.
std::string CatalogueFileName(const std::string& catalogueDir);  // murelok.dat
std::string KeyFileName(const std::string& catalogueDir);        // murelok.key
std::string ViewFileName(const std::string& catalogueDir);       // murelok.vew

}  // namespace ra

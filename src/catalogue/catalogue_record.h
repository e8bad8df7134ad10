#pragma once
// Records of the catalogue murelok.dat.
#include <string>
#include <string_view>

#include "catalogue/field_reader.h"
#include "state/find_table.h"  // kDittoMark

namespace ra {

struct CatalogueRecord {
  std::string volumeKey;
  std::string directoryPath;  // ditto mark resolved
  std::string fileName;
};

// Reads the three fields of one record. A ditto-mark path is replaced by
// rememberedPath; any other path becomes the new rememberedPath (empty at the
// start of each scan).
void ReadCatalogueRecord(FieldReader& reader, CatalogueRecord& record, std::string& rememberedPath);

// The same record as views, for a scan that copies only what it keeps: valid
// until the next read from the reader (directoryPath may be rememberedPath
// itself, valid until the next record).
struct CatalogueRecordView {
  std::string_view volumeKey;
  std::string_view directoryPath;
  std::string_view fileName;
};
// Inline: it is the inner loop of every search.
inline void ReadCatalogueRecord(FieldReader& reader, CatalogueRecordView& record, std::string& rememberedPath) {
  std::string_view fields[3];
  reader.ReadFields(fields, 3);
  record.volumeKey = fields[0];
  if (fields[1].size() == 1 && fields[1][0] == kDittoMark) {
    record.directoryPath = rememberedPath;
  } else {
    rememberedPath.assign(fields[1]);
    record.directoryPath = fields[1];
  }
  record.fileName = fields[2];
}

// The catalogue files' names: catalogueDir followed directly by the name.
std::string CatalogueFileName(const std::string& catalogueDir);  // murelok.dat
std::string KeyFileName(const std::string& catalogueDir);        // murelok.key
std::string ViewFileName(const std::string& catalogueDir);       // murelok.vew

}  // namespace ra

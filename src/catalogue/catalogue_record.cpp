#include "catalogue/catalogue_record.h"

namespace ra {

void ReadCatalogueRecord(FieldReader& reader, CatalogueRecord& record, std::string& rememberedPath) {
  CatalogueRecordView view;
  ReadCatalogueRecord(reader, view, rememberedPath);
  record.volumeKey.assign(view.volumeKey);
  record.directoryPath.assign(view.directoryPath);
  record.fileName.assign(view.fileName);
}

void ReadCatalogueRecord(FieldReader& reader, CatalogueRecordView& record, std::string& rememberedPath) {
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

std::string CatalogueFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.dat"; }
std::string KeyFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.key"; }
std::string ViewFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.vew"; }

}  // namespace ra

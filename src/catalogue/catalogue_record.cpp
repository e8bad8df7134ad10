#include "catalogue/catalogue_record.h"

namespace ra {

void ReadCatalogueRecord(FieldReader& reader, CatalogueRecord& record, std::string& rememberedPath) {
  CatalogueRecordView view;
  ReadCatalogueRecord(reader, view, rememberedPath);
  record.volumeKey.assign(view.volumeKey);
  record.directoryPath.assign(view.directoryPath);
  record.fileName.assign(view.fileName);
}

std::string CatalogueFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.dat"; }
std::string KeyFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.key"; }
std::string ViewFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.vew"; }

}  // namespace ra

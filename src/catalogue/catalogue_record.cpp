#include "catalogue/catalogue_record.h"

namespace ra {

void ReadCatalogueRecord(FieldReader& reader, CatalogueRecord& record, std::string& rememberedPath) {
  reader.ReadField(record.volumeKey);
  reader.ReadField(record.directoryPath);
  if (record.directoryPath.size() == 1 && record.directoryPath[0] == kDittoMark) {
    record.directoryPath = rememberedPath;
  } else {
    rememberedPath = record.directoryPath;
  }
  reader.ReadField(record.fileName);
}

std::string CatalogueFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.dat"; }
std::string KeyFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.key"; }
std::string ViewFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.vew"; }

}  // namespace ra

/*
 * Turns catalogue records into views or owned strings, carrying the last real path from record to
 * record, so one ScanPath must see every record of a scan in order.
 */
#include "catalogue/catalogue_record.h"

namespace ra {

std::string_view ScanPath::Resolve(std::string_view field) {
  // Only a lone mark counts; a longer field starting with it is a real path.
  if (field.size() == 1 && field[0] == kDittoMark) return isShared_ ? std::string_view(shared_) : text_;
  text_.assign(field);
  shared_ = SharedPath();  // the finds that hold the old path keep it
  isShared_ = false;
  return field;
}

SharedPath ScanPath::Share() {
  if (!isShared_) {
    // The move ends any view Resolve gave into text_.
    shared_ = SharedPath(std::move(text_));
    text_ = std::string();
    isShared_ = true;
  }
  return shared_;
}

void ReadCatalogueRecord(FieldReader& reader, CatalogueRecordView& record, ScanPath& path) {
  std::string_view fields[3];
  reader.ReadFields(fields, 3);
  record.volumeKey = fields[0];
  record.directoryPath = path.Resolve(fields[1]);
  record.fileName = fields[2];
}

void ReadCatalogueRecord(FieldReader& reader, CatalogueRecord& record, ScanPath& path) {
  CatalogueRecordView view;
  ReadCatalogueRecord(reader, view, path);
  // Copied now, because the next read invalidates the views.
  record.volumeKey.assign(view.volumeKey);
  record.directoryPath.assign(view.directoryPath);
  record.fileName.assign(view.fileName);
}

// No separator is added: "X" gives "Xmurelok.dat", "X/" gives "X/murelok.dat".
std::string CatalogueFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.dat"; }
std::string KeyFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.key"; }
std::string ViewFileName(const std::string& catalogueDir) { return catalogueDir + "murelok.vew"; }

}  // namespace ra

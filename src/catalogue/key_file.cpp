#include "catalogue/key_file.h"

#include "platform/stop.h"

namespace ra {

VolumeLookup::VolumeLookup(Machine& m, std::string keyFileName) : m_(m), name_(std::move(keyFileName)) {}

VolumeLookup::~VolumeLookup() = default;

const VolumeRecord* VolumeLookup::LookUpVolume(const std::string& volumeKey) {
  if (auto it = firstByKey_.find(volumeKey); it != firstByKey_.end()) return &it->second;
  if (exhausted_) return nullptr;
  // A failed read leaves the reader inside a record; the fresh scan would fail the same way.
  if (broken_) throw Stop(kErrReadPastEnd);
  try {
    if (!reader_) {
      reader_ = std::make_unique<FieldReader>(m_, name_);
      std::string header;
      reader_->ReadLine(header);
    }
    VolumeRecord record;
    while (!reader_->AtEndOfFile()) {
      reader_->ReadField(record.volumeKey);
      reader_->ReadField(record.tapeId);
      reader_->ReadField(record.volumeNumber);
      reader_->ReadField(record.volumeDate);
      reader_->ReadField(record.volumeTime);
      auto [it, isNew] = firstByKey_.try_emplace(record.volumeKey, record);
      if (isNew && record.volumeKey == volumeKey) return &it->second;
    }
  } catch (const Stop&) {
    // A file that would not open is tried again next time, as a fresh scan would.
    broken_ = reader_ != nullptr;
    reader_.reset();
    throw;
  }
  exhausted_ = true;
  reader_.reset();
  return nullptr;
}

std::string PadRight(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

FindVolume MakeFindVolume(const std::string& volumeKey, const VolumeRecord* volume) {
  FindVolume v;
  v.volumeKey = volumeKey;
  if (!volume) {
    v.tapeId.assign(8, ' ');
    v.volumeNumber.assign(4, ' ');
    v.volumeDate.assign(10, ' ');
    v.volumeTime.assign(8, ' ');
    v.inKeyFile = false;
    return v;
  }
  v.tapeId = PadRight(volume->tapeId, 8);
  v.volumeNumber = PadRight(volume->volumeNumber, 4);
  v.volumeDate = volume->volumeDate;
  v.volumeTime = volume->volumeTime;
  v.inKeyFile = true;
  return v;
}

}  // namespace ra

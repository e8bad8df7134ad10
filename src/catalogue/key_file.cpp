#include "catalogue/key_file.h"

#include <algorithm>
#include <functional>

#include "platform/stop.h"

namespace ra {

namespace {

// Most records are a few dozen bytes; a larger one gets a block of its own.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// A field's length, 7 bits a byte, the high bit set on every byte but the last.
constexpr int kLengthBits = 7;
constexpr uint8_t kMore = 0x80, kLengthMask = 0x7F;

std::size_t LengthBytes(std::size_t length) {
  std::size_t bytes = 1;
  while (length >>= kLengthBits) ++bytes;
  return bytes;
}

uint8_t* PutLength(uint8_t* p, std::size_t length) {
  while (length >= kMore) {
    *p++ = static_cast<uint8_t>(length | kMore);
    length >>= kLengthBits;
  }
  *p++ = static_cast<uint8_t>(length);
  return p;
}

// The field at p; p moves past it.
std::string_view TakeField(const uint8_t*& p) {
  std::size_t length = 0;
  for (int shift = 0;; shift += kLengthBits) {
    const uint8_t b = *p++;
    length |= static_cast<std::size_t>(b & kLengthMask) << shift;
    if (!(b & kMore)) break;
  }
  const std::string_view field(reinterpret_cast<const char*>(p), length);
  p += length;
  return field;
}

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

VolumeLookup::VolumeLookup(Machine& m, std::string keyFileName) : m_(m), name_(std::move(keyFileName)) {}

VolumeLookup::~VolumeLookup() = default;

std::string_view VolumeLookup::KeyAt(Place place) const {
  const uint8_t* p = At(place);
  return TakeField(p);
}

VolumeLookup::Place VolumeLookup::Find(std::string_view key, std::size_t hash) const {
  if (slots_.empty()) return kNoPlace;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    if (slots_[i] == 0) return kNoPlace;
    if (KeyAt(slots_[i] - 1) == key) return slots_[i] - 1;
  }
}

void VolumeLookup::Grow() {
  std::vector<Place> old(slots_.empty() ? 1024 : 2 * slots_.size(), 0);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (Place slot : old) {
    if (slot == 0) continue;
    std::size_t i = HashOf(KeyAt(slot - 1)) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

VolumeLookup::Place VolumeLookup::Keep(const std::string_view (&fields)[kFields], std::size_t hash) {
  std::size_t bytes = 0;
  for (std::string_view f : fields) bytes += LengthBytes(f.size()) + f.size();
  if (blocks_.empty() || blockSize_ - blockUsed_ < bytes) {
    blockSize_ = std::max(bytes, kBlockSize);  // a record too large for a block fills one of its own
    blocks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(blockSize_));
    blockUsed_ = 0;
  }
  const Place place = static_cast<Place>(blocks_.size() - 1) << kBlockShift | blockUsed_;
  uint8_t* p = blocks_.back().get() + blockUsed_;
  for (std::string_view f : fields) {
    p = PutLength(p, f.size());
    p = std::copy(f.begin(), f.end(), p);
  }
  blockUsed_ += bytes;
  if ((kept_ + 1) * 4 > slots_.size() * 3) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = place + 1;
  ++kept_;
  return place;
}

const VolumeRecord* VolumeLookup::HandOut(Place place) {
  auto [it, isNew] = handedOut_.try_emplace(place);
  if (isNew) {
    const uint8_t* p = At(place);
    VolumeRecord& r = it->second;
    for (std::string* field : {&r.volumeKey, &r.tapeId, &r.volumeNumber, &r.volumeDate, &r.volumeTime})
      field->assign(TakeField(p));
  }
  return &it->second;
}

const VolumeRecord* VolumeLookup::LookUpVolume(std::string_view volumeKey) {
  if (const Place place = Find(volumeKey, HashOf(volumeKey)); place != kNoPlace) return HandOut(place);
  if (exhausted_) return nullptr;
  // A failed read leaves the reader inside a record; the fresh scan would fail the same way.
  if (broken_) throw Stop(kErrReadPastEnd);
  try {
    if (!reader_) {
      reader_ = std::make_unique<FieldReader>(m_, name_);
      std::string header;
      reader_->ReadLine(header);
    }
    std::string_view fields[kFields];
    while (!reader_->AtEndOfFile()) {
      reader_->ReadFields(fields, kFields);
      const std::size_t hash = HashOf(fields[0]);
      if (Find(fields[0], hash) != kNoPlace) continue;  // a later record of a key already kept
      const Place place = Keep(fields, hash);
      if (fields[0] == volumeKey) return HandOut(place);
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

FindVolume MakeFindVolume(std::string_view volumeKey, const VolumeRecord* volume) {
  // The columns' widths in the table.
  constexpr std::size_t kTapeId = 8, kVolumeNumber = 4, kVolumeDate = 10, kVolumeTime = 8;
  FindVolume v;
  v.volumeKey = volumeKey;
  if (!volume) {
    v.tapeId.assign(kTapeId, ' ');
    v.volumeNumber.assign(kVolumeNumber, ' ');
    v.volumeDate.assign(kVolumeDate, ' ');
    v.volumeTime.assign(kVolumeTime, ' ');
    v.inKeyFile = false;
    return v;
  }
  v.tapeId = PadRight(volume->tapeId, kTapeId);
  v.volumeNumber = PadRight(volume->volumeNumber, kVolumeNumber);
  v.volumeDate = volume->volumeDate;
  v.volumeTime = volume->volumeTime;
  v.inKeyFile = true;
  return v;
}

}  // namespace ra

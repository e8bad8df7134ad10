#pragma once
// The volume key file murelok.key and the volume lookup.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/field_reader.h"
#include "state/find_table.h"

namespace ra {

class Machine;

struct VolumeRecord {
  std::string volumeKey;
  std::string tapeId;
  std::string volumeNumber;
  std::string volumeDate;
  std::string volumeTime;
};

// Looks volumes up for the length of one search. The result is that of
// reading murelok.key from its start for every find (first match wins, keys
// compared byte for byte, Stop 53 when the file is missing, Stop 62 when it
// ends inside a record before the key is found), but the file is read only
// once: what has been read so far is kept, and the file is read further only
// for a key not yet seen. Make one per search; nothing outlives it.
//
// A key file can hold millions of volumes, so what has been read is kept
// compactly: the fields of the first record of every key, one after another
// in blocks of bytes, found by an open-addressed table of their places.
class VolumeLookup {
 public:
  VolumeLookup(Machine& m, std::string keyFileName);
  ~VolumeLookup();
  VolumeLookup(const VolumeLookup&) = delete;
  VolumeLookup& operator=(const VolumeLookup&) = delete;
  // The first record with this key, or nullptr when the key file has none.
  // The record stays valid, and the same, for the life of the lookup.
  const VolumeRecord* LookUpVolume(std::string_view volumeKey);

 private:
  static constexpr int kFields = 5;
  using Place = uint64_t;  // block index << 32 | offset in the block
  static constexpr int kBlockShift = 32;
  static constexpr Place kOffsetMask = (Place{1} << kBlockShift) - 1;
  static constexpr Place kNoPlace = ~Place{0};

  Place Find(std::string_view key, std::size_t hash) const;
  Place Keep(const std::string_view (&fields)[kFields], std::size_t hash);
  void Grow();
  const uint8_t* At(Place place) const { return blocks_[place >> kBlockShift].get() + (place & kOffsetMask); }
  std::string_view KeyAt(Place place) const;
  const VolumeRecord* HandOut(Place place);

  Machine& m_;
  std::string name_;
  std::unique_ptr<FieldReader> reader_;  // opened by the first lookup
  bool exhausted_ = false;               // every record has been read
  bool broken_ = false;                  // a read failed; the file cannot be read further

  // The records kept: each field as its length (7 bits a byte, the high bit
  // set on every byte but the last) and its bytes.
  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  std::size_t blockUsed_ = 0, blockSize_ = 0;  // of the last block
  // The places of the kept records, plus 1 (0 is an empty slot); a power of
  // two in size, never more than three quarters full.
  std::vector<Place> slots_;
  std::size_t kept_ = 0;
  // The records handed out, made when first asked for; nodes stay put.
  std::unordered_map<Place, VolumeRecord> handedOut_;
};

// Pads on the right with blanks to width; a longer text is kept whole.
std::string PadRight(const std::string& text, std::size_t width);

// The find table's volume columns for a find: key, tape ID padded to 8,
// volume number padded to 4, date and time as they are. A volume missing from
// the key file gets blanks of those widths (8, 4, 10 and 8) and inKeyFile false.
FindVolume MakeFindVolume(std::string_view volumeKey, const VolumeRecord* volume);

}  // namespace ra

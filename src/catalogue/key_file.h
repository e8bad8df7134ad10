#pragma once
// The volume key file murelok.key and the volume lookup.
#include <memory>
#include <string>
#include <unordered_map>

#include "catalogue/field_reader.h"
#include "catalogue/find_table.h"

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
class VolumeLookup {
 public:
  VolumeLookup(Machine& m, std::string keyFileName);
  ~VolumeLookup();
  // The first record with this key, or nullptr when the key file has none.
  const VolumeRecord* LookUpVolume(const std::string& volumeKey);

 private:
  Machine& m_;
  std::string name_;
  std::unique_ptr<FieldReader> reader_;  // opened by the first lookup
  bool exhausted_ = false;  // every record has been read
  bool broken_ = false;     // a read failed; the file cannot be read further
  // The first record of every key read so far; nodes stay put, so the
  // pointers handed out stay valid for the life of the lookup.
  std::unordered_map<std::string, VolumeRecord> firstByKey_;
};

// Pads on the right with blanks to width; a longer text is kept whole.
std::string PadRight(const std::string& text, std::size_t width);

// The find table's volume columns for a find: key, tape ID padded to 8,
// volume number padded to 4, date and time as they are. A volume missing from
// the key file gets blanks of those widths (8, 4, 10 and 8) and inKeyFile false.
FindVolume MakeFindVolume(const std::string& volumeKey, const VolumeRecord* volume);

}  // namespace ra

// A random key file and a random run of keys looked up in it through one
// VolumeLookup, as one search makes them.
// Checks, for every lookup, against a scan of the file from its start made
// afresh for that key: the first record with the key, or none when the scan
// reaches the end, or Stop 62 where the scan meets exhausted data first
// (Stop 53 for every lookup when the file is missing) -- whatever the
// lookups before it have read and kept. Every record handed out still holds
// its fields when the lookups are done.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/key_file.h"
#include "fuzz_support.h"
#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "reference_search.h"

namespace {

using namespace ra::fuzz;

bool SameRecord(const ra::VolumeRecord& got, const RefVolumeRecord& want) {
  return got.volumeKey == want.volumeKey && got.tapeId == want.tapeId && got.volumeNumber == want.volumeNumber &&
         got.volumeDate == want.volumeDate && got.volumeTime == want.volumeTime;
}

// The keys of the records a whole scan reads before it ends or stops, so
// the fuzzer can name a key that is there by its place.
std::vector<std::string> KeysInFile(const std::string& file) {
  std::vector<std::string> keys;
  TextReference r{file};
  std::string field;
  if (!r.ReadLine(field)) return keys;
  while (!r.AtEndOfFile()) {
    std::string key;
    if (!r.ReadField(key)) break;
    keys.push_back(key);
    for (int i = 0; i < 4; ++i)
      if (!r.ReadField(field)) return keys;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Byte 0: bit 0 set, no key file. Byte 1: the number of lookups, 1 to 16.
  // Then each key as a length byte and its bytes ("\xff" and one more byte:
  // the key of that record of the file). The rest is the key file.
  Bytes in(data, size);
  const bool present = !(in.Byte() & 1);
  const int lookups = 1 + in.Byte() % 16;
  std::vector<std::string> wanted;
  for (int i = 0; i < lookups; ++i) wanted.emplace_back(in.Text());
  const std::string file(in.Rest());
  const std::vector<std::string> keys = KeysInFile(file);
  for (std::string& key : wanted)
    if (key.size() == 2 && static_cast<uint8_t>(key[0]) == 0xff && !keys.empty())
      key = keys[static_cast<uint8_t>(key[1]) % keys.size()];

  ClearScratch();
  if (present) PutFile("murelok.key", file);
  const std::optional<std::string> onDisk = present ? std::optional<std::string>(file) : std::nullopt;
  ra::TestHost host;
  ra::Machine m(host);
  m.SetWorkingDirectory(ScratchDir());

  std::vector<std::pair<const ra::VolumeRecord*, RefVolumeRecord>> handedOut;
  {
    ra::VolumeLookup lookup(m, "murelok.key");
    for (const std::string& key : wanted) {
      const LookupReference want = LookUpReference(onDisk, key);
      const ra::VolumeRecord* got = nullptr;
      std::optional<int> stop;
      try {
        got = lookup.LookUpVolume(key);
      } catch (const ra::Stop& e) {
        stop = e.errorNumber;
      }
      FUZZ_CHECK(stop == want.stop);
      if (stop) continue;
      FUZZ_CHECK((got != nullptr) == want.record.has_value());
      if (!got) continue;
      FUZZ_CHECK(SameRecord(*got, *want.record));
      handedOut.emplace_back(got, *want.record);
    }
    for (const auto& [got, want] : handedOut) FUZZ_CHECK(SameRecord(*got, want));
  }
  return 0;
}

// The view writer driven by a random run of its calls with random texts:
// the heads of layouts A, B and C, find heads, find lines and entries.
// Checks, against the layouts stated plainly: the file holds exactly the
// lines they give -- find lines split at 38 columns under a 40-column
// prefix, entries two to a line in columns of 40, and every CR and Ctrl-Z of
// catalogue or key-file text written as "?" -- and find labels are the
// number right-aligned in 4.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/key_file.h"
#include "catalogue/view_writer.h"
#include "fuzz_support.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "platform/test_host.h"
#include "reference_search.h"

namespace {

using namespace ra::fuzz;

// A volume from the input: its key-file record, or none (not in the key file).
struct Volume {
  std::optional<RefVolumeRecord> record;
  ra::FindVolume Stored() const {
    if (!record) return ra::MakeFindVolume("K", nullptr);
    const ra::VolumeRecord r{record->volumeKey, record->tapeId, record->volumeNumber, record->volumeDate,
                             record->volumeTime};
    return ra::MakeFindVolume(r.volumeKey, &r);
  }
};

Volume TakeVolume(Bytes& in) {
  Volume v;
  if (in.Bit()) return v;
  RefVolumeRecord r;
  r.volumeKey = "K";
  r.tapeId = in.Text();
  r.volumeNumber = in.Text();
  r.volumeDate = in.Text();
  r.volumeTime = in.Text();
  v.record = r;
  return v;
}

int64_t TakeFindNumber(Bytes& in) {
  const int64_t high = in.Byte();
  return high * 256 + in.Byte();
}

std::string Label(int64_t n) {
  const std::string label = ra::FindLabel(n);
  FUZZ_CHECK(label == FindLabelOf(n));
  return label;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // A run of calls, each an op byte and its texts (a length byte, then bytes).
  ClearScratch();
  ra::TestHost host;
  ra::Machine m(host);
  m.SetWorkingDirectory(ScratchDir());
  ViewReference want;
  {
    ra::OutputFile vew(m, "murelok.vew", ra::OutputFile::Mode::kCreate);
    ra::EntryPlacer placer;
    Bytes in(data, size);
    for (int calls = 0; !in.Empty() && calls < 64; ++calls) {
      switch (in.Byte() % 7) {
        case 0: {
          const std::string pattern(in.Text());
          ra::WriteLayoutAHead(vew, pattern);
          want.FileSearchHead(pattern, false);
          break;
        }
        case 1: {
          const int64_t n = TakeFindNumber(in);
          ra::WriteFileFindHead(vew, Label(n));
          want.FileFindHead(FindLabelOf(n));
          break;
        }
        case 2: {
          const std::string pattern(in.Text());
          ra::WriteLayoutBHead(vew, pattern);
          want.FileSearchHead(pattern, true);
          break;
        }
        case 3: {
          const Volume v = TakeVolume(in);
          const std::string dir(in.Text()), name(in.Text());
          ra::WriteFindLines(vew, v.Stored(), dir, name);
          want.FindLines(VolumeOf(v.record), dir, name);
          break;
        }
        case 4: {
          const std::string pattern(in.Text());
          const bool alone = in.Bit();
          ra::WritePathTitle(vew, pattern, alone ? ra::NoSubdirs::kYes : ra::NoSubdirs::kNo);
          want.PathTitle(pattern, alone ? "YES" : "NO");
          break;
        }
        case 5: {
          const int64_t n = TakeFindNumber(in);
          const Volume v = TakeVolume(in);
          placer.WritePathFindHead(vew, Label(n), v.Stored());
          want.PathFindHead(FindLabelOf(n), VolumeOf(v.record));
          break;
        }
        default: {
          const std::string entry(in.Text());
          placer.PlaceEntry(vew, entry);
          want.PlaceEntry(entry);
          break;
        }
      }
      FUZZ_CHECK(placer.lineOpen() == want.lineOpen);
    }
    vew.Close();
  }
  const std::optional<std::string> written = GetFile("murelok.vew");
  FUZZ_CHECK(written.has_value());
  FUZZ_CHECK(*written == want.bytes);
  return 0;
}

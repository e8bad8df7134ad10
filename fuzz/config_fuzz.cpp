// Random bytes as qx2.cfg, read by the start-up's configuration reader.
// Checks, against the item rules stated plainly: maxFinds is the decimal
// number of item 1, catalogueDir is item 2 exactly; a file that ends before
// item 2 stops with 62, a missing one with 53, a directory holding a NUL
// with 64; nothing else stops.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "reference_text.h"
#include "shell/config.h"
#include "state/app_state.h"

namespace {

bool SameNumber(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace ra::fuzz;
  // Byte 0 odd: no file at all; the rest is the file.
  Bytes in(data, size);
  const bool present = !(in.Byte() & 1);
  const std::string file(in.Rest());

  ClearScratch();
  if (present) PutFile("qx2.cfg", file);
  ra::TestHost host;
  ra::Machine m(host);
  m.SetWorkingDirectory(ScratchDir());
  ra::AppState s;

  const ConfigReference want = ReadConfigReference(present ? std::optional<std::string>(file) : std::nullopt);
  std::optional<int> stop;
  try {
    ra::ReadConfiguration(m, s);
  } catch (const ra::Stop& e) {
    stop = e.errorNumber;
  }
  FUZZ_CHECK(stop == want.stop);
  if (stop) return 0;
  FUZZ_CHECK(SameNumber(s.maxFinds, want.maxFinds));
  FUZZ_CHECK(s.catalogueDir == want.catalogueDir);
  return 0;
}

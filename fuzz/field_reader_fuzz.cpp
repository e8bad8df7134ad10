// Random bytes read as a catalogue, a key file or a view file, with
// ReadField, ReadFields, ReadLine and AtEndOfFile in a mix the fuzzer picks,
// the bytes handed to the reader in pieces of a size it picks too.
// Checks, against a plain byte-at-a-time reading of the same rules: every
// field and line, every AtEndOfFile answer, where each read leaves the
// reader, and which reads stop with 62. Every read that does not stop
// consumes at least one byte, so no mix of reads can loop for ever.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/field_reader.h"
#include "fuzz_support.h"
#include "platform/stop.h"
#include "reference_text.h"
#include "support/chunked_source.h"

namespace {

using Reference = ra::fuzz::TextReference;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  // Byte 0: the piece size; byte 1: how many op bytes follow; then the file.
  if (size < 2) return 0;
  const std::size_t piece = bytes[0] < 200 ? 1 + bytes[0] % 23 : std::size_t{1} << 20;
  const std::size_t opCount = std::min<std::size_t>(1 + bytes[1] % 16, size - 2);
  const std::string_view ops(reinterpret_cast<const char*>(bytes) + 2, opCount);
  const std::string_view file(reinterpret_cast<const char*>(bytes) + 2 + opCount, size - 2 - opCount);

  ra::FieldReader reader(std::make_unique<ra::testing::ChunkedSource>(std::string(file), piece));
  Reference ref{file};
  std::string got, want;
  // With a read among the ops the run must end in a stop: every read that
  // does not stop consumes a byte, and a read comes at least every ops.size() steps.
  const bool anyRead = std::any_of(ops.begin(), ops.end(), [](char c) { return static_cast<unsigned char>(c) % 5; });
  for (std::size_t step = 0; step < (file.size() + 2) * ops.size(); ++step) {
    const auto op = static_cast<unsigned char>(ops[step % ops.size()]) % 5;
    FUZZ_CHECK(reader.Offset() == ref.pos);
    if (op == 0) {
      FUZZ_CHECK(reader.AtEndOfFile() == ref.AtEndOfFile());
      continue;
    }
    const std::size_t before = ref.pos;
    bool expected = true, stopped = false;
    try {
      if (op == 1) {
        expected = ref.ReadField(want);
        reader.ReadField(got);
        FUZZ_CHECK(got == want);
      } else if (op == 2) {
        expected = ref.ReadLine(want);
        reader.ReadLine(got);
        FUZZ_CHECK(got == want);
      } else {
        // ReadFields of one or three: each field must be what the reference reads.
        const std::size_t count = op == 3 ? 1 : 3;
        std::string wants[3];
        std::size_t read = 0;
        while (read < count && (expected = ref.ReadField(wants[read]))) ++read;
        std::string_view fields[3];
        reader.ReadFields(fields, count);
        for (std::size_t i = 0; i < count; ++i) FUZZ_CHECK(fields[i] == wants[i]);
      }
    } catch (const ra::Stop& stop) {
      FUZZ_CHECK(stop.errorNumber == ra::kErrReadPastEnd);
      stopped = true;
    }
    FUZZ_CHECK(stopped == !expected);
    if (stopped) return 0;  // the program ends at a stop; so does this run
    FUZZ_CHECK(ref.pos > before);
  }
  FUZZ_CHECK(!anyRead);
  return 0;
}

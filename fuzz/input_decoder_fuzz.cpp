// Random bytes, split into reads at random times, through the input decoder.
// Checks: nothing crashes; every key is one the BIOS can give; mouse events are
// well-formed; splitting reads that come at the same moment changes nothing;
// once the timeout has passed nothing is left waiting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/input_decoder.h"

namespace {

using ra::InputDecoder;
using ra::InputEvent;
using ra::MouseAction;

// Every scan code the decoder may give after a 0.
const std::set<int>& ExtendedCodes() {
  static const std::set<int> codes = [] {
    std::set<int> s = {3, 14, 15, 26, 27, 28, 39, 40, 41, 43, 51, 52, 53, 165};
    for (int c = 16; c <= 25; ++c) s.insert(c);  // Alt+Q..P
    for (int c = 30; c <= 38; ++c) s.insert(c);  // Alt+A..L
    for (int c = 44; c <= 50; ++c) s.insert(c);  // Alt+Z..M
    for (int c = 59; c <= 68; ++c) s.insert(c);  // F1-F10
    for (int c : {71, 72, 73, 75, 77, 79, 80, 81, 82, 83}) s.insert(c);
    for (int c = 84; c <= 113; ++c) s.insert(c);   // Shift, Ctrl, Alt+F1-F10
    for (int c = 115; c <= 141; ++c) s.insert(c);  // Ctrl cursor keys, Alt digits, F11, F12
    for (int c : {145, 146, 147, 151, 152, 153, 155, 157, 159, 160, 161, 162, 163}) s.insert(c);
    s.erase(114);
    return s;
  }();
  return codes;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckEvent(const InputEvent& e) {
  if (!e.isMouse) {
    Check(e.key.code != 0);
    if (e.key.extended) Check(ExtendedCodes().count(e.key.code) == 1);
    return;
  }
  Check(e.mouse.row >= 1 && e.mouse.col >= 1 && e.mouse.row <= 9999 && e.mouse.col <= 9999);
  if (e.mouse.action == MouseAction::kMove) {
    Check(e.mouse.buttons == 0);
  } else {
    const int b = e.mouse.buttons;
    Check(b == 1 || b == 2 || b == 4 || (b == 7 && e.mouse.action == MouseAction::kRelease));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const double timeout = 0.01 * (1 + data[0] % 8);
  ++data;
  --size;

  // The reads: each a gap byte (milliseconds since the read before), a length byte, then the bytes.
  struct Read {
    std::string bytes;
    double at;
  };
  std::vector<Read> reads;
  double now = 0;
  std::string all;
  size_t i = 0;
  while (i + 2 <= size) {
    now += data[i] * 0.001;
    size_t n = std::min<size_t>(data[i + 1], size - i - 2);
    reads.push_back({std::string(reinterpret_cast<const char*>(data + i + 2), n), now});
    all.append(reads.back().bytes);
    i += 2 + n;
  }

  // As they came, in their reads and at their times.
  InputDecoder timed(timeout);
  std::vector<InputEvent> out;
  for (const auto& r : reads) {
    timed.Feed(r.bytes, r.at, out);
    if (auto deadline = timed.Deadline()) Check(*deadline <= r.at + timeout + 1e-9);
  }
  timed.Expire(now + timeout, out);
  Check(!timed.Deadline());
  for (const auto& e : out) CheckEvent(e);

  // All at one moment: one read or many must decode alike.
  InputDecoder whole(timeout), split(timeout);
  std::vector<InputEvent> a, b;
  whole.Feed(all, 0, a);
  for (const auto& r : reads) split.Feed(r.bytes, 0, b);
  Check(a == b);
  whole.Expire(1, a);
  split.Expire(1, b);
  Check(a == b);
  Check(a.size() <= all.size());
  for (const auto& e : a) CheckEvent(e);
  return 0;
}

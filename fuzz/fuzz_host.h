#pragma once
// The test host with a bound on the run and a look at the program whenever
// it waits for input: a run that neither ends nor uses up its script within
// the bound is a hang, and the look is where a target checks what the
// program has done so far.
#include <cstddef>
#include <functional>
#include <utility>

#include "fuzz_support.h"
#include "platform/machine.h"
#include "platform/test_host.h"

namespace ra::fuzz {

class FuzzHost : public TestHost {
 public:
  // At most `callBound` calls into the host and `secondsBound` of virtual time.
  FuzzHost(Script script, bool mouse, std::size_t callBound, double secondsBound)
      : TestHost(std::move(script), mouse), callBound_(callBound), secondsBound_(secondsBound) {
    // An idle screen is given this many polls for each script item; the
    // shipped limit is far more than any screen needs and costs time here.
    SetStallLimit(64);
  }

  // Called when the program looks for a key after it has taken a script
  // item since the last call: the screen has settled after that item.
  void OnSettled(std::function<void(Machine&)> look) { look_ = std::move(look); }

  void FetchInput(Machine& m) override {
    Count();
    if (look_ && ItemsLeft() != itemsAtLastLook_) {
      itemsAtLastLook_ = ItemsLeft();
      look_(m);
    }
    TestHost::FetchInput(m);
  }
  void BeforeMouseQuery(Machine& m) override {
    Count();
    TestHost::BeforeMouseQuery(m);
  }
  void Pause(Machine& m, double seconds) override {
    Count();
    TestHost::Pause(m, seconds);
    FUZZ_CHECK(Now() <= secondsBound_);
  }
  void Tone(Machine& m, double hertz, double seconds) override {
    Count();
    TestHost::Tone(m, hertz, seconds);
    FUZZ_CHECK(Now() <= secondsBound_);
  }

 private:
  void Count() { FUZZ_CHECK(++calls_ <= callBound_); }

  std::size_t callBound_;
  double secondsBound_;
  std::size_t calls_ = 0;
  std::size_t itemsAtLastLook_ = static_cast<std::size_t>(-1);
  std::function<void(Machine&)> look_;
};

}  // namespace ra::fuzz

// The view file display's steps on a long listing: a shift of the 100-line
// window costs the same near the start of the file and a million lines in.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine.h"
#include "platform/test_host.h"
#include "view/view_buffer.h"

namespace {

constexpr int64_t kLines = 1'010'000;  // lines enough after line 1,000,000 for a full read buffer

// A listing of about 75 MB in a temporary directory, counted once.
struct Listing {
  Listing() : machine(host) {
    dir = std::filesystem::temp_directory_path() / ("ra-view-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
      std::ofstream out(dir / "murelok.vew", std::ios::binary);
      std::string line;
      for (int64_t n = 1; n <= kLines; ++n) {
        line = "TAPE0001   12      2024-01-31 23:59:59  \\DATA\\PROJECTS\\FILE" + std::to_string(n) + ".TXT\r\n";
        out << line;
      }
    }
    machine.SetWorkingDirectory(dir);
    counted.fileName = "murelok.vew";
    ra::CountViewLines(machine, counted);
  }
  ~Listing() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  ra::TestHost host;
  ra::Machine machine;
  ra::ViewState counted;
};

Listing& TheListing() {
  static Listing listing;
  return listing;
}

// The window with its bottom line in slot 100 (so slot s holds line s + base).
void PlaceAtSlotEnd(ra::ViewState& v, int64_t bottomLine) {
  v.bottomSlot = 100;
  v.topSlot = 90;
  v.bottomLine = bottomLine;
  v.topLine = bottomLine - 10;
  v.linesLoaded = bottomLine;
}

// The window with its top line in slot 1.
void PlaceAtSlotStart(ra::ViewState& v, int64_t topLine) {
  v.topSlot = 1;
  v.bottomSlot = 11;
  v.topLine = topLine;
  v.bottomLine = topLine + 10;
  v.linesLoaded = topLine + 99;
}

void BM_StepInsideTheSlots(benchmark::State& state) {
  Listing& l = TheListing();
  ra::ViewState v = l.counted;
  ra::LoadFirstChunk(l.machine, v);
  for (auto _ : state) {
    v.topSlot = v.topLine = 10;
    v.bottomSlot = v.bottomLine = 20;
    benchmark::DoNotOptimize(ra::StepDown(l.machine, v));
  }
}
BENCHMARK(BM_StepInsideTheSlots);

// Argument: the file line that becomes the new bottom line, 100 + 80k + 1.
void BM_ShiftForward(benchmark::State& state) {
  Listing& l = TheListing();
  ra::ViewState v = l.counted;
  const int64_t bottom = state.range(0) - 1;
  for (auto _ : state) {
    PlaceAtSlotEnd(v, bottom);
    benchmark::DoNotOptimize(ra::StepDown(l.machine, v));
  }
  state.counters["bottomLine"] = static_cast<double>(v.bottomLine);
}
BENCHMARK(BM_ShiftForward)->Arg(101)->Arg(1'000'021)->Unit(benchmark::kMicrosecond);

// Argument: the top line before the step, 1 + 80k.
void BM_ShiftBack(benchmark::State& state) {
  Listing& l = TheListing();
  ra::ViewState v = l.counted;
  for (auto _ : state) {
    PlaceAtSlotStart(v, state.range(0));
    benchmark::DoNotOptimize(ra::StepUp(l.machine, v));
  }
  state.counters["topLine"] = static_cast<double>(v.topLine);
}
BENCHMARK(BM_ShiftBack)->Arg(81)->Arg(1'000'001)->Unit(benchmark::kMicrosecond);

// Entry's counting pass over the whole listing, for scale.
void BM_CountingPass(benchmark::State& state) {
  Listing& l = TheListing();
  ra::ViewState v;
  v.fileName = "murelok.vew";
  for (auto _ : state) ra::CountViewLines(l.machine, v);
  state.counters["lines"] = static_cast<double>(v.viewLineCount);
}
BENCHMARK(BM_CountingPass)->Unit(benchmark::kMillisecond);

}  // namespace

// The field reader is the hot loop of both searches: catalogue records from
// memory (the parser alone) and from a file (with the reads), view lines, and
// volume lookups over a key file of many volumes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "../tools/catalogue_generator.h"
#include "catalogue/catalogue_record.h"
#include "catalogue/key_file.h"
#include "catalogue/record_scan.h"
#include "platform/machine.h"
#include "platform/test_host.h"

namespace {

using ra::tools::CatalogueGenerator;
using ra::tools::CatalogueOptions;

// Hands out a string it does not own, so each iteration starts without a copy.
class ViewSource : public ra::ByteSource {
 public:
  explicit ViewSource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t ReadSome(uint8_t* dst, std::size_t n) override {
    std::size_t take = std::min(n, bytes_.size() - pos_);
    std::memcpy(dst, bytes_.data() + pos_, take);
    pos_ += take;
    return take;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::string Generate(uint64_t records, bool quoted) {
  CatalogueOptions options;
  options.records = records;
  options.quoted = quoted;
  std::string bytes;
  CatalogueGenerator(options).WriteCatalogue([&](const std::string& piece) { bytes += piece; });
  return bytes;
}

// Scans a catalogue as the file search does, the records copied into
// strings (CatalogueRecord) or seen as views (CatalogueRecordView); returns
// the records read.
template <typename Record>
uint64_t Scan(ra::FieldReader& reader, const std::string& name, uint64_t& matches) {
  Record record;
  std::string line;
  ra::ScanPath path;
  reader.ReadLine(line);
  uint64_t records = 0;
  while (!reader.AtEndOfFile()) {
    ra::ReadCatalogueRecord(reader, record, path);
    ++records;
    matches += record.fileName == name;
  }
  return records;
}

uint64_t Scan(ra::FieldReader& reader, bool views, const std::string& name, uint64_t& matches) {
  return views ? Scan<ra::CatalogueRecordView>(reader, name, matches)
               : Scan<ra::CatalogueRecord>(reader, name, matches);
}

// Arguments: quoted fields (1) or not (0); records as views (1) or strings (0).
void BM_CatalogueFromMemory(benchmark::State& state) {
  static const std::string quoted = Generate(500'000, true), unquoted = Generate(500'000, false);
  const std::string& bytes = state.range(0) ? quoted : unquoted;
  uint64_t records = 0, matches = 0;
  for (auto _ : state) {
    ra::FieldReader reader(std::make_unique<ViewSource>(bytes));
    records += Scan(reader, state.range(1), "README.TXT", matches);
  }
  benchmark::DoNotOptimize(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.SetLabel(std::string(state.range(0) ? "quoted" : "unquoted") + (state.range(1) ? ", views" : ", strings"));
}
BENCHMARK(BM_CatalogueFromMemory)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);

// The file search's reading from memory (no file reads): records passed
// over where they cannot hold the name, next to every record read.
// Arguments: quoted fields (1) or not (0); passing over (1) or not (0).
void BM_ScanFromMemory(benchmark::State& state) {
  static const std::string quoted = Generate(500'000, true), unquoted = Generate(500'000, false);
  const std::string& bytes = state.range(0) ? quoted : unquoted;
  uint64_t matches = 0;
  for (auto _ : state) {
    ra::FieldReader reader(std::make_unique<ViewSource>(bytes));
    ra::ScanPath path;
    ra::RecordScan scan(reader, path, {"README.TXT", true, true}, 2);
    std::string header;
    reader.ReadLine(header);
    std::string_view record[ra::RecordScan::kFields];
    while (state.range(1) ? scan.NextCandidate(record) : scan.NextRecord(record)) {
      path.Resolve(record[1]);
      matches += record[2] == "README.TXT";
    }
  }
  benchmark::DoNotOptimize(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 500'000), benchmark::Counter::kIsRate);
  state.SetLabel(std::string(state.range(0) ? "quoted" : "unquoted") +
                 (state.range(1) ? ", passing over" : ", every record"));
}
BENCHMARK(BM_ScanFromMemory)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);

// RA_BENCH_CATALOGUE names an existing catalogue (the 10M-record one);
// otherwise a 2M-record one is made in the temporary directory.
// Argument: records as views (1) or strings (0).
void BM_CatalogueFromFile(benchmark::State& state) {
  static const std::string path = [] {
    if (const char* given = std::getenv("RA_BENCH_CATALOGUE")) return std::string(given);
    auto dir = std::filesystem::temp_directory_path() / ("ra-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "murelok.dat").string();
    std::ofstream out(file, std::ios::binary);
    CatalogueOptions options;
    options.records = 2'000'000;
    CatalogueGenerator(options).WriteCatalogue([&](const std::string& piece) { out << piece; });
    std::atexit([] {
      std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("ra-bench-" + std::to_string(::getpid())));
    });
    return file;
  }();
  ra::TestHost host;
  ra::Machine machine(host);
  uint64_t records = 0, matches = 0;
  for (auto _ : state) {
    ra::FieldReader reader(machine, path);
    records += Scan(reader, state.range(0), "README.TXT", matches);
  }
  benchmark::DoNotOptimize(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.counters["records"] = static_cast<double>(records / state.iterations());
}
BENCHMARK(BM_CatalogueFromFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewLines(benchmark::State& state) {
  static const std::string lines = [] {
    std::string s;
    for (int i = 0; i < 200'000; ++i) {
      s += "WEEKLY01   2       03-12-1994 18:30:00  \\ACCOUNTS\\1993\\QUARTER4\\SUMMARY.TXT\r\n";
    }
    return s;
  }();
  std::string line;
  for (auto _ : state) {
    ra::FieldReader reader(std::make_unique<ViewSource>(lines));
    while (!reader.AtEndOfFile()) reader.ReadLine(line);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_ViewLines)->Unit(benchmark::kMillisecond);

// A search with many finds on a library of many volumes: every find asks for
// its volume; the key file is read once however many finds there are.
void BM_VolumeLookup(benchmark::State& state) {
  const auto volumes = static_cast<uint64_t>(state.range(0));
  auto dir = std::filesystem::temp_directory_path() / ("ra-bench-key-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    CatalogueOptions options;
    options.volumes = volumes;
    std::ofstream out(dir / "murelok.key", std::ios::binary);
    CatalogueGenerator(options).WriteKeyFile([&](const std::string& piece) { out << piece; });
  }
  ra::TestHost host;
  ra::Machine machine(host);
  machine.SetWorkingDirectory(dir);
  for (auto _ : state) {
    ra::VolumeLookup lookup(machine, "murelok.key");
    for (uint64_t find = 0; find < 500; ++find) {
      benchmark::DoNotOptimize(lookup.LookUpVolume(CatalogueGenerator::VolumeKey(1 + find * 7919 % volumes)));
    }
  }
  std::filesystem::remove_all(dir);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 500));
}
BENCHMARK(BM_VolumeLookup)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
// What every fuzz target needs: a check that names what failed, a scratch
// directory of its own process, and readers that take the pieces of a test
// case from the fuzzer's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ra::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "\nFUZZ CHECK FAILED: %s\n  at %s:%d\n", what, file, line);
  std::abort();
}

}  // namespace ra::fuzz

// A broken rule aborts, so libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(cond) ((cond) ? void(0) : ::ra::fuzz::Fail(#cond, __FILE__, __LINE__))

namespace ra::fuzz {

// One directory for the files of this process's runs, made on first use and
// removed at exit; each run empties it first, so runs cannot see each other.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto p = std::filesystem::temp_directory_path() / ("ra-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return p;
  }();
  return dir;
}

inline void ClearScratch() {
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDir())) std::filesystem::remove_all(entry);
}

inline void PutFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(ScratchDir() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good());
}

// The whole file, or nothing when it does not exist.
inline std::optional<std::string> GetFile(const std::string& name) {
  std::ifstream in(ScratchDir() / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The fuzzer's bytes taken front to back; past the end every read gives zeros
// and empty texts, so any input is a whole test case.
class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(reinterpret_cast<const char*>(data), size) {}
  explicit Bytes(std::string_view data) : data_(data) {}

  uint8_t Byte() { return pos_ < data_.size() ? static_cast<uint8_t>(data_[pos_++]) : 0; }
  bool Bit() { return Byte() & 1; }
  // A length byte, then that many bytes (fewer at the end of the input).
  std::string_view Text() { return Take(Byte()); }
  std::string_view Take(std::size_t n) {
    n = std::min(n, data_.size() - pos_);
    std::string_view t = data_.substr(pos_, n);
    pos_ += n;
    return t;
  }
  std::string_view Rest() { return Take(data_.size() - pos_); }
  bool Empty() const { return pos_ >= data_.size(); }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// Hand-made seeds read best as text, so the multi-file targets take their
// files as sections parted by a line "==" (the LF before and after it belong
// to the separator). At most `most` sections; the last one keeps any further
// separators as data.
inline std::vector<std::string_view> Sections(std::string_view data, std::size_t most) {
  constexpr std::string_view kSeparator = "\n==\n";
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < most) {
    const std::size_t at = data.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(data.substr(0, at));
    data.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(data);
  return parts;
}

}  // namespace ra::fuzz

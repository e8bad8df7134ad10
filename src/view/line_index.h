#pragma once
// Where the lines of a text file start, kept for every 64th line only, so a
// line anywhere in a long file is reached by one seek and a few short reads.
// A file of very many lines keeps every 128th, 256th ... instead, so the
// index never outgrows a fixed size.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ra {

class LineIndex {
 public:
  static constexpr int64_t kStride = 64;  // lines from one known start to the next, at first
  // Known starts kept at most: past them every other one goes and the stride doubles.
  static constexpr std::size_t kMostStarts = 1 << 14;

  // Called with the byte offset of every line start in file order, line 1 first.
  void AddLineStart(uint64_t offset) {
    if (lines_ % stride_ == 0) {
      if (starts_.size() == kMostStarts) Thin();
      if (lines_ % stride_ == 0) starts_.push_back(offset);
    }
    ++lines_;
  }
  int64_t Lines() const { return lines_; }

  // The start of a known line at or before `line` (counted from 1), and how
  // many lines lie between it and `line`.
  struct Place {
    uint64_t offset = 0;
    int64_t skip = 0;
    bool operator==(const Place&) const = default;
  };
  Place Find(int64_t line) const;

 private:
  // Keeps every other known start, at twice the stride.
  void Thin();

  std::vector<uint64_t> starts_;  // the start of line k * stride_ + 1 at k
  int64_t stride_ = kStride;
  int64_t lines_ = 0;
};

}  // namespace ra

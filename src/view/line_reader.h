#pragma once
// Reading the view file a line at a time for the display, keeping no more of
// a line than the screen could ever show: a line of the listing can be as long
// as a catalogue field, which has no limit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dos_file.h"
#include "platform/keys.h"

namespace ra {

// Lines end as for the other readers (FieldReader::ReadLine): at a CR, which
// is consumed with one directly following LF; the end of the file or a Ctrl-Z
// (left in place) also ends a line that has at least one byte. A read when
// nothing is left, or at a Ctrl-Z, stops with 62.
class ViewLineReader {
 public:
  explicit ViewLineReader(std::unique_ptr<ByteSource> source);

  bool AtEndOfFile() { return !Fill() || buf_[pos_] == kCtrlZ; }
  // Bytes consumed so far, from where the source started.
  uint64_t Offset() const { return consumed_ + pos_; }
  // The next line with its trailing blanks removed, and cut to its first
  // `keep` bytes: RightTrim(line).substr(0, keep), the line never held whole.
  void ReadLine(std::string& out, std::size_t keep);
  void SkipLine() { Take(nullptr, 0); }
  void Close() {
    source_.reset();
    pos_ = end_ = 0;
  }

 private:
  static constexpr uint8_t kCtrlZ = ascii::kCtrlZ;
  static constexpr std::size_t kBufferSize = 1 << 16;
  // Makes at least one byte available at pos_; false at the end of the data.
  bool Fill();
  // Consumes a line, keeping up to `keep` of its bytes in *out (when given)
  // and telling whether any byte past those is not a blank.
  bool Take(std::string* out, std::size_t keep);

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<uint8_t[]> buf_;
  std::size_t pos_ = 0, end_ = 0;
  uint64_t consumed_ = 0;
};

}  // namespace ra

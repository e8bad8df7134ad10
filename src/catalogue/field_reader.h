#pragma once
// Reading the comma-delimited text files (catalogue, key file, qx2.cfg) and
// the line-structured view file, through a buffer of our own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"

namespace ra {

class Machine;

// Bytes held in memory, for tests and the fuzzer.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t ReadSome(uint8_t* dst, std::size_t n) override;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

class FieldReader {
 public:
  // Reads from a file opened by name (Stop 53/76/... when it cannot be opened).
  FieldReader(Machine& m, const std::string& name);
  explicit FieldReader(std::unique_ptr<ByteSource> source);

  // One comma-delimited field into out. Throws Stop 62 when the data is exhausted.
  void ReadField(std::string& out);
  // One line up to its CR (CR and one following LF consumed). Throws Stop 62
  // when nothing is left.
  void ReadLine(std::string& out);
  // True when no byte is left or the next one is Ctrl-Z.
  bool AtEndOfFile();
  // Closes the file; what was buffered is dropped with it.
  void Close();

  // Bytes consumed so far, from the start of the file.
  uint64_t Offset() const { return consumed_ + pos_; }

 private:
  // Makes at least one byte available at pos_; false at the end of the data.
  bool Fill();
  int Peek() { return (pos_ < end_ || Fill()) ? buf_[pos_] : -1; }

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<uint8_t[]> buf_;
  std::size_t pos_ = 0, end_ = 0;
  uint64_t consumed_ = 0;
  bool eof_ = false;
};

}  // namespace ra

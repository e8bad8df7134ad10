#pragma once
// Sequential files as DOS gives them to the program: opened by name, read or
// written in order, closed. Every failure becomes a Stop with its error number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ra {

class Machine;

// Maps an errno from opening `path` for reading or writing to an error number.
int ErrorNumberForOpen(int err, const std::string& path);
int ErrorNumberForWrite(int err);

// Where a reader takes its bytes from: a file, or memory in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes; 0 at the end.
  virtual std::size_t ReadSome(uint8_t* dst, std::size_t n) = 0;
};

class InputFile : public ByteSource {
 public:
  // Throws Stop: 53 when the file does not exist, 76 when its directory does
  // not, other numbers for other refusals.
  InputFile(Machine& m, const std::string& name);
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to n bytes; 0 at the end of the file.
  std::size_t ReadSome(uint8_t* dst, std::size_t n) override;
  // Moves to a byte offset from the start of the file; past the end, reads give 0.
  void Seek(uint64_t offset);
  void Close();

 private:
  std::string name_;  // as the program named it, for a stop
  int fd_ = -1;
};

class OutputFile {
 public:
  enum class Mode { kCreate, kAppend };
  OutputFile(Machine& m, const std::string& name, Mode mode);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Buffered; a failed write (a full disk) throws Stop when the buffer goes out.
  void Write(std::string_view bytes);
  void WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
  }
  // Writes out what is buffered and closes; throws Stop on failure.
  void Close();

 private:
  void Flush();
  std::string name_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace ra

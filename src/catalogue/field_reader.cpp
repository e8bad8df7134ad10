#include "catalogue/field_reader.h"

#include <cstring>

#include "platform/stop.h"

namespace ra {

namespace {
constexpr uint8_t kCtrlZ = 26;
constexpr std::size_t kBufferSize = 1 << 18;

// Bytes that stop the plain copy loop of an unquoted field.
struct UnquotedStops {
  bool stop[256] = {};
  constexpr UnquotedStops() {
    stop[static_cast<uint8_t>(',')] = stop['\r'] = stop[kCtrlZ] = stop['\t'] = stop['\n'] = true;
  }
};
constexpr UnquotedStops kUnquoted;
}  // namespace

std::size_t MemorySource::ReadSome(uint8_t* dst, std::size_t n) {
  std::size_t take = std::min(n, bytes_.size() - pos_);
  std::memcpy(dst, bytes_.data() + pos_, take);
  pos_ += take;
  return take;
}

FieldReader::FieldReader(Machine& m, const std::string& name)
    : FieldReader(std::make_unique<InputFile>(m, name)) {}

FieldReader::FieldReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buf_(std::make_unique_for_overwrite<uint8_t[]>(kBufferSize)) {}

void FieldReader::Close() {
  source_.reset();
  consumed_ += pos_;
  pos_ = end_ = 0;
  eof_ = true;
}

bool FieldReader::Fill() {
  if (pos_ < end_) return true;
  if (eof_ || !source_) return false;
  consumed_ += end_;
  pos_ = end_ = 0;
  std::size_t got = source_->ReadSome(buf_.get(), kBufferSize);
  if (got == 0) {
    eof_ = true;
    return false;
  }
  end_ = got;
  return true;
}

bool FieldReader::AtEndOfFile() {
  int c = Peek();
  return c < 0 || c == kCtrlZ;
}

void FieldReader::ReadField(std::string& out) {
  out.clear();
  int c;
  while ((c = Peek()) == ' ') ++pos_;
  if (c < 0 || c == kCtrlZ) throw Stop(kErrReadPastEnd);

  if (c == '"') {
    ++pos_;
    for (;;) {  // everything up to the closing quote, commas and line ends included
      if (!Fill()) return;
      const uint8_t* start = buf_.get() + pos_;
      const void* q = std::memchr(start, '"', end_ - pos_);
      if (q) {
        std::size_t n = static_cast<const uint8_t*>(q) - start;
        out.append(reinterpret_cast<const char*>(start), n);
        pos_ += n + 1;
        break;
      }
      out.append(reinterpret_cast<const char*>(start), end_ - pos_);
      pos_ = end_;
    }
    while ((c = Peek()) == ' ' || c == '\t' || c == '\n') ++pos_;
    if (c == ',') {
      ++pos_;
    } else if (c == '\r') {
      ++pos_;
      if (Peek() == '\n') ++pos_;
    }
    return;
  }

  for (;;) {
    if (!Fill()) return;  // the end of the file ends the field
    const uint8_t* data = buf_.get();
    std::size_t i = pos_;
    while (i < end_ && !kUnquoted.stop[data[i]]) ++i;
    out.append(reinterpret_cast<const char*>(data + pos_), i - pos_);
    pos_ = i;
    if (i == end_) continue;
    uint8_t b = data[i];
    if (b == '\t' || b == '\n') {  // dropped from the field
      ++pos_;
      continue;
    }
    if (b == ',') {
      ++pos_;
    } else if (b == '\r') {
      ++pos_;
      if (Peek() == '\n') ++pos_;
    }
    return;  // Ctrl-Z stays for the next read to find
  }
}

void FieldReader::ReadLine(std::string& out) {
  out.clear();
  int c = Peek();
  if (c < 0 || c == kCtrlZ) throw Stop(kErrReadPastEnd);
  for (;;) {
    if (!Fill()) return;
    const uint8_t* start = buf_.get() + pos_;
    std::size_t avail = end_ - pos_;
    const uint8_t* cr = static_cast<const uint8_t*>(std::memchr(start, '\r', avail));
    const uint8_t* z = static_cast<const uint8_t*>(std::memchr(start, kCtrlZ, cr ? cr - start : avail));
    if (z) {
      out.append(reinterpret_cast<const char*>(start), z - start);
      pos_ += z - start;
      return;
    }
    if (cr) {
      out.append(reinterpret_cast<const char*>(start), cr - start);
      pos_ += (cr - start) + 1;
      if (Peek() == '\n') ++pos_;
      return;
    }
    out.append(reinterpret_cast<const char*>(start), avail);
    pos_ = end_;
  }
}

}  // namespace ra

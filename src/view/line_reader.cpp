#include "view/line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/stop.h"

namespace ra {

namespace {
const uint8_t* FindByte(const uint8_t* p, const uint8_t* end, uint8_t byte) {
  const void* hit = std::memchr(p, byte, static_cast<std::size_t>(end - p));
  return hit ? static_cast<const uint8_t*>(hit) : end;
}
}  // namespace

ViewLineReader::ViewLineReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buf_(std::make_unique_for_overwrite<uint8_t[]>(kBufferSize)) {}

bool ViewLineReader::Fill() {
  if (pos_ < end_) return true;
  if (!source_) return false;
  consumed_ += end_;
  pos_ = 0;
  end_ = source_->ReadSome(buf_.get(), kBufferSize);
  if (end_ == 0) source_.reset();  // the end: nothing more is asked of the file
  return end_ > 0;
}

bool ViewLineReader::Take(std::string* out, std::size_t keep) {
  if (AtEndOfFile()) throw Stop(kErrReadPastEnd);
  std::size_t kept = 0;
  bool nonBlankBeyond = false;
  while (Fill()) {
    const uint8_t* start = buf_.get() + pos_;
    const uint8_t* end = buf_.get() + end_;
    const uint8_t* cr = FindByte(start, end, '\r');
    const uint8_t* z = FindByte(start, cr, kCtrlZ);
    const std::size_t take = std::min(keep - kept, static_cast<std::size_t>(z - start));
    if (out) out->append(reinterpret_cast<const char*>(start), take);
    kept += take;
    if (out && !nonBlankBeyond) nonBlankBeyond = std::any_of(start + take, z, [](uint8_t b) { return b != ' '; });
    pos_ += static_cast<std::size_t>(z - start);
    if (z < cr) break;  // Ctrl-Z stays for the next read to find
    if (cr < end) {
      ++pos_;
      if (Fill() && buf_[pos_] == '\n') ++pos_;
      break;
    }
  }
  return nonBlankBeyond;
}

void ViewLineReader::ReadLine(std::string& out, std::size_t keep) {
  out.clear();
  // The trailing blanks of the whole line end inside the kept bytes only
  // when nothing but blanks follows them.
  if (Take(&out, keep)) return;
  const auto last = out.find_last_not_of(' ');
  out.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace ra

#pragma once
// Bytes for a reader that arrive at most `chunk` at a time, so that every
// boundary of the reader's buffer falls at every place of the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/dos_file.h"

namespace ra::testing {

class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  std::size_t ReadSome(uint8_t* dst, std::size_t n) override {
    const std::size_t take = std::min({n, chunk_, bytes_.size() - pos_});
    std::memcpy(dst, bytes_.data() + pos_, take);
    pos_ += take;
    return take;
  }

 private:
  std::string bytes_;
  std::size_t chunk_, pos_ = 0;
};

}  // namespace ra::testing

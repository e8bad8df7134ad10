#include "platform/terminal_charset.h"

#include <iconv.h>

#include <cstdint>

namespace ra {

ByteCharacters SingleByteCharacters(const std::string& codeset) {
  ByteCharacters set;
  set.fill(kNoCharacter);
  for (int b = 0; b < 0x80; ++b) set[b] = static_cast<char32_t>(b);
  iconv_t cd = iconv_open("UTF-32LE", codeset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return set;
  for (int b = 0x80; b < 0x100; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[8];
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh state for each byte
    // A byte that opens a longer sequence, or none, fails or leaves itself unread.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 4)
      continue;
    set[b] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24);
  }
  iconv_close(cd);
  return set;
}

}  // namespace ra

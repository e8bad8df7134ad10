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
    char32_t c = 0;
    for (int i = 3; i >= 0; --i) c = c << 8 | out[i];  // little-endian
    set[b] = c;
  }
  iconv_close(cd);
  return set;
}

}  // namespace ra

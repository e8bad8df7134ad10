#pragma once
// The locale's character set, asked of iconv, for terminals whose locale is
// not UTF-8: what each byte stands for.
#include <string>

#include "platform/cp437.h"

namespace ra {

// The character each single byte stands for in `codeset`. A set that needs
// several bytes for some characters (the East Asian ones) gives only what its
// single bytes are; a set iconv does not know, only ASCII.
ByteCharacters SingleByteCharacters(const std::string& codeset);

}  // namespace ra

#pragma once
// Small helpers shared by the screens' key handling.
#include <cstdint>
#include <string>
#include <string_view>

namespace ra {

// Upper-cases the letters a to z only: bytes above 127 are left as they are.
constexpr uint8_t UpperCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

// The number right-aligned in a field, with a comma between thousands and
// hundreds when `grouped` ("#,###" is Picture(n, 5, true), "###" is Picture(n, 3, false)).
// A number too wide for the field is written whole.
std::string Picture(long long n, int width, bool grouped);

// Removes trailing blanks (character 32 only).
std::string RightTrim(std::string text);

// Plain decimal with one leading blank for non-negative numbers, as BASIC's
// PRINT of a number gives it ("500" gives " 500", 2.5 gives " 2.5").
std::string BasicNumber(double value);

}  // namespace ra

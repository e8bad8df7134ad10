#pragma once
// UTF-8 as the terminal host reads and writes it: which byte sequences are
// well formed (the table of the Unicode standard), their code points, and
// the bytes of a code point.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ra::utf8 {

// The lead bytes of the well-formed sequences, each with the range its second
// byte must lie in; every later byte is a continuation byte. What the ranges
// leave out are the overlong forms, the surrogates and code points past U+10FFFF.
struct LeadBytes {
  uint8_t first, last;
  std::size_t length;
  uint8_t secondFirst, secondLast;
};
// clang-format off
inline constexpr LeadBytes kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};
// clang-format on
inline constexpr uint8_t kContinuationFirst = 0x80, kContinuationLast = 0xBF;
inline constexpr int kContinuationBits = 6;  // a continuation byte's share of the code point
inline constexpr uint8_t kContinuationMask = 0x3F;
// The lead byte's share of the code point, by the sequence's length.
inline constexpr std::array<uint8_t, 5> kLeadMask = {0, 0x7F, 0x1F, 0x0F, 0x07};

// The lead byte's row of kLeads; nullptr for a byte that opens no sequence
// (ASCII, a continuation byte, C0, C1, F5 to FF).
constexpr const LeadBytes* LeadOf(uint8_t b) {
  for (const LeadBytes& lead : kLeads)
    if (b >= lead.first && b <= lead.last) return &lead;
  return nullptr;
}
// The length of the sequence a lead byte opens; 0 for a byte that opens none.
constexpr std::size_t SequenceLength(uint8_t lead) {
  const LeadBytes* row = LeadOf(lead);
  return row ? row->length : 0;
}
// Whether `b` may stand at place `i` (from 1) of the sequence `lead` opens.
constexpr bool ValidAt(uint8_t lead, std::size_t i, uint8_t b) {
  const LeadBytes* row = LeadOf(lead);
  if (row == nullptr || i == 0 || i >= row->length) return false;
  if (i == 1) return b >= row->secondFirst && b <= row->secondLast;
  return b >= kContinuationFirst && b <= kContinuationLast;
}

// The code point of a well-formed sequence, given whole.
constexpr char32_t CodePoint(std::string_view sequence) {
  char32_t cp = static_cast<uint8_t>(sequence[0]) & kLeadMask[sequence.size()];
  for (std::size_t i = 1; i < sequence.size(); ++i)
    cp = (cp << kContinuationBits) | (static_cast<uint8_t>(sequence[i]) & kContinuationMask);
  return cp;
}

// The length of the well-formed sequence at the start of `bytes`; 0 when
// there is none there (or it is cut off).
constexpr std::size_t WellFormedAt(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<uint8_t>(bytes[0]);
  const std::size_t n = SequenceLength(lead);
  if (n == 0 || bytes.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if (!ValidAt(lead, i, static_cast<uint8_t>(bytes[i]))) return 0;
  return n;
}

// Appends the encoding of a code point (up to U+10FFFF).
inline void Append(std::string& out, char32_t cp) {
  // The code points each length holds, and the bits that mark its lead byte.
  struct Form {
    char32_t below;
    uint8_t leadBits;
  };
  constexpr Form kForms[] = {{0x80, 0x00}, {0x800, 0xC0}, {0x10000, 0xE0}, {0x110000, 0xF0}};
  std::size_t n = 1;
  while (n < std::size(kForms) && cp >= kForms[n - 1].below) ++n;
  const int rest = kContinuationBits * static_cast<int>(n - 1);
  out += static_cast<char>(kForms[n - 1].leadBits | ((cp >> rest) & kLeadMask[n]));
  for (int shift = rest - kContinuationBits; shift >= 0; shift -= kContinuationBits)
    out += static_cast<char>(kContinuationFirst | ((cp >> shift) & kContinuationMask));
}

}  // namespace ra::utf8

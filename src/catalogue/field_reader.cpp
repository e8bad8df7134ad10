#include "catalogue/field_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The structure of the buffer is marked 32 or 64 bytes at a time where the
// processor can, whatever the build targets.
#define RA_FIELD_READER_AVX2 1
#include <immintrin.h>
#endif

#include "platform/stop.h"

namespace ra {

namespace {
constexpr uint8_t kCtrlZ = FieldReader::kCtrlZ;

#if !defined(__SSE2__)
// Bytes that end the plain copy of an unquoted field: its terminators and the
// bytes it drops.
struct UnquotedStops {
  bool stop[256] = {};
  constexpr UnquotedStops() {
    for (uint8_t b : {uint8_t{','}, uint8_t{'\r'}, kCtrlZ, uint8_t{'\t'}, uint8_t{'\n'}}) stop[b] = true;
  }
};
constexpr UnquotedStops kUnquoted;
#endif

// The first byte in [p, end) that ends a plain copy, or end. Bytes up to
// end + kPadding may be looked at.
inline const uint8_t* FindUnquotedStop(const uint8_t* p, const uint8_t* end) {
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                tab = _mm_set1_epi8('\t'), ctrlZ = _mm_set1_epi8(static_cast<char>(kCtrlZ));
  for (; p < end; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, cr)),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, tab)), _mm_cmpeq_epi8(v, ctrlZ)));
    if (const int mask = _mm_movemask_epi8(hit)) return std::min(p + __builtin_ctz(mask), end);
  }
  return end;
#else
  while (p < end && !kUnquoted.stop[*p]) ++p;
  return p;
#endif
}

inline std::string_view View(const uint8_t* from, const uint8_t* to) {
  return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
}

inline const uint8_t* FindByte(const uint8_t* p, const uint8_t* end, uint8_t byte) {
  const void* hit = std::memchr(p, byte, static_cast<std::size_t>(end - p));
  return hit ? static_cast<const uint8_t*>(hit) : end;
}

inline void Append(std::string& out, const uint8_t* from, const uint8_t* to) {
  out.append(reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from));
}
}  // namespace

std::size_t MemorySource::ReadSome(uint8_t* dst, std::size_t n) {
  std::size_t take = std::min(n, bytes_.size() - pos_);
  std::memcpy(dst, bytes_.data() + pos_, take);
  pos_ += take;
  return take;
}

FieldReader::FieldReader(Machine& m, const std::string& name) : FieldReader(std::make_unique<InputFile>(m, name)) {}

void FieldReader::BufferDeleter::operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t{64}); }

FieldReader::FieldReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)),
      buf_(static_cast<uint8_t*>(::operator new[](kBufferSize + kPadding, std::align_val_t{64}))),
      blocks_(std::make_unique<Block[]>(kBufferSize / 64 + 1)) {
  std::memset(buf_.get(), 0, kPadding);
  MarkBlocks();
}

// The bits of bytes [0, end_) of the buffer, and a quote bit at end_ itself
// so that a search for the next quote always stops. The padding past end_
// is zero and so gives no bits.
void FieldReader::MarkBlocks() {
  MarkBytes(buf_.get(), blocks_.get(), end_ / 64 + 1, sift_);
  blocks_[end_ / 64].quote |= uint64_t{1} << (end_ % 64);
  quotesFrom_ = kNoQuotes;
  ++marked_;
}

namespace {

#if defined(__SSE2__)
// The bytes of 64 at p equal to `byte`, as bits.
inline uint64_t Equal64(const uint8_t* p, __m128i byte) {
  uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    bits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, byte)))) << (16 * i);
  }
  return bits;
}
#else
inline uint64_t Equal64(const uint8_t* p, char byte) {
  uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) bits |= static_cast<uint64_t>(p[i] == static_cast<uint8_t>(byte)) << i;
  return bits;
}
#endif

template <typename Block, typename Sift>
void MarkBytesPlain(const uint8_t* data, Block* blocks, std::size_t count, const Sift& sift) {
#if defined(__SSE2__)
  const auto byte = [](char c) { return _mm_set1_epi8(c); };
#else
  const auto byte = [](char c) { return c; };
#endif
  const auto quote = byte('"'), comma = byte(','), cr = byte('\r'), lf = byte('\n'), tab = byte('\t'),
             ctrlZ = byte(static_cast<char>(kCtrlZ));
  const auto head = byte(sift.head), middle = byte(sift.middle), tail = byte(sift.tail);
  for (std::size_t b = 0; b < count; ++b) {
    const uint8_t* p = data + 64 * b;
    blocks[b] = {Equal64(p, quote),
                 Equal64(p, comma),
                 Equal64(p, cr),
                 Equal64(p, lf),
                 Equal64(p, tab) | Equal64(p, ctrlZ),
                 sift.on ? Equal64(p, head) & Equal64(p + sift.middleAt, middle) & Equal64(p + sift.tailAt, tail) : 0};
  }
}

#if defined(RA_FIELD_READER_AVX2)
__attribute__((target("avx2"))) inline uint64_t Equal64Avx2(const uint8_t* p, __m256i byte) {
  const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, byte))) |
         static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, byte)))) << 32;
}

template <typename Block, typename Sift>
__attribute__((target("avx2"))) void MarkBytesAvx2(const uint8_t* data, Block* blocks, std::size_t count,
                                                   const Sift& sift) {
  const __m256i quote = _mm256_set1_epi8('"'), comma = _mm256_set1_epi8(','), cr = _mm256_set1_epi8('\r'),
                lf = _mm256_set1_epi8('\n'), tab = _mm256_set1_epi8('\t'),
                ctrlZ = _mm256_set1_epi8(static_cast<char>(kCtrlZ));
  const __m256i head = _mm256_set1_epi8(sift.head), middle = _mm256_set1_epi8(sift.middle),
                tail = _mm256_set1_epi8(sift.tail);
  for (std::size_t b = 0; b < count; ++b) {
    const uint8_t* p = data + 64 * b;
    const __m256i lo = _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i hi = _mm256_load_si256(reinterpret_cast<const __m256i*>(p + 32));
    constexpr int kByteMasks = 5;  // quote, comma, CR, LF, and tab or Ctrl-Z
    uint64_t mask[kByteMasks];
    const __m256i bytes[4] = {quote, comma, cr, lf};
    for (int k = 0; k < 4; ++k) {
      mask[k] = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, bytes[k]))) |
                static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, bytes[k]))))
                    << 32;
    }
    const __m256i oddLo = _mm256_or_si256(_mm256_cmpeq_epi8(lo, tab), _mm256_cmpeq_epi8(lo, ctrlZ));
    const __m256i oddHi = _mm256_or_si256(_mm256_cmpeq_epi8(hi, tab), _mm256_cmpeq_epi8(hi, ctrlZ));
    mask[4] = static_cast<uint32_t>(_mm256_movemask_epi8(oddLo)) |
              static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(oddHi))) << 32;
    const uint64_t sifted =
        sift.on ? Equal64Avx2(p, head) & Equal64Avx2(p + sift.middleAt, middle) & Equal64Avx2(p + sift.tailAt, tail)
                : 0;
    blocks[b] = {mask[0], mask[1], mask[2], mask[3], mask[4], sifted};
  }
}

// The compares give the bits themselves: a third of the work of the above.
template <typename Block, typename Sift>
__attribute__((target("avx512bw"))) void MarkBytesAvx512(const uint8_t* data, Block* blocks, std::size_t count,
                                                         const Sift& sift) {
  const __m512i quote = _mm512_set1_epi8('"'), comma = _mm512_set1_epi8(','), cr = _mm512_set1_epi8('\r'),
                lf = _mm512_set1_epi8('\n'), tab = _mm512_set1_epi8('\t'),
                ctrlZ = _mm512_set1_epi8(static_cast<char>(kCtrlZ));
  const __m512i head = _mm512_set1_epi8(sift.head), middle = _mm512_set1_epi8(sift.middle),
                tail = _mm512_set1_epi8(sift.tail);
  for (std::size_t b = 0; b < count; ++b) {
    const uint8_t* p = data + 64 * b;
    const __m512i v = _mm512_load_si512(p);
    uint64_t sifted = 0;
    if (sift.on) {
      const __mmask64 first = _mm512_cmpeq_epi8_mask(v, head);
      const __mmask64 second = _mm512_mask_cmpeq_epi8_mask(first, _mm512_loadu_si512(p + sift.middleAt), middle);
      sifted = _mm512_mask_cmpeq_epi8_mask(second, _mm512_loadu_si512(p + sift.tailAt), tail);
    }
    blocks[b] = {_mm512_cmpeq_epi8_mask(v, quote),
                 _mm512_cmpeq_epi8_mask(v, comma),
                 _mm512_cmpeq_epi8_mask(v, cr),
                 _mm512_cmpeq_epi8_mask(v, lf),
                 _mm512_cmpeq_epi8_mask(v, tab) | _mm512_cmpeq_epi8_mask(v, ctrlZ),
                 sifted};
  }
}
#endif

}  // namespace

void FieldReader::MarkBytes(const uint8_t* data, Block* blocks, std::size_t count, const Sift& sift) {
#if defined(RA_FIELD_READER_AVX2)
  static const bool avx512 = __builtin_cpu_supports("avx512bw");
  if (avx512) return MarkBytesAvx512(data, blocks, count, sift);
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return MarkBytesAvx2(data, blocks, count, sift);
#endif
  MarkBytesPlain(data, blocks, count, sift);
}

// Whether the byte at `at` (at most end_) is one of the mask's bytes.
inline bool FieldReader::Is(uint64_t Block::*mask, std::size_t at) const {
  return (blocks_[at / 64].*mask >> (at % 64)) & 1;
}

// The first double quote at or after `at` (at most end_), or end_.
inline std::size_t FieldReader::NextQuote(std::size_t at) const {
  std::size_t b = at / 64;
  uint64_t mask = blocks_[b].quote & (~uint64_t{0} << (at % 64));
  while (mask == 0) mask = blocks_[++b].quote;
  return 64 * b + static_cast<std::size_t>(std::countr_zero(mask));
}

void FieldReader::Close() {
  source_.reset();
  consumed_ += pos_;
  pos_ = end_ = 0;
  eof_ = true;
  std::memset(buf_.get(), 0, kPadding);
  MarkBlocks();
}

bool FieldReader::Fill() {
  if (pos_ < end_) return true;
  if (eof_ || !source_) return false;
  consumed_ += end_;
  pos_ = end_ = 0;
  std::size_t got = source_->ReadSome(buf_.get(), kBufferSize);
  std::memset(buf_.get() + got, 0, kPadding);
  end_ = got;
  MarkBlocks();
  if (got == 0) {
    eof_ = true;
    return false;
  }
  return true;
}

void FieldReader::CompactNow() {
  if (!source_) return;
  const std::size_t left = end_ - pos_;
  std::memmove(buf_.get(), buf_.get() + pos_, left);
  consumed_ += pos_;
  pos_ = 0;
  end_ = left;
  while (end_ < kBufferSize) {
    const std::size_t got = source_->ReadSome(buf_.get() + end_, kBufferSize - end_);
    if (got == 0) {
      eof_ = true;
      break;
    }
    end_ += got;
  }
  std::memset(buf_.get() + end_, 0, kPadding);
  MarkBlocks();
}

// The usual case: the fields and what ends each of them lie in the buffer,
// and no byte has to be dropped from them. Nothing is consumed unless every
// field is read; false leaves the work to ReadField's slow path, which
// crosses buffer refills and copies.
bool FieldReader::ParseInBuffer(std::string_view* fields, std::size_t count) {
  const uint8_t* const data = buf_.get();
  const std::size_t end = end_;
  std::size_t at = pos_;
  for (std::size_t i = 0; i < count; ++i)
    if (!FieldInBuffer(data, end, at, fields[i])) return false;
  pos_ = at;
  return true;
}

[[gnu::always_inline]] inline bool FieldReader::FieldInBuffer(const uint8_t* data, std::size_t end, std::size_t& at,
                                                              std::string_view& field) const {
  if (at >= end) return false;
  if (!Is(&Block::quote, at)) {
    while (at < end && data[at] == ' ') ++at;
    if (at == end || data[at] == kCtrlZ) return false;
    if (data[at] != '"') return UnquotedInBuffer(data, end, at, field);
  }
  return QuotedInBuffer(data, end, at, field);
}

[[gnu::always_inline]] inline bool FieldReader::UnquotedInBuffer(const uint8_t* data, std::size_t end, std::size_t& at,
                                                                 std::string_view& field) {
  const uint8_t* stop = FindUnquotedStop(data + at, data + end);
  if (stop == data + end || *stop == '\t' || *stop == '\n') return false;
  field = View(data + at, stop);
  at = static_cast<std::size_t>(stop - data);
  if (*stop == ',') {
    ++at;
  } else if (*stop == '\r') {
    if (++at == end) return false;  // whether an LF follows is in the next read
    if (data[at] == '\n') ++at;
  }  // a Ctrl-Z is left for the next read to find
  return true;
}

[[gnu::always_inline]] inline bool FieldReader::QuotedInBuffer(const uint8_t* data, std::size_t end, std::size_t& at,
                                                               std::string_view& field) const {
  const std::size_t close = NextQuote(at + 1);
  if (close >= end) return false;
  field = View(data + at + 1, data + close);
  at = close + 1;
  if (at >= end) return false;
  if (Is(&Block::comma, at)) {  // the usual ends first, from the bits alone
    ++at;
    return true;
  }
  if (!Is(&Block::cr, at)) {
    while (at < end && (data[at] == ' ' || data[at] == '\t' || data[at] == '\n')) ++at;
    if (at >= end) return false;
  }
  if (data[at] == ',') {
    ++at;
  } else if (data[at] == '\r') {
    if (++at >= end) return false;
    if (data[at] == '\n') ++at;
  }  // any other byte starts the next field
  return true;
}

// The shape of nearly every record the tape program writes: its fields
// quoted, one comma between them, CR LF after the last. Found from the bits
// alone; any other shape is left to ParseInBuffer.
bool FieldReader::ParseQuotedRecord(std::string_view* fields, std::size_t count) {
  const uint8_t* const data = buf_.get();
  const Block* const blocks = blocks_.get();
  const std::size_t end = end_;  // a local: the fields written could alias the members
  if (pos_ >= end) return false;
  if (quotesFrom_ != pos_) {  // someone else has read since: take up the quotes from pos_
    quoteWord_ = pos_ / 64;
    quoteBits_ = blocks[quoteWord_].quote & (~uint64_t{0} << (pos_ % 64));
    quotesFrom_ = pos_;
  }
  // The quotes are taken in order from the bits, so no step waits on the
  // one before it; the sentinel at end_ ends every search.
  std::size_t word = quoteWord_;
  uint64_t bits = quoteBits_;
  const auto takeQuote = [&] {
    while (bits == 0) bits = blocks[++word].quote;
    const std::size_t at = 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
    bits &= bits - 1;
    return at;
  };
  const auto is = [&](uint64_t Block::*mask, std::size_t at) { return (blocks[at / 64].*mask >> (at % 64)) & 1; };
  std::size_t at = pos_;  // below end, and so is every field start after a comma
  for (std::size_t i = 0;; ++i) {
    // A field that does not open with a quote ends the walk before it looks
    // for quotes further on: a catalogue without quotes must cost nothing
    // here. A false return keeps nothing of the walk.
    if (!is(&Block::quote, at)) return false;
    takeQuote();                            // the one at `at`: no quote lies between it and the last one taken
    const std::size_t close = takeQuote();  // the sentinel at the latest
    if (close + 2 >= end) return false;
    fields[i] = View(data + at + 1, data + close);
    if (i + 1 == count) {
      if (!is(&Block::cr, close + 1) || data[close + 2] != '\n') return false;
      pos_ = quotesFrom_ = close + 3;
      quoteWord_ = word;
      quoteBits_ = bits;
      return true;
    }
    if (!is(&Block::comma, close + 1)) return false;
    at = close + 2;
  }
}

void FieldReader::ReadFields(std::string_view* fields, std::size_t count) {
  Compact();
  if (count > 0 && ParseQuotedRecord(fields, count)) return;
  if (ParseInBuffer(fields, count)) return;
  if (scratch_.size() < count) scratch_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    ReadField(scratch_[i]);
    fields[i] = scratch_[i];
  }
}

void FieldReader::ReadField(std::string& out) {
  Compact();
  std::string_view field;
  if (ParseInBuffer(&field, 1)) {
    out.assign(field);
    return;
  }
  out.clear();
  int c;
  while ((c = Peek()) == ' ') ++pos_;
  if (c < 0 || c == kCtrlZ) throw Stop(kErrReadPastEnd);
  if (c == '"') {
    ++pos_;
    ReadQuotedField(out);
  } else {
    ReadUnquotedField(out);
  }
}

void FieldReader::ReadQuotedField(std::string& out) {
  for (;;) {              // everything up to the closing quote, commas and line ends included
    if (!Fill()) return;  // the end of the file ends the field
    const uint8_t* start = buf_.get() + pos_;
    const uint8_t* end = buf_.get() + end_;
    const uint8_t* close = FindByte(start, end, '"');
    Append(out, start, close);
    pos_ = end_ - static_cast<std::size_t>(end - close);
    if (close < end) {
      ++pos_;
      break;
    }
  }
  int c;
  while ((c = Peek()) == ' ' || c == '\t' || c == '\n') ++pos_;
  if (c == ',') {
    ++pos_;
  } else if (c == '\r') {
    ++pos_;
    if (Peek() == '\n') ++pos_;
  }
}

void FieldReader::ReadUnquotedField(std::string& out) {
  for (;;) {
    if (!Fill()) return;  // the end of the file ends the field
    const uint8_t* data = buf_.get();
    const uint8_t* stop = FindUnquotedStop(data + pos_, data + end_);
    Append(out, data + pos_, stop);
    pos_ = static_cast<std::size_t>(stop - data);
    if (pos_ == end_) continue;
    const uint8_t b = *stop;
    if (b == kCtrlZ) return;  // left for the next read to find
    ++pos_;
    if (b == '\t' || b == '\n') continue;  // dropped from the field
    if (b == '\r' && Peek() == '\n') ++pos_;
    return;
  }
}

void FieldReader::ReadLine(std::string& out) {
  out.clear();
  int c = Peek();
  if (c < 0 || c == kCtrlZ) throw Stop(kErrReadPastEnd);
  for (;;) {
    if (!Fill()) return;
    const uint8_t* start = buf_.get() + pos_;
    const uint8_t* end = buf_.get() + end_;
    const uint8_t* cr = FindByte(start, end, '\r');
    const uint8_t* z = FindByte(start, cr, kCtrlZ);
    Append(out, start, z);
    pos_ += static_cast<std::size_t>(z - start);
    if (z < cr) return;  // Ctrl-Z stays for the next read to find
    if (cr < end) {
      ++pos_;
      if (Peek() == '\n') ++pos_;
      return;
    }
  }
}

}  // namespace ra

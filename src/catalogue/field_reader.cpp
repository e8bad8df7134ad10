#include "catalogue/field_reader.h"

#include <algorithm>
#include <bit>
#include <new>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/stop.h"

namespace ra {

namespace {
constexpr uint8_t kCtrlZ = FieldReader::kCtrlZ;
constexpr std::size_t kBufferSize = 1 << 18;
// Bytes kept readable past the data, so a scan may look at a block of 64 at
// a time (the buffer starts on a 64-byte boundary).
constexpr std::size_t kPadding = 64;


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
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, cr)),
                                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, tab)),
                                                  _mm_cmpeq_epi8(v, ctrlZ)));
    if (const int mask = _mm_movemask_epi8(hit)) return std::min(p + __builtin_ctz(mask), end);
  }
  return end;
#else
  while (p < end && !kUnquoted.stop[*p]) ++p;
  return p;
#endif
}

// Bit i set when byte i of the 64 at p is a double quote.
inline uint64_t QuoteMask(const uint8_t* p) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))) << (16 * i);
  }
  return mask;
#else
  uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(p[i] == '"') << i;
  return mask;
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

FieldReader::FieldReader(Machine& m, const std::string& name)
    : FieldReader(std::make_unique<InputFile>(m, name)) {}

void FieldReader::BufferDeleter::operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t{64}); }

FieldReader::FieldReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)),
      buf_(static_cast<uint8_t*>(::operator new[](kBufferSize + kPadding, std::align_val_t{64}))) {
  std::memset(buf_.get(), 0, kPadding);
}

const uint8_t* FieldReader::FindQuote(const uint8_t* p, const uint8_t* end) {
  const uint8_t* const data = buf_.get();
  auto at = static_cast<std::size_t>(p - data);
  if (at - quoteBlock_ >= 64) {  // also when no block is held (quoteBlock_ is then far away)
    quoteBlock_ = at & ~std::size_t{63};
    quoteMask_ = QuoteMask(data + quoteBlock_);
  }
  uint64_t mask = quoteMask_ & (~uint64_t{0} << (at - quoteBlock_));
  while (mask == 0) {
    quoteBlock_ += 64;
    if (quoteBlock_ >= end_) {
      quoteBlock_ = kNoBlock;
      return end;
    }
    quoteMask_ = mask = QuoteMask(data + quoteBlock_);
  }
  const uint8_t* quote = data + quoteBlock_ + std::countr_zero(mask);
  return quote < end ? quote : end;
}

void FieldReader::Close() {
  source_.reset();
  consumed_ += pos_;
  pos_ = end_ = 0;
  eof_ = true;
  quoteBlock_ = kNoBlock;
}

bool FieldReader::Fill() {
  if (pos_ < end_) return true;
  if (eof_ || !source_) return false;
  consumed_ += end_;
  pos_ = end_ = 0;
  quoteBlock_ = kNoBlock;
  std::size_t got = source_->ReadSome(buf_.get(), kBufferSize);
  std::memset(buf_.get() + got, 0, kPadding);
  if (got == 0) {
    eof_ = true;
    return false;
  }
  end_ = got;
  return true;
}

void FieldReader::CompactNow() {
  if (!source_) return;
  const std::size_t left = end_ - pos_;
  std::memmove(buf_.get(), buf_.get() + pos_, left);
  quoteBlock_ = kNoBlock;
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
}

// The usual case: the fields and what ends each of them lie in the buffer,
// and no byte has to be dropped from them. Nothing is consumed unless every
// field is read; false leaves the work to ReadField's slow path, which
// crosses buffer refills and copies.
bool FieldReader::ParseInBuffer(std::string_view* fields, std::size_t count) {
  const uint8_t* const data = buf_.get();
  const uint8_t* const end = data + end_;
  const uint8_t* p = data + pos_;
  for (std::size_t i = 0; i < count; ++i) {
    while (p < end && *p == ' ') ++p;
    if (p == end || *p == kCtrlZ) return false;
    if (*p == '"') {
      const uint8_t* close = FindQuote(p + 1, end);
      if (close == end) return false;
      fields[i] = View(p + 1, close);
      p = close + 1;
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\n')) ++p;
      if (p == end) return false;
      if (*p == ',') {
        ++p;
      } else if (*p == '\r') {
        if (++p == end) return false;  // whether an LF follows is in the next read
        if (*p == '\n') ++p;
      }
      continue;
    }
    const uint8_t* stop = FindUnquotedStop(p, end);
    if (stop == end || *stop == '\t' || *stop == '\n') return false;
    fields[i] = View(p, stop);
    p = stop;
    if (*p == ',') {
      ++p;
    } else if (*p == '\r') {
      if (++p == end) return false;
      if (*p == '\n') ++p;
    }  // a Ctrl-Z is left for the next read to find
  }
  pos_ = static_cast<std::size_t>(p - data);
  return true;
}

void FieldReader::ReadFields(std::string_view* fields, std::size_t count) {
  Compact();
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
    for (;;) {  // everything up to the closing quote, commas and line ends included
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

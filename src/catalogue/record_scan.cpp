#include "catalogue/record_scan.h"

#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The hot loops are built a second time for the processors that have the
// instructions they want, and picked when the program runs.
#define RA_RECORD_SCAN_X86 1
#include <immintrin.h>
#endif

#include "catalogue/catalogue_record.h"

namespace ra {

namespace {

// Bit i: the parity of the bits 0 to i, so inside quotes from an opening
// quote (its own bit set) to the closing one (clear).
inline uint64_t PrefixXor(uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

struct Mapped {
  std::size_t stop;       // the first byte the model cannot vouch for, or the limit
  uint32_t terminators;   // before stop
  std::size_t lastBlock;  // the last block given terminators
};

// Blocks from byte `from` (a record's start) up to `limit`: each block's
// terminators, the commas and CRs outside quotes, and how many come before
// it. Ends at the first byte where the plain reading could read otherwise
// than "a field ends at each terminator": a tab, Ctrl-Z or lone line feed
// outside quotes, a quote that opens a field but not straight after a comma
// or line end, or one that closes a field but not straight before a comma
// or CR (blanks around quotes included: they are read, not passed over).
// What the map carries from one block to the next.
struct MapCarry {
  uint32_t count = 0;     // terminators so far
  uint64_t inside = 0;    // all ones when the block starts inside quotes
  uint64_t crCarry = 0;   // the byte before the block is a CR outside quotes
  uint64_t endCarry = 0;  // ... a comma, CR or line feed outside quotes
};

// One block: its terminators and the count before it; returns the bytes
// the model cannot vouch for (none: 0). `valid` leaves out the bytes before
// the region and past its limit; `opensHere` is the region's first byte.
template <typename Block>
[[gnu::always_inline]] inline uint64_t MapBlock(const Block* blocks, std::size_t b, uint64_t valid, uint64_t opensHere,
                                                MapCarry& carry, uint64_t* terminators, uint32_t* before) {
  const Block& k = blocks[b];
  const uint64_t quote = k.quote & valid, comma = k.comma & valid, cr = k.cr & valid, lf = k.lf & valid;
  const uint64_t in = (quote ? PrefixXor(quote) : 0) ^ carry.inside;
  carry.inside = static_cast<uint64_t>(static_cast<int64_t>(in) >> 63);
  const uint64_t out = ~in;
  const uint64_t ends = (comma | cr) & out;
  const uint64_t crOut = cr & out;
  const uint64_t afterCr = crOut << 1 | carry.crCarry;
  carry.crCarry = crOut >> 63;
  const uint64_t fieldEnds = ends | (lf & out);
  const uint64_t afterEnd = fieldEnds << 1 | carry.endCarry | opensHere;
  carry.endCarry = fieldEnds >> 63;
  const uint64_t beforeEnd = (k.comma | k.cr) >> 1 | (blocks[b + 1].comma | blocks[b + 1].cr) << 63;
  const uint64_t odd =
      valid & ((k.odd & out) | (lf & out & ~afterCr) | (quote & in & ~afterEnd) | (quote & out & ~beforeEnd));
  before[b] = carry.count;
  terminators[b] = odd ? ends & ((uint64_t{1} << std::countr_zero(odd)) - 1) : ends;
  carry.count += static_cast<uint32_t>(std::popcount(terminators[b]));
  return odd;
}

// Blocks from byte `from` (a record's start) up to `limit`: each block's
// terminators, the commas and CRs outside quotes, and how many come before
// it. Ends at the first byte where the plain reading could read otherwise
// than "a field ends at each terminator": a tab, Ctrl-Z or lone line feed
// outside quotes, a quote that opens a field but not straight after a comma
// or line end, or one that closes a field but not straight before a comma
// or CR (blanks around quotes included: they are read, not passed over).
template <typename Block>
[[gnu::always_inline]] inline Mapped MapBlocksBody(const Block* blocks, std::size_t from, std::size_t limit,
                                                   uint64_t* terminators, uint32_t* before) {
  const std::size_t first = from / 64, last = (limit - 1) / 64;
  const uint64_t lastValid = limit % 64 ? (uint64_t{1} << (limit % 64)) - 1 : ~uint64_t{0};
  MapCarry carry;
  uint64_t firstValid = ~uint64_t{0} << (from % 64);
  if (first == last) firstValid &= lastValid;
  const auto stop = [&](std::size_t b, uint64_t odd) {
    return Mapped{64 * b + static_cast<std::size_t>(std::countr_zero(odd)), carry.count, b};
  };
  if (const uint64_t odd =
          MapBlock(blocks, first, firstValid, uint64_t{1} << (from % 64), carry, terminators, before)) {
    return stop(first, odd);
  }
  if (first == last) return {limit, carry.count, last};
  // The blocks between hold nothing outside the region: no masks to apply.
  for (std::size_t b = first + 1; b < last; ++b) {
    if (const uint64_t odd = MapBlock(blocks, b, ~uint64_t{0}, 0, carry, terminators, before)) return stop(b, odd);
  }
  if (const uint64_t odd = MapBlock(blocks, last, lastValid, 0, carry, terminators, before)) return stop(last, odd);
  return {limit, carry.count, last};
}

template <typename Block>
Mapped MapBlocksPlain(const Block* blocks, std::size_t from, std::size_t limit, uint64_t* terminators,
                      uint32_t* before) {
  return MapBlocksBody(blocks, from, limit, terminators, before);
}

#if defined(RA_RECORD_SCAN_X86)
template <typename Block>
__attribute__((target("popcnt"))) Mapped MapBlocksPopcnt(const Block* blocks, std::size_t from, std::size_t limit,
                                                         uint64_t* terminators, uint32_t* before) {
  return MapBlocksBody(blocks, from, limit, terminators, before);
}
#endif

template <typename Block>
Mapped MapBlocks(const Block* blocks, std::size_t from, std::size_t limit, uint64_t* terminators, uint32_t* before) {
#if defined(RA_RECORD_SCAN_X86)
  static const bool popcnt = __builtin_cpu_supports("popcnt");
  if (popcnt) return MapBlocksPopcnt(blocks, from, limit, terminators, before);
#endif
  return MapBlocksPlain(blocks, from, limit, terminators, before);
}

// The first place in [from, to) where text (not empty) lies whole before
// `to`, or `to`. The bytes up to to + 64 may be looked at. Places are
// sifted by three of the text's bytes (its first, middle and last), a
// vector of places at once, so that few are compared whole.
std::size_t FindTextPlain(const uint8_t* data, std::size_t from, std::size_t to, std::string_view text) {
  const std::size_t n = text.size(), mid = n / 2;
  if (to - from < n) return to;
  const std::size_t lastStart = to - n;
#if defined(__SSE2__)
  const __m128i h = _mm_set1_epi8(text.front()), m = _mm_set1_epi8(text[mid]), t = _mm_set1_epi8(text.back());
  for (std::size_t p = from; p <= lastStart; p += 16) {
    const auto at = [&](std::size_t offset) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p + offset)); };
    const __m128i eq = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(at(0), h), _mm_cmpeq_epi8(at(mid), m)),
                                     _mm_cmpeq_epi8(at(n - 1), t));
    uint32_t mask = static_cast<uint32_t>(_mm_movemask_epi8(eq));
    if (lastStart - p < 15) mask &= (uint32_t{2} << (lastStart - p)) - 1;
    for (; mask; mask &= mask - 1) {
      const std::size_t place = p + static_cast<std::size_t>(std::countr_zero(mask));
      if (std::memcmp(data + place, text.data(), n) == 0) return place;
    }
  }
#else
  for (std::size_t p = from; p <= lastStart; ++p) {
    if (data[p] == static_cast<uint8_t>(text.front()) && std::memcmp(data + p, text.data(), n) == 0) return p;
  }
#endif
  return to;
}

#if defined(RA_RECORD_SCAN_X86)
__attribute__((target("avx2"))) std::size_t FindTextAvx2(const uint8_t* data, std::size_t from, std::size_t to,
                                                         std::string_view text) {
  const std::size_t n = text.size(), mid = n / 2;
  if (to - from < n) return to;
  const std::size_t lastStart = to - n;
  const __m256i h = _mm256_set1_epi8(text.front()), m = _mm256_set1_epi8(text[mid]), t = _mm256_set1_epi8(text.back());
  for (std::size_t p = from; p <= lastStart; p += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + mid));
    const __m256i z = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + n - 1));
    const __m256i eq =
        _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(a, h), _mm256_cmpeq_epi8(b, m)), _mm256_cmpeq_epi8(z, t));
    uint32_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(eq));
    if (lastStart - p < 31) mask &= (uint32_t{2} << (lastStart - p)) - 1;
    for (; mask; mask &= mask - 1) {
      const std::size_t place = p + static_cast<std::size_t>(std::countr_zero(mask));
      if (std::memcmp(data + place, text.data(), n) == 0) return place;
    }
  }
  return to;
}

__attribute__((target("avx512bw"))) std::size_t FindTextAvx512(const uint8_t* data, std::size_t from, std::size_t to,
                                                               std::string_view text) {
  const std::size_t n = text.size(), mid = n / 2;
  if (to - from < n) return to;
  const std::size_t lastStart = to - n;
  const __m512i h = _mm512_set1_epi8(text.front()), m = _mm512_set1_epi8(text[mid]), t = _mm512_set1_epi8(text.back());
  for (std::size_t p = from; p <= lastStart; p += 64) {
    const __mmask64 head = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(data + p), h);
    const __mmask64 middle = _mm512_mask_cmpeq_epi8_mask(head, _mm512_loadu_si512(data + p + mid), m);
    uint64_t mask = _mm512_mask_cmpeq_epi8_mask(middle, _mm512_loadu_si512(data + p + n - 1), t);
    if (lastStart - p < 63) mask &= (uint64_t{2} << (lastStart - p)) - 1;
    for (; mask; mask &= mask - 1) {
      const std::size_t place = p + static_cast<std::size_t>(std::countr_zero(mask));
      if (std::memcmp(data + place, text.data(), n) == 0) return place;
    }
  }
  return to;
}
#endif

std::size_t FindText(const uint8_t* data, std::size_t from, std::size_t to, std::string_view text) {
#if defined(RA_RECORD_SCAN_X86)
  static const bool avx512 = __builtin_cpu_supports("avx512bw");
  if (avx512) return FindTextAvx512(data, from, to, text);
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return FindTextAvx2(data, from, to, text);
#endif
  return FindTextPlain(data, from, to, text);
}

// The bytes a field's text can follow (a terminator, its line feed, an
// opening quote, a skipped blank) and precede (a terminator, a closing quote).
inline bool CanOpenField(uint8_t b) { return b == ',' || b == '"' || b == ' ' || b == '\r' || b == '\n'; }
inline bool CanCloseField(uint8_t b) { return b == ',' || b == '"' || b == '\r'; }

}  // namespace

RecordScan::RecordScan(FieldReader& reader, ScanPath& path, FieldLiteral literal, int field)
    : reader_(reader),
      path_(path),
      literal_(std::move(literal)),
      field_(field),
      terminators_(std::make_unique<uint64_t[]>(kBlocks + 1)),
      before_(std::make_unique<uint32_t[]>(kBlocks + 2)) {}

RecordScan::~RecordScan() = default;

bool RecordScan::NextRecord(std::string_view (&record)[kFields]) {
  if (reader_.AtEndOfFile()) return false;
  reader_.ReadFields(record, kFields);
  return true;
}

bool RecordScan::NextCandidate(std::string_view (&record)[kFields]) {
  if (literal_.text.empty()) return NextRecord(record);  // any record may be wanted
  for (;;) {
    if (reader_.AtEndOfFile()) return false;
    reader_.Compact();  // as a record read does first, so the file is read at the same moments
    if (!RegionAt(reader_.pos_)) {
      reader_.ReadFields(record, kFields);
      return true;
    }
    const uint32_t found = FindCandidate();
    std::size_t near = (found == records_ ? regionEnd_ : found_) / 64;
    PassOver(next_, found, near);
    next_ = found;
    if (found == records_) {
      reader_.pos_ = nextPos_ = regionEnd_;
      continue;
    }
    for (int f = 0; f < kFields; ++f) {
      const Span span = Field(found, f, near);
      record[f] = View(span);
      near = span.to / 64;
    }
    ++next_;
    reader_.pos_ = nextPos_ = RecordStart(next_, near);
    return true;
  }
}

bool RecordScan::RegionAt(std::size_t pos) {
  if (haveRegion_ && mapped_ == reader_.marked_) {
    if (pos == nextPos_ && next_ < records_) return true;
    if (pos >= regionEnd_ && pos <= plainTo_) return false;
    if (pos > from_ && pos < regionEnd_) {  // moved on by records read one by one
      const uint32_t k = TerminatorsBefore(pos);
      if (k % kFields == 0 && RecordStart(k / kFields, pos / 64) == pos) {
        next_ = k / kFields;
        nextPos_ = pos;
        return true;
      }
    }
  }
  return Map(pos);
}

bool RecordScan::Map(std::size_t pos) {
  haveRegion_ = true;
  mapped_ = reader_.marked_;
  from_ = regionEnd_ = plainTo_ = nextPos_ = pos;
  records_ = next_ = 0;
  // Whether a line feed follows a CR must be in the buffer to be seen.
  const std::size_t end = reader_.end_;
  const std::size_t limit = reader_.eof_ ? end : (end > 0 ? end - 1 : 0);
  if (pos >= limit) return false;
  const Mapped mapped = MapBlocks(reader_.blocks_.get(), pos, limit, terminators_.get(), before_.get());
  firstBlock_ = pos / 64;
  lastBlock_ = mapped.lastBlock;
  before_[lastBlock_ + 1] = mapped.terminators;
  terminators_[lastBlock_ + 1] = 0;
  plainTo_ = mapped.stop;
  uint32_t records = mapped.terminators / kFields;
  // A record that starts where a record read would first move the buffer's
  // rest to its front and read more is left to that read.
  if (!reader_.eof_) {
    if (end < FieldReader::kRecordWindow) return false;
    const std::size_t window = end - FieldReader::kRecordWindow;
    if (window < pos) return false;
    if (window < mapped.stop) {
      records = std::min(records, TerminatorsBefore(window) / kFields + 1);
      if (records > 0 && RecordStart(records - 1, window / 64) > window) --records;
    }
  }
  records_ = records;
  regionEnd_ = RecordStart(records_, mapped.stop / 64);
  return records_ > 0;
}

uint32_t RecordScan::TerminatorsBefore(std::size_t pos) const {
  const std::size_t b = pos / 64;
  const uint64_t below = (uint64_t{1} << (pos % 64)) - 1;
  return before_[b] + static_cast<uint32_t>(std::popcount(terminators_[b] & below));
}

std::size_t RecordScan::Terminator(uint32_t k, std::size_t near) const {
  std::size_t b = std::min(std::max(near, firstBlock_), lastBlock_);
  while (before_[b] > k) --b;
  while (before_[b + 1] <= k) ++b;
  uint64_t bits = terminators_[b];
  for (uint32_t skip = k - before_[b]; skip > 0; --skip) bits &= bits - 1;
  return 64 * b + static_cast<std::size_t>(std::countr_zero(bits));
}

// A CR's line feed belongs to it: the next field starts after both.
std::size_t RecordScan::FieldStartAfter(std::size_t terminator) const {
  const uint8_t* data = reader_.buf_.get();
  return terminator + 1 + (data[terminator] == '\r' && data[terminator + 1] == '\n');
}

std::size_t RecordScan::RecordStart(uint32_t record, std::size_t near) const {
  return record == 0 ? from_ : FieldStartAfter(Terminator(kFields * record - 1, near));
}

// A field's text: between its quotes, or without its leading blanks (the
// region has no other shapes).
RecordScan::Span RecordScan::Field(uint32_t record, int field, std::size_t near) const {
  const uint32_t k = kFields * record + static_cast<uint32_t>(field);
  std::size_t start = k == 0 ? from_ : FieldStartAfter(Terminator(k - 1, near));
  const std::size_t end = Terminator(k, start / 64);
  const uint8_t* data = reader_.buf_.get();
  if (data[start] == '"') return {start + 1, end - 1};
  while (data[start] == ' ') ++start;
  return {start, end};
}

std::string_view RecordScan::View(Span span) const {
  return {reinterpret_cast<const char*>(reader_.buf_.get()) + span.from, span.to - span.from};
}

uint32_t RecordScan::FindCandidate() {
  const uint8_t* data = reader_.buf_.get();
  const std::string_view text = literal_.text;
  for (std::size_t at = nextPos_;;) {
    const std::size_t p = FindText(data, at, regionEnd_, text);
    if (p == regionEnd_) return records_;
    at = p + 1;
    // Cheap tests first: the bytes around a field's text.
    if (literal_.atStart && p > from_ && !CanOpenField(data[p - 1])) continue;
    if (literal_.atEnd && !CanCloseField(data[p + text.size()])) continue;
    const uint32_t k = TerminatorsBefore(p);
    if (static_cast<int>(k % kFields) != field_) continue;
    const uint32_t record = k / kFields;
    const Span span = Field(record, field_, p / 64);
    if (p < span.from || p + text.size() > span.to) continue;
    if (literal_.atStart && p != span.from) continue;
    if (literal_.atEnd && p + text.size() != span.to) continue;
    found_ = p;
    return record;
  }
}

void RecordScan::PassOver(uint32_t from, uint32_t to, std::size_t near) {
  passedOver_ += to - from;
  const uint8_t* data = reader_.buf_.get();
  for (uint32_t record = to; record-- > from;) {
    const Span path = Field(record, 1, near);
    if (path.to - path.from != 1 || data[path.from] != static_cast<uint8_t>(kDittoMark)) {
      path_.Resolve(View(path));
      return;
    }
    near = path.from / 64;
  }
}

}  // namespace ra

#include "catalogue/record_scan.h"

#include <algorithm>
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

#if defined(RA_RECORD_SCAN_X86)
// The same by one carry-less multiplication by all ones.
__attribute__((target("pclmul"))) inline uint64_t PrefixXorClmul(uint64_t x) {
  return static_cast<uint64_t>(
      _mm_cvtsi128_si64(_mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<int64_t>(x)), _mm_set1_epi8(-1), 0)));
}
#endif
using PrefixXorFn = uint64_t (*)(uint64_t);

struct Mapped {
  std::size_t stop;       // the first byte the model cannot vouch for, or the limit
  uint32_t terminators;   // before stop
  std::size_t lastBlock;  // the last block given terminators
  uint32_t sifted;        // blocks with places the reader's sift let through
};

// Where the map puts what it finds.
struct MapOut {
  uint64_t* terminators;  // for each block: the commas and CRs outside quotes
  uint32_t* before;       // for each block: how many terminators the region has before it
  uint32_t* sifted;       // the blocks with places the sift let through, in order
};

// The top bit of a block's 64: what carries into the next block.
constexpr int kTopBit = 63;

// What the map carries from one block to the next.
struct MapCarry {
  uint32_t count = 0;     // terminators so far
  uint64_t inside = 0;    // all ones when the block starts inside quotes
  uint64_t crCarry = 0;   // the byte before the block is a CR outside quotes
  uint64_t endCarry = 0;  // ... a comma, CR or line feed outside quotes
  uint32_t sifted = 0;    // blocks listed in MapOut::sifted
};

// One block: its terminators and the count before it; returns the bytes
// the model cannot vouch for (none: 0). `valid` leaves out the bytes before
// the region and past its limit; `opensHere` is the region's first byte.
template <PrefixXorFn kPrefixXor, typename Block>
[[gnu::always_inline]] inline uint64_t MapBlock(const Block* blocks, std::size_t b, uint64_t valid, uint64_t opensHere,
                                                MapCarry& carry, const MapOut& map) {
  const Block& k = blocks[b];
  const uint64_t quote = k.quote & valid, comma = k.comma & valid, cr = k.cr & valid, lf = k.lf & valid;
  const uint64_t in = (quote ? kPrefixXor(quote) : 0) ^ carry.inside;
  carry.inside = static_cast<uint64_t>(static_cast<int64_t>(in) >> kTopBit);
  const uint64_t out = ~in;
  const uint64_t ends = (comma | cr) & out;
  const uint64_t crOut = cr & out;
  const uint64_t afterCr = crOut << 1 | carry.crCarry;
  carry.crCarry = crOut >> kTopBit;
  const uint64_t fieldEnds = ends | (lf & out);
  const uint64_t afterEnd = fieldEnds << 1 | carry.endCarry | opensHere;
  carry.endCarry = fieldEnds >> kTopBit;
  const uint64_t beforeEnd = (k.comma | k.cr) >> 1 | (blocks[b + 1].comma | blocks[b + 1].cr) << kTopBit;
  const uint64_t odd =
      valid & ((k.odd & out) | (lf & out & ~afterCr) | (quote & in & ~afterEnd) | (quote & out & ~beforeEnd));
  map.before[b] = carry.count;
  map.terminators[b] = odd ? ends & ((uint64_t{1} << std::countr_zero(odd)) - 1) : ends;
  carry.count += static_cast<uint32_t>(std::popcount(map.terminators[b]));
  if (k.sift & valid) map.sifted[carry.sifted++] = static_cast<uint32_t>(b);
  return odd;
}

// Blocks from byte `from` (a record's start) up to `limit`: each block's
// terminators, the commas and CRs outside quotes, and how many come before
// it, and the blocks with sifted places. Ends at the first byte where the
// plain reading could read otherwise than "a field ends at each
// terminator": a tab, Ctrl-Z or lone line feed outside quotes, a quote that
// opens a field but not straight after a comma or line end, or one that
// closes a field but not straight before a comma or CR (blanks around
// quotes included: they are read, not passed over).
template <PrefixXorFn kPrefixXor, typename Block>
[[gnu::always_inline]] inline Mapped MapBlocksBody(const Block* blocks, std::size_t from, std::size_t limit,
                                                   const MapOut& map) {
  const std::size_t first = from / 64, last = (limit - 1) / 64;
  const uint64_t lastValid = limit % 64 ? (uint64_t{1} << (limit % 64)) - 1 : ~uint64_t{0};
  MapCarry carry;
  uint64_t firstValid = ~uint64_t{0} << (from % 64);
  if (first == last) firstValid &= lastValid;
  const auto stop = [&](std::size_t b, uint64_t odd) {
    return Mapped{64 * b + static_cast<std::size_t>(std::countr_zero(odd)), carry.count, b, carry.sifted};
  };
  if (const uint64_t odd = MapBlock<kPrefixXor>(blocks, first, firstValid, uint64_t{1} << (from % 64), carry, map)) {
    return stop(first, odd);
  }
  if (first == last) return {limit, carry.count, last, carry.sifted};
  // The blocks between hold nothing outside the region: no masks to apply.
  for (std::size_t b = first + 1; b < last; ++b) {
    if (const uint64_t odd = MapBlock<kPrefixXor>(blocks, b, ~uint64_t{0}, 0, carry, map)) return stop(b, odd);
  }
  if (const uint64_t odd = MapBlock<kPrefixXor>(blocks, last, lastValid, 0, carry, map)) return stop(last, odd);
  return {limit, carry.count, last, carry.sifted};
}

template <typename Block>
Mapped MapBlocksPlain(const Block* blocks, std::size_t from, std::size_t limit, const MapOut& map) {
  return MapBlocksBody<PrefixXor>(blocks, from, limit, map);
}

#if defined(RA_RECORD_SCAN_X86)
template <typename Block>
__attribute__((target("popcnt,pclmul"), flatten)) Mapped MapBlocksClmul(const Block* blocks, std::size_t from,
                                                                        std::size_t limit, const MapOut& map) {
  return MapBlocksBody<PrefixXorClmul>(blocks, from, limit, map);
}
#endif

template <typename Block>
Mapped MapBlocks(const Block* blocks, std::size_t from, std::size_t limit, const MapOut& map) {
#if defined(RA_RECORD_SCAN_X86)
  static const bool clmul = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("pclmul");
  if (clmul) return MapBlocksClmul(blocks, from, limit, map);
#endif
  return MapBlocksPlain(blocks, from, limit, map);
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
      before_(std::make_unique<uint32_t[]>(kBlocks + 2)),
      siftedBlocks_(std::make_unique<uint32_t[]>(kBlocks)) {
  // The reader marks the places where the literal may lie, from now on and
  // in the bytes it holds already.
  const std::string_view text = literal_.text;
  if (text.empty()) return;
  FieldReader::Sift& sift = reader_.sift_;
  sift.on = true;
  // Within the block's bytes and the next block's, which the marking can look at.
  constexpr std::size_t kMostOffset = 63;
  sift.middleAt = std::min<std::size_t>(text.size() / 2, kMostOffset);
  sift.tailAt = std::min<std::size_t>(text.size() - 1, kMostOffset);
  sift.head = text.front();
  sift.middle = text[sift.middleAt];
  sift.tail = text[sift.tailAt];
  reader_.MarkBlocks();
}

RecordScan::~RecordScan() { reader_.sift_ = {}; }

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
  const Mapped mapped =
      MapBlocks(reader_.blocks_.get(), pos, limit, MapOut{terminators_.get(), before_.get(), siftedBlocks_.get()});
  sifted_ = mapped.sifted;
  nextSifted_ = 0;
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
  const std::string_view text = literal_.text;
  const std::size_t n = text.size();
  if (regionEnd_ - nextPos_ < n) return records_;
  const std::size_t lastStart = regionEnd_ - n;  // the last place the text can lie whole in the region
  for (; nextSifted_ < sifted_; ++nextSifted_) {
    const std::size_t b = siftedBlocks_[nextSifted_];
    if (64 * b > lastStart) return records_;
    uint64_t places = reader_.blocks_[b].sift;
    if (64 * b < nextPos_) places &= nextPos_ - 64 * b < 64 ? ~uint64_t{0} << (nextPos_ - 64 * b) : 0;
    for (; places; places &= places - 1) {
      const std::size_t p = 64 * b + static_cast<std::size_t>(std::countr_zero(places));
      if (p > lastStart) return records_;
      uint32_t record = 0;
      if (!LiteralAt(p, b, record)) continue;
      found_ = p;
      return record;
    }
  }
  return records_;
}

[[gnu::always_inline]] inline bool RecordScan::LiteralAt(std::size_t p, std::size_t block, uint32_t& record) const {
  const uint8_t* data = reader_.buf_.get();
  const std::string_view text = literal_.text;
  const std::size_t n = text.size();
  if (std::memcmp(data + p, text.data(), n) != 0) return false;
  // Cheap tests first: the bytes around a field's text.
  if (literal_.atStart && p > from_ && !CanOpenField(data[p - 1])) return false;
  if (literal_.atEnd && !CanCloseField(data[p + n])) return false;
  const uint32_t k = TerminatorsBefore(p);
  if (static_cast<int>(k % kFields) != field_) return false;
  record = k / kFields;
  const Span span = Field(record, field_, block);
  if (p < span.from || p + n > span.to) return false;
  if (literal_.atStart && p != span.from) return false;
  return !literal_.atEnd || p + n == span.to;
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

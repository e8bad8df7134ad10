#pragma once
// Reading the comma-delimited text files (catalogue, key file, qx2.cfg),
// through a buffer of our own. The view file has a lean line reader of its
// own (view/line_reader.h) that keeps the same line rule.
//
// The rules every read here keeps, whichever way it goes (the quoted-record
// walk, the in-buffer parse, the copying slow path, the record scan that
// passes over records); tests/support/reference_reader.h states them again a
// byte at a time, and the tests and fuzz targets hold the reader to it.
// Ctrl-Z is the end of the data wherever a read starts.
//
// A field (ReadField, ReadFields):
//  1. Blanks (32 only) are skipped; tabs are not.
//  2. Nothing left, or a Ctrl-Z next: the data is exhausted (Stop 62).
//  3. Quoted: every byte up to the next double quote is the field, commas,
//     CRs and LFs included; no quote can be in it. The closing quote is
//     consumed, then blanks, tabs and LFs are skipped, then one comma, or one
//     CR with one directly following LF, is consumed; any other byte is left
//     to start the next field. The end of the data before the closing quote
//     ends the field.
//  4. Unquoted: the field runs to the first comma, CR or Ctrl-Z, or to the
//     end of the data. Tabs and LFs in it are dropped; every other byte,
//     trailing blanks too, is kept. A comma is consumed; a CR with one
//     directly following LF; a Ctrl-Z is left in place.
//  5. A field has no length limit.
// A line (ReadLine): every byte up to the next CR; the CR and one directly
// following LF are consumed. The end of the data, or a Ctrl-Z (left in
// place), also ends a line of at least one byte. Nothing left, or a Ctrl-Z
// next: the data is exhausted (Stop 62).
// The end (AtEndOfFile): nothing left, or a Ctrl-Z next.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"
#include "platform/keys.h"

namespace ra {

class Machine;

// Bytes held in memory, for tests and the fuzzer.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t ReadSome(uint8_t* dst, std::size_t n) override;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

class FieldReader {
 public:
  static constexpr uint8_t kCtrlZ = ascii::kCtrlZ;  // the end of the data wherever a read starts

  // Reads from a file opened by name (Stop 53/76/... when it cannot be opened).
  FieldReader(Machine& m, const std::string& name);
  explicit FieldReader(std::unique_ptr<ByteSource> source);

  // One field into out, by the rules above. Throws Stop 62 when the data is exhausted.
  void ReadField(std::string& out);
  // count fields in a row, as views valid until the next read of any kind:
  // into the buffer where the fields lie whole in it, else into the reader's
  // own copies. The fast way to read a record. Throws Stop 62 as ReadField.
  void ReadFields(std::string_view* fields, std::size_t count);
  // One line into out, by the rules above. Throws Stop 62 when nothing is left.
  void ReadLine(std::string& out);
  // True when no byte is left or the next one is Ctrl-Z.
  bool AtEndOfFile() {
    int c = Peek();
    return c < 0 || c == kCtrlZ;
  }
  // Closes the file; what was buffered is dropped with it.
  void Close();

  // Bytes consumed so far, from the start of the file.
  uint64_t Offset() const { return consumed_ + pos_; }

 private:
  // RecordScan passes over many records at once in this reader's buffer.
  friend class RecordScan;

  // The structure of the buffer, a bit for every byte, a block for every 64
  // bytes: a record's fields are found from these bits, seldom from the bytes.
  // odd: a tab or a Ctrl-Z, the bytes an unquoted field cannot simply hold.
  // sift: the places where RecordScan's text may begin (see Sift).
  struct Block {
    uint64_t quote = 0, comma = 0, cr = 0, lf = 0, odd = 0, sift = 0;
  };
  // Three bytes of the text a scan looks for and where they lie in it (at
  // most 63 bytes on): the places that have all three are marked.
  struct Sift {
    bool on = false;
    char head = 0, middle = 0, tail = 0;
    std::size_t middleAt = 0, tailAt = 0;
  };
  struct BufferDeleter {
    void operator()(uint8_t* p) const;
  };
  static constexpr std::size_t kBufferSize = 1 << 17;
  // Bytes kept readable (and zero) past the data, so a scan may look at a
  // block of 64 at a time, the sift up to 63 bytes further (the buffer
  // starts on a 64-byte boundary).
  static constexpr std::size_t kPadding = 128;
  // Fewer bytes than this left in the buffer: move them to its front and read
  // more, so that a record seldom straddles two reads.
  static constexpr std::size_t kRecordWindow = 1 << 12;
  static constexpr std::size_t kNoQuotes = ~std::size_t{0};

  // Makes at least one byte available at pos_; false at the end of the data.
  bool Fill();
  int Peek() { return (pos_ < end_ || Fill()) ? buf_[pos_] : -1; }
  void Compact() {
    if (end_ - pos_ < kRecordWindow && !eof_) CompactNow();
  }
  void CompactNow();
  void MarkBlocks();
  static void MarkBytes(const uint8_t* data, Block* blocks, std::size_t count, const Sift& sift);
  bool Is(uint64_t Block::*mask, std::size_t at) const;
  std::size_t NextQuote(std::size_t at) const;
  // The fast reads: true when they have read every field within the buffer.
  bool ParseQuotedRecord(std::string_view* fields, std::size_t count);
  bool ParseInBuffer(std::string_view* fields, std::size_t count);
  // One field of ParseInBuffer from `at` into `field`, `at` moved to where
  // the next read starts; the buffer's bytes and end are passed in (the
  // fields written could alias the members). False when the field or what
  // ends it is not whole in the buffer, or a byte would have to be dropped
  // from it.
  bool FieldInBuffer(const uint8_t* data, std::size_t end, std::size_t& at, std::string_view& field) const;
  bool QuotedInBuffer(const uint8_t* data, std::size_t end, std::size_t& at, std::string_view& field) const;
  static bool UnquotedInBuffer(const uint8_t* data, std::size_t end, std::size_t& at, std::string_view& field);
  // ReadField's slow paths, across refills of the buffer: the field after its
  // opening quote, or the unquoted one at pos_.
  void ReadQuotedField(std::string& out);
  void ReadUnquotedField(std::string& out);

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<uint8_t[], BufferDeleter> buf_;  // on a 64-byte boundary
  std::unique_ptr<Block[]> blocks_;
  std::size_t pos_ = 0, end_ = 0;
  uint64_t consumed_ = 0;
  bool eof_ = false;
  Sift sift_;
  uint64_t marked_ = 0;  // how many times the buffer has been marked: a new number, new bytes
  // ParseQuotedRecord's walk through the quote bits: the quotes from
  // quotesFrom_ on are the bits of quoteBits_ and of the blocks after quoteWord_.
  std::size_t quotesFrom_ = kNoQuotes, quoteWord_ = 0;
  uint64_t quoteBits_ = 0;
  std::vector<std::string> scratch_;  // ReadFields' fields that could not be views
};

}  // namespace ra

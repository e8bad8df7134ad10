#pragma once
// The catalogue read as the searches read it, record by record, but with the
// records that cannot be wanted passed over many at a time: their field is
// looked for in the buffer's bytes, as grep looks for a string, not read.
//
// Passing over is exact only where the bytes have the plain shape of a
// catalogue: every quote opens a field straight after a comma or line end,
// or closes one straight before a comma or CR; no tab, Ctrl-Z or lone line
// feed outside quotes. There the commas and CRs outside quotes end the
// fields (three to a record), which the quote bits give for a whole block at
// once. Anywhere else records are read one by one (FieldReader::ReadFields).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "catalogue/catalogue_record.h"  // ScanPath
#include "catalogue/field_literal.h"
#include "catalogue/field_reader.h"

namespace ra {

class RecordScan {
 public:
  static constexpr int kFields = 3;  // of a catalogue record

  // Scans from the reader's position, a record's start. literal: what the
  // wanted records hold in their field `field` (0 to 2). path: the scan's
  // remembered path for the ditto mark, kept as if every record were read.
  RecordScan(FieldReader& reader, ScanPath& path, FieldLiteral literal, int field);
  ~RecordScan();
  RecordScan(const RecordScan&) = delete;
  RecordScan& operator=(const RecordScan&) = delete;

  // Reads on to the next record that may be wanted and gives its fields, as
  // views valid until the next read; false at the end of the data. Every
  // record passed over lacks the literal in its field. The file is read at
  // the same moments as by reading every record, a read past the end stops
  // with 62 in the same record, and the records passed over leave `path`
  // as reading them would (its Resolve is called for the last real path).
  bool NextCandidate(std::string_view (&record)[kFields]);
  // The next record whatever it holds: AtEndOfFile, then ReadFields.
  bool NextRecord(std::string_view (&record)[kFields]);

  // How many records have been passed over.
  uint64_t PassedOver() const { return passedOver_; }

 private:
  static constexpr std::size_t kBlocks = FieldReader::kBufferSize / 64 + 1;  // of the reader's buffer
  struct Span {
    std::size_t from, to;
  };
  // The region: the records from the read position on that can be passed
  // over, found anew whenever the buffer has new bytes.
  bool RegionAt(std::size_t pos);
  bool Map(std::size_t pos);
  // Terminator k of the region (k below the region's count). Each of these
  // looks from block `near` on, which should be the block it is in or close.
  std::size_t Terminator(uint32_t k, std::size_t near) const;
  uint32_t TerminatorsBefore(std::size_t pos) const;
  std::size_t FieldStartAfter(std::size_t terminator) const;
  std::size_t RecordStart(uint32_t record, std::size_t near) const;
  Span Field(uint32_t record, int field, std::size_t near) const;
  std::string_view View(Span span) const;
  // The first record from `next_` that holds the literal, or records_;
  // found_ is then where the literal lies in it.
  uint32_t FindCandidate();
  // Whether the literal lies at `p` (a sifted place in block `block`) as its
  // field holds it; the record it lies in goes to `record`.
  bool LiteralAt(std::size_t p, std::size_t block, uint32_t& record) const;
  // Records [from, to) passed over: the last real path among them becomes
  // the remembered one. near: a block close to record `to`.
  void PassOver(uint32_t from, uint32_t to, std::size_t near);

  FieldReader& reader_;
  ScanPath& path_;
  FieldLiteral literal_;
  int field_;

  uint64_t mapped_ = 0;  // the reader's marking the region was found in
  bool haveRegion_ = false;
  std::size_t from_ = 0;       // where the region's record 0 starts
  std::size_t regionEnd_ = 0;  // where its record records_ starts: the first not in it
  std::size_t plainTo_ = 0;    // the records starting up to here are read one by one
  uint32_t records_ = 0;
  uint32_t next_ = 0;  // the record at the read position, while it lies in the region
  std::size_t nextPos_ = 0;
  std::size_t found_ = 0;
  std::size_t firstBlock_ = 0, lastBlock_ = 0;
  // For each block of the buffer: its terminators (bits) and how many the
  // region has before it; before_ has one entry more, past the last block.
  std::unique_ptr<uint64_t[]> terminators_;
  std::unique_ptr<uint32_t[]> before_;
  // The region's blocks where the reader's sift found places, in order, and
  // the first of them not yet looked at.
  std::unique_ptr<uint32_t[]> siftedBlocks_;
  uint32_t sifted_ = 0, nextSifted_ = 0;
  uint64_t passedOver_ = 0;
};

}  // namespace ra

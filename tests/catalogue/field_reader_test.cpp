/*
 * Runs FieldReader over small inputs and checks the fields, lines and offsets it gives. For the
 * two rule tables, ReadAll drives it through a source that hands out the bytes in chunks,
 * ReferenceReadAll drives a plain reference reader, and both results must equal one expected list
 * that ends in a marker for the failing read. The other tests check offsets, fields of millions of
 * bytes, several fields read at once, reads past the end, and opening and closing by name.
 */
#include "catalogue/field_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "support/chunked_source.h"
#include "support/harness.h"
#include "support/reference_reader.h"

namespace ra::testing {
namespace {

// Step 1 puts a boundary between any two bytes, such as a CR and its LF or a closing quote and its
// comma. 1 << 20 is longer than any input in the two tables, so nothing is split there. Rules that
// look at the next byte must hold in both.
constexpr std::size_t kSteps[] = {1, 2, 3, 1 << 20};
const std::string kStop = "<62>";

enum class Read { kField, kFields, kLine };

// Reads fields (or lines) while AtEndOfFile is false, then one read more; a
// read that stops is shown as <62>. kFields reads through ReadFields, one
// field at a time.
std::vector<std::string> ReadAll(const std::string& input, std::size_t step, Read how) {
  FieldReader r(std::make_unique<ChunkedSource>(input, step));
  std::vector<std::string> got;
  std::string text = "left over";  // the reader must clear what the caller passes in
  // The tables need only a handful of reads, so 100 successful ones mean the reader returns
  // without moving on; the bound turns an endless loop into a failure. An input with 100 fields or
  // more would need a higher bound.
  for (int guard = 0; guard < 100; ++guard) {
    // Asked before the read so that the two can be compared: when this is true, the read has to
    // stop. The reverse is not demanded, because an input of blanks alone has bytes left but no
    // field.
    bool atEnd = r.AtEndOfFile();
    try {
      if (how == Read::kFields) {
        std::string_view field;
        r.ReadFields(&field, 1);
        // The view may point into the reader's buffer, so the text is copied out before the next
        // read.
        text = field;
      } else {
        how == Read::kLine ? r.ReadLine(text) : r.ReadField(text);
      }
      got.push_back(text);
    } catch (const Stop& stop) {
      EXPECT_EQ(stop.errorNumber, kErrReadPastEnd);
      got.push_back(kStop);
      return got;
    }
    if (atEnd) {
      ADD_FAILURE() << "a read succeeded where AtEndOfFile was true";
      return got;
    }
  }
  ADD_FAILURE() << "the reader made no progress";
  return got;
}

// The same reads by the reference reader, which states the rules a byte at a time.
std::vector<std::string> ReferenceReadAll(const std::string& input, Read how) {
  TextReference r{input};
  std::vector<std::string> got;
  std::string text;
  while (!r.AtEndOfFile() && (how == Read::kLine ? r.ReadLine(text) : r.ReadField(text))) got.push_back(text);
  // Added however the loop ended, by AtEndOfFile or by a read that returned false, so the list has
  // the same shape as the one ReadAll builds in its catch block.
  got.push_back(kStop);
  return got;
}

struct Case {
  const char* what;
  std::string input;
  std::vector<std::string> expected;  // every read, the last one the failing read
};

TEST(ReadField, FollowsTheFieldRules) {
  // Joined on with + because a hex escape takes in the hex digits after it: written inside a
  // literal, Ctrl-Z followed by B or C would be read as one longer escape.
  const std::string z(1, '\x1a');
  const Case cases[] = {
      {"plain fields with CR LF", "A,B\r\nC\r\n", {"A", "B", "C", kStop}},
      {"quoted field holds a comma", "\"A,B\",C\r\n", {"A,B", "C", kStop}},
      {"blanks after the closing quote", "\"A\"   ,B\r\n", {"A", "B", kStop}},
      {"blanks, tabs and LFs after the quote", "\"A\" \t\n \n,B\r\n", {"A", "B", kStop}},
      {"quoted field ended by CR LF", "\"A\"\r\n\"B\"\r\n", {"A", "B", kStop}},
      {"quoted field holds CR and LF", "\"A\r\nB\",C\r\n", {"A\r\nB", "C", kStop}},
      {"other text after the quote starts a field", "\"A\"B,C\r\n", {"A", "B", "C", kStop}},
      {"only one comma is consumed after a quote", "\"A\",,B\r\n", {"A", "", "B", kStop}},
      {"quoted field never closed", "\"ABC,D\r\n", {"ABC,D\r\n", kStop}},
      {"empty quoted field", "\"\",X", {"", "X", kStop}},
      {"tab and LF dropped inside unquoted", "A\tB\nC,D\r\n", {"ABC", "D", kStop}},
      {"trailing blanks kept", "README.TXT ,X\r\n", {"README.TXT ", "X", kStop}},
      {"leading blanks lost, tabs kept out", "   A,\t B\r\n", {"A", " B", kStop}},
      {"quote inside an unquoted field", "A\"B,C", {"A\"B", "C", kStop}},
      {"empty fields", "A,,B,\r\n", {"A", "", "B", "", kStop}},
      {"CR without LF ends a field", "A\rB\r\n", {"A", "B", kStop}},
      {"LF without CR is dropped", "A\nB,C\r\n", {"AB", "C", kStop}},
      {"CR then a lone LF: only one LF consumed", "A\r\n\nB\r\n", {"A", "B", kStop}},
      {"field ends at the end of the file", "A,B", {"A", "B", kStop}},
      {"Ctrl-Z in the middle ends the data", "A,B" + z + "C,D", {"A", "B", kStop}},
      {"Ctrl-Z after the closing quote", "\"A\"" + z + "B", {"A", kStop}},
      {"Ctrl-Z after blanks", "A,   " + z, {"A", kStop}},
      {"Ctrl-Z inside quotes is data", "\"A" + z + "B\",C", {"A" + z + "B", "C", kStop}},
      {"blanks alone are no field", "   ", {kStop}},
      {"empty file", "", {kStop}},
      {"empty line at the end gives one empty field", "A,B\r\n\r\n", {"A", "B", "", kStop}},
      {"a comma alone ends the data with an empty field", ",", {"", kStop}},
  };
  for (const Case& c : cases) {
    // With both readers held to one table, a slip in the table fails for both, and a slip in one
    // reader fails for that one alone.
    EXPECT_EQ(ReferenceReadAll(c.input, Read::kField), c.expected) << c.what << " (the reference reader)";
    for (std::size_t step : kSteps) {
      EXPECT_EQ(ReadAll(c.input, step, Read::kField), c.expected) << c.what << " (step " << step << ")";
      EXPECT_EQ(ReadAll(c.input, step, Read::kFields), c.expected) << c.what << " (ReadFields, step " << step << ")";
    }
  }
}

// Unlike a field, a line keeps its LFs, commas and quotes. ABC CR LF LF D gives ABC and then LF D,
// where the field rules would drop the second LF.
TEST(ReadLine, FollowsTheLineRules) {
  const std::string z(1, '\x1a');
  const Case cases[] = {
      {"CR LF lines", "ABC\r\nDEF\r\n", {"ABC", "DEF", kStop}},
      {"CR alone ends a line", "ABC\rDEF", {"ABC", "DEF", kStop}},
      {"LF alone is part of the line", "ABC\nDEF\r\n", {"ABC\nDEF", kStop}},
      {"only one LF after the CR", "ABC\r\n\nD\r\n", {"ABC", "\nD", kStop}},
      {"commas and quotes are text", "\"A\",B, C \r\n", {"\"A\",B, C ", kStop}},
      {"empty lines", "\r\n\r\n", {"", "", kStop}},
      {"Ctrl-Z ends a line and the data", "AB" + z + "CD\r\n", {"AB", kStop}},
      {"Ctrl-Z at a line start", "AB\r\n" + z, {"AB", kStop}},
      {"last line without a line end", "AB\r\nCD", {"AB", "CD", kStop}},
      {"empty file", "", {kStop}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReferenceReadAll(c.input, Read::kLine), c.expected) << c.what << " (the reference reader)";
    for (std::size_t step : kSteps) {
      EXPECT_EQ(ReadAll(c.input, step, Read::kLine), c.expected) << c.what << " (step " << step << ")";
    }
  }
}

// The view file display keeps where each line starts.
TEST(ReadLine, OffsetIsWhereTheNextLineStarts) {
  const std::string input = "FIRST\r\nSECOND\rTHIRD\n\r\nLAST";
  for (std::size_t step : kSteps) {
    FieldReader r(std::make_unique<ChunkedSource>(input, step));
    std::string line;
    std::vector<uint64_t> starts;
    while (!r.AtEndOfFile()) {
      r.ReadLine(line);
      // Offset counts bytes consumed, line ends included, and not those a chunk brought in ahead:
      // FIRST CR LF makes 7, SECOND CR 14, THIRD LF CR LF 22, and LAST, with no line end, 26.
      starts.push_back(r.Offset());
    }
    EXPECT_EQ(starts, (std::vector<uint64_t>{7, 14, 22, 26})) << "step " << step;
  }
}

TEST(FieldReader, FieldsHaveNoLengthLimit) {
  // Longer than the reader's buffer, quoted and unquoted, with dropped bytes
  // spread through the unquoted one.
  std::string big(3'000'000, 'x');
  // A letter every 1000 bytes, running through thirteen different ones before repeating, lets a
  // block that is repeated or out of place show up in the text itself.
  for (std::size_t i = 0; i < big.size(); i += 1000) big[i] = 'a' + static_cast<char>(i % 26);
  std::string withTabs = big;
  // Tabs at 500, 100,500 and so on never overwrite a letter, since the letters sit at multiples of
  // 1000. Dropping the thirty tabs leaves 2,999,970 characters.
  for (std::size_t i = 500; i < withTabs.size(); i += 100'000) withTabs[i] = '\t';
  std::string expectedUnquoted = withTabs;
  std::erase(expectedUnquoted, '\t');

  FieldReader r(std::make_unique<MemorySource>("\"" + big + "\"," + withTabs + "\r\nEND"));
  std::string field;
  r.ReadField(field);
  EXPECT_EQ(field, big);
  r.ReadField(field);
  EXPECT_EQ(field, expectedUnquoted);
  r.ReadField(field);
  EXPECT_EQ(field, "END");
  EXPECT_TRUE(r.AtEndOfFile());
  // Dropped tabs still count as consumed. The 3 is two quotes and a comma, the 2 is CR LF and the
  // last 3 is END, 6,000,008 bytes in all.
  EXPECT_EQ(r.Offset(), big.size() + 3 + withTabs.size() + 2 + 3);
}

// Records read three fields at a time give what single reads give, across
// every buffer boundary, with fields that must be copied (dropped bytes,
// refills) mixed with ones that can stay in the buffer.
TEST(FieldReader, ReadFieldsMatchesReadField) {
  std::string input = "\"KEY\",\"PATH\",\"FILE\"\r\n";
  for (int i = 0; i < 3000; ++i) {
    input += "\"V" + std::to_string(i % 7) + "\"," + (i % 5 ? "\"\\DIR\\\"" : "\\D\tIR\\") + ", NAME" +
             std::to_string(i) + (i % 3 ? ".TXT \r\n" : "\r");
  }
  for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
    FieldReader single(std::make_unique<ChunkedSource>(input, step));
    FieldReader triple(std::make_unique<ChunkedSource>(input, step));
    std::string field;
    std::string_view fields[3];
    int records = 0;
    while (!single.AtEndOfFile()) {
      ASSERT_FALSE(triple.AtEndOfFile());
      triple.ReadFields(fields, 3);
      for (const std::string_view& f : fields) {
        single.ReadField(field);
        ASSERT_EQ(f, field) << "record " << records << ", step " << step;
      }
      ++records;
    }
    EXPECT_TRUE(triple.AtEndOfFile());
    // The header record and the 3000 from the loop.
    EXPECT_EQ(records, 3001);
    EXPECT_EQ(single.Offset(), input.size());
    EXPECT_EQ(triple.Offset(), input.size());
  }
}

TEST(FieldReader, ReadFieldsAtTheEndOfTheDataStops) {
  for (const std::string input : {"\"A\",\"B\"\r\n", "\"A\",\"B\"\r\n\x1a", "A,B\r\n"}) {
    FieldReader r(std::make_unique<MemorySource>(input));
    std::string_view fields[2];
    r.ReadFields(fields, 2);
    EXPECT_EQ(fields[0], "A");
    EXPECT_EQ(fields[1], "B");
    EXPECT_TRUE(r.AtEndOfFile());
    // The second round shows that the end is lasting: a call after a stop has to stop in the same
    // way.
    for (int again = 0; again < 2; ++again) {
      try {
        r.ReadFields(fields, 2);
        ADD_FAILURE() << "read past the end of " << input;
      } catch (const Stop& stop) {
        EXPECT_EQ(stop.errorNumber, kErrReadPastEnd);
      }
    }
  }
}

TEST(FieldReader, LinesAndFieldsMixAsTheFilesUseThem) {
  FieldReader r(std::make_unique<MemorySource>("\"KEY\",\"PATH\"\r\n\"V1\",\\A\\\r\n"));
  std::string text;
  // ReadLine takes the quoted header as plain text together with its CR LF, so the first ReadField
  // starts at the opening quote of V1.
  r.ReadLine(text);
  EXPECT_EQ(text, "\"KEY\",\"PATH\"");
  r.ReadField(text);
  EXPECT_EQ(text, "V1");
  r.ReadField(text);
  EXPECT_EQ(text, "\\A\\");
  EXPECT_TRUE(r.AtEndOfFile());
}

TEST(FieldReader, OpensByNameAndStopsWhenTheFileIsMissing) {
  TempDir dir;
  dir.Write("data.txt", "A,B\r\n");
  TestHost host;
  Machine m(host);
  m.SetWorkingDirectory(dir.path());
  FieldReader r(m, "data.txt");
  std::string field;
  r.ReadField(field);
  EXPECT_EQ(field, "A");
  // B is still unread here, so it is Close, not the data running out, that makes AtEndOfFile true
  // and the next read stop.
  r.Close();
  EXPECT_TRUE(r.AtEndOfFile());
  EXPECT_THROW(r.ReadField(field), Stop);

  try {
    // The constructor opens the file, so the stop comes before any read is made.
    FieldReader missing(m, "none.txt");
    FAIL() << "opened a missing file";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop.errorNumber, kErrFileNotFound);
  }
}

}  // namespace
}  // namespace ra::testing

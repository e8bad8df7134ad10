/*
 * Runs the file search on small catalogue and key files and checks what it leaves behind: the next
 * screen, the find count and table, the listing in murelok.vew, the progress window, and the
 * beeps, pauses and keys used. A test writes its files, calls SetFileSpec and then starts the
 * search, directly through Search or, where a stop must end in an error message and exit code,
 * through StartAt. An exact name fills the find table and gets a block of lines per find; a
 * wildcard leaves the table empty and gets one line per find.
 */
#include "catalogue/file_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "catalogue/search_run.h"
#include "entry/file_spec.h"

namespace ra::testing {
namespace {

// The find line prefixes of the three volumes of kKeyFile.
const std::string kPrefixA = "TAPE01     1       01-02-1994 10:00:00  ";
// Forty columns come before the path: the tape ID padded to 8 and three blanks, the volume number
// padded to 4 and four blanks, then the date, a blank, the time and two blanks. T3 is therefore
// followed by nine blanks and 123 by five.
const std::string kPrefixB = "TAPE0002   12      02-03-1994 11:30:00  ";
const std::string kPrefixC = "T3         123     03-04-1994 12:45:30  ";

// The state File Entry leaves behind.
void SetFileSpec(AppState& s, const std::string& fileSpec, double maxFinds = 500, const std::string& dir = "") {
  // The file spec has to be in place before SplitFileSpec, which works out the wildcard kind from
  // it. A directory is given with its own slash, as in "cat/"; the empty default leaves the files
  // in the working directory.
  s.fileSpec = fileSpec;
  SplitFileSpec(s);
  s.maxFinds = maxFinds;
  s.catalogueDir = dir;
}

TEST(FileSearch, ListsANameOnThreeVolumesInCatalogueOrder) {
  SearchRun search(Script().TypeAhead("X"), 41);
  auto& run = search.run;
  run.dir.Write("cat/murelok.key", kKeyFile);
  run.dir.Write("cat/murelok.dat",
                DataFile("VA,\\,README.TXT",  // the header line is skipped, not matched
                         {"VA,\\DOC\\,README.TXT", "VB,\\DOC\\,README.DOC", "VB," + kDitto + ",README.TXT",
                          "VC,\\WORK\\,readme.txt", "VC,\\WORK\\,README.TXT ", "VC,\\WORK\\,README.TXT"}));
  SetFileSpec(run.state, "README.TXT", 500, "cat/");

  EXPECT_EQ(search.Search(FileSearch), Screen::kResultsFresh);

  EXPECT_EQ(run.state.findCount, 3);
  struct Row {
    const char *label, *dir, *listText, *key, *tape, *vol, *date, *time;
  };
  const Row rows[] = {
      {"   1", "\\DOC\\", "\\DOC\\README.TXT", "VA", "TAPE01  ", "1   ", "01-02-1994", "10:00:00"},
      {"   2", "\\DOC\\", "\\DOC\\README.TXT", "VB", "TAPE0002", "12  ", "02-03-1994", "11:30:00"},
      {"   3", "\\WORK\\", "\\WORK\\README.TXT", "VC", "T3      ", "123 ", "03-04-1994", "12:45:30"},
  };
  const auto& t = run.state.findTable;
  // Table rows count from 1, so find i is compared with rows[i - 1]. Labels are right-aligned in
  // four columns, the tape ID and volume number are padded on the right, and the date and time are
  // kept as they are.
  for (int i = 1; i <= 3; ++i) {
    const Row& r = rows[i - 1];
    EXPECT_EQ(t.findEntries[i].findLabel, r.label) << i;
    EXPECT_EQ(t.findEntries[i].directoryPath, r.dir) << i;
    EXPECT_EQ(t.findEntries[i].listText, r.listText) << i;
    EXPECT_EQ(t.findVolumes[i].volumeKey, r.key) << i;
    EXPECT_EQ(t.findVolumes[i].tapeId, r.tape) << i;
    EXPECT_EQ(t.findVolumes[i].volumeNumber, r.vol) << i;
    EXPECT_EQ(t.findVolumes[i].volumeDate, r.date) << i;
    EXPECT_EQ(t.findVolumes[i].volumeTime, r.time) << i;
    EXPECT_EQ(t.findFileCounts[i], 0) << i;
  }
  EXPECT_TRUE(t.findEntries[4].findLabel.empty());

  const std::string head = "\r\nFind # ";
  const std::string columns = "\r\nTape ID    Vol#    Date       Time      Path \r\n" + kDashes + "\r\n";
  // The two heading lines come once; each find then adds five: an empty line, its number, the
  // column titles, the dashes and the path.
  EXPECT_EQ(run.dir.Read("cat/murelok.vew"),
            "Searching for File README.TXT\r\n" + kDashes + "\r\n" +            //
                head + "   1" + columns + kPrefixA + "\\DOC\\README.TXT\r\n" +  //
                head + "   2" + columns + kPrefixB + "\\DOC\\README.TXT\r\n" +  //
                head + "   3" + columns + kPrefixC + "\\WORK\\README.TXT\r\n");

  // The progress window, its counter in the body colours, and nothing read or sounded.
  EXPECT_EQ(run.Text(5, 23, 34), "     Searching for README.TXT     ");
  EXPECT_EQ(run.Text(7, 34, 12), "Searching...");
  EXPECT_EQ(run.Text(8, 35, 11), "Found     3");
  EXPECT_EQ(search.counter->shown, (std::vector<std::string>{"    1", "    2", "    3"}));
  // Column 35 is the F of Found. The counter follows those six characters and is five wide, so 41
  // and 45 are its first and last columns.
  for (int col : {35, 41, 45}) {
    EXPECT_EQ(run.Fg(8, col), 0);
    EXPECT_EQ(run.Bg(8, col), 3);
  }
  EXPECT_EQ(run.host->ItemsLeft(), 1u);  // the typed-ahead key was never looked for
  EXPECT_TRUE(run.host->Tones().empty());
  EXPECT_TRUE(run.host->Pauses().empty());
}

TEST(FileSearch, WildcardSearchWritesLayoutBAndNoTableRows) {
  SearchRun search(Script(), 41);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  // README has no dot and READ.ME has another name part, so both miss. README. matches with an
  // empty extension, and README.TXT.OLD matches because everything after its first dot counts as
  // the extension.
  run.dir.Write("murelok.dat", DataFile("HEADER", {"VA,\\,README", "VA,\\,README.", "VB,\\DOC\\,README.TXT",
                                                   "VB,\\DOC\\,READ.ME", "VC,\\,README.TXT.OLD"}));
  SetFileSpec(run.state, "README.*");
  ASSERT_EQ(run.state.wildKind, WildKind::kInExtension);

  EXPECT_EQ(search.Search(FileSearch), Screen::kResultsFresh);

  EXPECT_EQ(run.state.findCount, 3);
  EXPECT_EQ(run.dir.Read("murelok.vew"),
            "Searching for Files README.*\r\n"
            "Tape ID   Vol #    Vol Date   Vol Time  Path/Filename\r\n" +
                kDashes + "\r\n" + kPrefixA + "\\README.\r\n" + kPrefixB + "\\DOC\\README.TXT\r\n" + kPrefixC +
                "\\README.TXT.OLD\r\n");
  // Wildcard finds are counted and listed but take no rows, so both halves of the table must still
  // be blank after three finds.
  for (const auto& entry : run.state.findTable.findEntries) EXPECT_TRUE(entry.findLabel.empty());
  for (const auto& volume : run.state.findTable.findVolumes) EXPECT_TRUE(volume.volumeKey.empty());
  EXPECT_EQ(run.Text(8, 35, 11), "Found     3");
}

TEST(FileSearch, NoFindsIsUnsuccessfulForThreeSeconds) {
  SearchRun search(Script(), 41);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat", DataFile("HEADER", {}));
  SetFileSpec(run.state, "*.*");
  // The pattern would match any name, so only the lack of records makes the search fail. The old
  // count has to be cleared even though no find comes along to replace it.
  run.state.findCount = 7;  // from an earlier search

  EXPECT_EQ(search.Search(FileSearch), Screen::kMainMenu);

  EXPECT_EQ(run.state.findCount, 0);
  EXPECT_EQ(search.Beeps(), 1);
  ASSERT_EQ(run.host->Pauses().size(), 1u);
  EXPECT_EQ(run.host->Pauses()[0].seconds, 3);
  EXPECT_EQ(run.Text(12, 30, 20), "Search Unsuccessful!");
  // The message is twenty characters wide, so columns 30 and 49 are its two ends.
  EXPECT_EQ(run.Fg(12, 30), 4);
  EXPECT_EQ(run.Bg(12, 49), 3);
  EXPECT_TRUE(search.counter->shown.empty());
  EXPECT_EQ(run.dir.Read("murelok.vew"),
            "Searching for Files *.*\r\n"
            "Tape ID   Vol #    Vol Date   Vol Time  Path/Filename\r\n" +
                kDashes + "\r\n");
}

// `count` records of the name A.TXT, each in a directory of its own.
std::string RepeatedCatalogue(int count) {
  std::string bytes = "HEADER\r\n";
  char line[32];
  for (int i = 1; i <= count; ++i) {
    // A line is 19 bytes and its terminating null, which fits the 32. Five digits keep the lines
    // equally long up to the 10,000 records the tests ask for.
    std::snprintf(line, sizeof line, "VA,\\D%05d\\,A.TXT\r\n", i);
    bytes += line;
  }
  return bytes;
}

// Counts CR LF pairs, stepping over both bytes of each; text after the last pair would not be
// counted.
std::size_t LineCount(const std::string& bytes) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++n;
  return n;
}

TEST(FileSearch, LimitStopsAAndB) {
  struct Case {
    const char* name;
    const char* fileSpec;
    // Limits exact-name searches only. The wildcard cases also set 3, yet run on to 9,999 finds.
    double maxFinds;
    int records;            // every one a find
    const char* firstLine;  // of the limit stop; nullptr: the search ends normally
    int64_t findCount;
    const char* lastCount;   // what the counter showed last
    std::size_t scriptLeft;  // of "X" typed ahead, then Enter
    int tableRows;
    std::size_t viewLines;
  };
  // The find that goes over the limit is counted and shown but neither stored nor listed. With a
  // limit of 3 and four records, the count is 4, the table has 3 rows and the listing 2 + 3 * 5 =
  // 17 lines. With 2.5 the third find is already over, which leaves 2 rows. Reaching the limit
  // exactly does not stop the search.
  const Case cases[] = {
      // Stop A takes the key typed during the search at once and leaves Enter.
      {"A", "A.TXT", 3, 4, "This search has produced over 3 FINDS.", 4, "    4", 1, 3, 2 + 3 * 5},
      {"A, fractional limit", "A.TXT", 2.5, 3, "This search has produced over 2.5 FINDS.", 3, "    3", 1, 2, 2 + 2 * 5},
      {"A's limit reached", "A.TXT", 3, 3, nullptr, 3, "    3", 2, 3, 2 + 3 * 5},
      {"counter past its picture", "A.TXT", 10000, 10000, nullptr, 10000, "10,000", 2, 10000, 2 + 10000 * 5},
      // Stop B discards the typed-ahead key and waits for Enter.
      {"B", "*.TXT", 3, 10000, "This wildcard search has produced over 9,999 FINDS.", 10000, "10,000", 0, 0, 3 + 9999},
      {"B's limit reached", "*.TXT", 3, 9999, nullptr, 9999, "9,999", 2, 0, 3 + 9999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The script holds two items, so what is left tells how a search ended: 2 when no key was
    // read, 1 when the typed-ahead X was enough, 0 when Enter was needed as well.
    SearchRun search(Script().TypeAhead("X").Press("Enter"), 41);
    auto& run = search.run;
    run.dir.Write("murelok.key", kKeyFile);
    run.dir.Write("murelok.dat", RepeatedCatalogue(c.records));
    SetFileSpec(run.state, c.fileSpec, c.maxFinds);

    EXPECT_EQ(search.Search(FileSearch), c.firstLine ? Screen::kMainMenu : Screen::kResultsFresh);

    EXPECT_EQ(run.state.findCount, c.findCount);
    ASSERT_FALSE(search.counter->shown.empty());
    EXPECT_EQ(search.counter->shown.back(), c.lastCount);
    EXPECT_EQ(run.host->ItemsLeft(), c.scriptLeft);
    const auto& entries = run.state.findTable.findEntries;
    // Row 0 is left out because finds start at 1. A label must be filled up to the expected row
    // and blank from there to the end of the table.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      ASSERT_EQ(entries[i].findLabel.empty(), static_cast<int>(i) > c.tableRows) << i;
    }
    EXPECT_EQ(LineCount(run.dir.Read("murelok.vew")), c.viewLines);
    if (!c.firstLine) {
      EXPECT_TRUE(run.host->Tones().empty());
      std::string counterRow = "Found " + std::string(c.lastCount);
      // A count of 10,000 is one character wider than the counter's usual five. Shorter counts are
      // filled up to 12 here, so the frame's edge is expected at column 35 + 12 = 47 in either
      // case.
      counterRow.resize(12, ' ');
      EXPECT_EQ(run.Text(8, 35, 13), counterRow + "\xBA");  // inside the frame's edge, whatever the count
      continue;
    }
    EXPECT_EQ(search.Beeps(), 1);
    EXPECT_TRUE(run.host->Pauses().empty());
    // The 28 characters of the message stand between 16 blanks on each side, which covers the full
    // 60 columns from column 10.
    EXPECT_EQ(run.Text(5, 10, 60), std::string(16, ' ') + "FATAL ERROR! Search Aborted!" + std::string(16, ' '));
    const std::string firstLine = c.firstLine;
    EXPECT_EQ(run.Text(7, 12, firstLine.size() + 1), firstLine + " ");
    EXPECT_EQ(run.Text(9, 12, 45), "Please read the documentation related to the ");
    EXPECT_EQ(run.Text(11, 12, 42), "configuration file, QX2.CFG. Press ENTER. ");
    EXPECT_EQ(run.Fg(7, 12), 0);
    EXPECT_EQ(run.Bg(7, 12), 3);
  }
}

TEST(FileSearch, MissingOrTruncatedFilesStopKeepingWhatWasWritten) {
  const std::string head = "Searching for File README.TXT\r\n" + kDashes + "\r\n";
  const std::string find1 = "\r\nFind #    1\r\nTape ID    Vol#    Date       Time      Path \r\n" + kDashes + "\r\n" +
                            kPrefixA + "\\README.TXT\r\n";
  const std::string records = DataFile("HEADER", {"VA,\\,README.TXT"});
  struct Case {
    const char* name;
    bool withCatalogue;
    std::string catalogue;
    bool withKeyFile;
    const char* error;
    std::string view;
  };
  // The expected listings show the order of work. The catalogue is opened before the listing is
  // created, the heading is written before the catalogue's first line is read, and the key file is
  // opened only at the first find, before anything of that find is written. In the last case the
  // find made before the broken record stays in the listing.
  const Case cases[] = {
      {"no catalogue", false, "", true, "Error 53 at pgm-ctr: ", "<missing>"},
      {"empty catalogue", true, "", true, "Error 62 at pgm-ctr: ", head},
      {"no key file", true, records, false, "Error 53 at pgm-ctr: ", head},
      {"catalogue ends inside a record", true, records + "VB,\\DOC\\", true, "Error 62 at pgm-ctr: ", head + find1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchRun search(Script(), 41);
    auto& run = search.run;
    if (c.withCatalogue) run.dir.Write("murelok.dat", c.catalogue);
    if (c.withKeyFile) run.dir.Write("murelok.key", kKeyFile);
    SetFileSpec(run.state, "README.TXT");

    // Goes through the screen loop instead of calling the search directly, so that the stop turns
    // into a message on the screen and exit code 2.
    run.StartAt(Screen::kFileSearch);

    EXPECT_EQ(run.end, RunEnd::kEnded);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.ScreenText().find(c.error), std::string::npos) << run.ScreenText();
    EXPECT_EQ(run.dir.Read("murelok.vew"), c.view);
  }
}

// Each of these would block an open or a read for ever: a FIFO nobody writes
// to (or reads from), or a device without end.
TEST(FileSearch, FilesThatAreNotRegularFilesStopAtOnce) {
  namespace fs = std::filesystem;
  const std::string head = "Searching for File README.TXT\r\n" + kDashes + "\r\n";
  enum class Kind { kFifo, kDirectory, kEndlessDevice };
  struct Case {
    const char* name;
    const char* file;
    Kind kind;
    // What murelok.vew must hold afterwards; "<missing>" means it was never created, and "<fifo>"
    // asks for a check of its type instead of its contents.
    std::string view;
  };
  const Case cases[] = {
      {"the catalogue a FIFO", "murelok.dat", Kind::kFifo, "<missing>"},
      {"the catalogue a directory", "murelok.dat", Kind::kDirectory, "<missing>"},
      {"the catalogue /dev/zero", "murelok.dat", Kind::kEndlessDevice, "<missing>"},
      {"the key file a FIFO", "murelok.key", Kind::kFifo, head},
      {"the view file a FIFO", "murelok.vew", Kind::kFifo, "<fifo>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchRun search(Script(), 41);
    auto& run = search.run;
    // Both input files start out valid, so the one replaced below is the only reason for the stop.
    run.dir.Write("murelok.dat", DataFile("HEADER", {"VA,\\,README.TXT"}));
    run.dir.Write("murelok.key", kKeyFile);
    const fs::path target = run.dir.path() / c.file;
    // mkfifo, create_directory and create_symlink need the name to be free. The listing does not
    // exist yet, and removing a missing file is no error.
    fs::remove(target);
    switch (c.kind) {
      case Kind::kFifo: ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); break;
      case Kind::kDirectory: fs::create_directory(target); break;
      case Kind::kEndlessDevice: fs::create_symlink("/dev/zero", target); break;
    }
    SetFileSpec(run.state, "README.TXT");

    run.StartAt(Screen::kFileSearch);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.ScreenText().find("Error 75 at pgm-ctr: "), std::string::npos) << run.ScreenText();
    // Reading the FIFO here would block the test itself, as nobody writes to it. That it is still
    // a FIFO shows the search did not replace it with a regular file.
    if (c.view == "<fifo>")
      EXPECT_TRUE(fs::is_fifo(run.dir.path() / "murelok.vew"));
    else
      EXPECT_EQ(run.dir.Read("murelok.vew"), c.view);
  }
}

// A path is held once however many finds have it: every find of a ditto'd
// run shares the remembered path, and the listing still carries it whole.
TEST(FileSearch, FindsOfOneRememberedPathShareItsCopy) {
  SearchRun search(Script(), 41);
  auto& run = search.run;
  const std::string path = "\\" + std::string(300, 'P') + "\\";
  run.dir.Write("murelok.key", kKeyFile);
  // Records 1, 2, 4, 5 and 6 become finds 1 to 5; B.TXT is passed over without breaking the run.
  // Record 5 spells out the same path again, so find 4 holds equal text in a new copy, and find 5
  // shares that one.
  run.dir.Write("murelok.dat",
                DataFile("HEADER", {"VA," + path + ",A.TXT", "VB," + kDitto + ",A.TXT", "VC," + kDitto + ",B.TXT",
                                    "VA," + kDitto + ",A.TXT", "VB," + path + ",A.TXT", "VC," + kDitto + ",A.TXT"}));
  SetFileSpec(run.state, "A.TXT");
  EXPECT_EQ(search.Search(FileSearch), Screen::kResultsFresh);
  ASSERT_EQ(run.state.findCount, 5);
  const auto& e = run.state.findTable.findEntries;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(e[i].directoryPath, path) << i;
  EXPECT_TRUE(e[2].directoryPath.SharesWith(e[1].directoryPath));
  EXPECT_TRUE(e[3].directoryPath.SharesWith(e[1].directoryPath));
  EXPECT_TRUE(e[5].directoryPath.SharesWith(e[4].directoryPath));  // a path of its own record, then its ditto
  EXPECT_FALSE(e[4].directoryPath.SharesWith(e[1].directoryPath));
  std::string vew = "Searching for File A.TXT\r\n" + kDashes + "\r\n";
  // As wide as the prefix, so continued text lines up under the path. The first 38 of the 302 path
  // characters fill the row to column 78, the other 264 follow on one line, and the file name gets
  // a line of its own.
  const std::string indent(40, ' ');
  int label = 0;
  for (const std::string& prefix : {kPrefixA, kPrefixB, kPrefixA, kPrefixB, kPrefixC})
    vew += "\r\nFind #    " + std::to_string(++label) + "\r\nTape ID    Vol#    Date       Time      Path \r\n" +
           kDashes + "\r\n" + prefix + path.substr(0, 38) + "\r\n" + indent + path.substr(38) + "\r\n" + indent +
           "A.TXT\r\n";
  EXPECT_EQ(run.dir.Read("murelok.vew"), vew);
}

}  // namespace
}  // namespace ra::testing

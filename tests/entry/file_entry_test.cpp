/*
 * Plays scripted keys and clicks into the file entry screen and checks the field, the beeps, the
 * colours, the split of the name and the screen that follows. Most tests call the screen through
 * RunScreen, which gives nothing when the script runs out, so an empty result means the screen was
 * still waiting for input. The run keeps its state and screen cells afterwards, and the checks
 * read those. Scripts with clicks go through WithMouse first.
 */
#include "entry/file_entry.h"

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/screen_run.h"

namespace ra::testing {
namespace {

// The look of an empty field. Cutting as many dots from the front as there are characters typed
// leaves the expected filler: "AB" is followed by ten dots.
const std::string kDots12(12, '.');

TEST(FileEntry, GoldenScreenWithATypedName) {
  ProgramRun run(Script().Type("readme.txt"));
  run.StartAt(Screen::kFileEntry);
  // The script holds no Enter, so the picture is taken while the field is still open for typing.
  ASSERT_EQ(run.end, RunEnd::kScriptExhausted);
  // clang-format off
  ExpectPicture(run, {
      "",
      "",
      "",
      "",
      "                                  File Entry",
      "                                                           ██",
      "                              ╔═File═══════════╗           ██",
      "                              ║ >README.TXT..< ║           ██",
      "                              ╚════════════════╝           ██",
      "                                                           ██",
      "                                                           ██",
      "                                                           ██",
      "                     ████████████████████████████████████████",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
  });
  // clang-format on
  const std::string desk(80, '.'), dark(80, 'k');
  std::string colours = dark + "\n" + dark + "\n" + desk + "\n" + desk + "\n" +
                        "...................tttttttttttttttttttttttttttttttttttttttt.....................\n";
  // These rows are 42 cells wide against the title bar's 40: the window covers columns 20 to 59,
  // and the two shadow columns, 60 and 61, have the same colours and so the same letter. Row 8
  // holds the 12 field cells, columns 34 to 45.
  for (int row = 6; row <= 12; ++row) {
    colours += row == 8 ? "...................wwwwwwwwwwwwwwffffffffffffwwwwwwwwwwwwwwww...................\n"
                        : "...................wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...................\n";
  }
  // The bottom shadow is 40 cells wide but starts two columns further right than the window, at
  // column 22.
  colours += ".....................wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...................\n";
  for (int row = 14; row <= 24; ++row) colours += desk + "\n";
  colours += dark + "\n";
  EXPECT_EQ(ColourPicture(run), colours);
}

TEST(FileEntry, FieldEditing) {
  struct Case {
    const char* name;
    Script script;
    std::string fileSpec;
    int beeps;
  };
  // Each refused key costs one beep and leaves the field as it was. In "A:\? B" the colon,
  // backslash, question mark and blank are refused, giving "AB" and 4 beeps. The limits follow
  // what the field holds now, not what was typed: after two stars and a Backspace, another star is
  // accepted. The dot counts towards the 12 characters, so "ABCDEFGH.TXT" is full and the next X
  // beeps.
  const Case cases[] = {
      {"lower case is stored upper case", Script().Type("readme.txt"), "README.TXT", 0},
      {"the other allowed characters", Script().Type("_^$~!#%&-{}(").Press("Backspace").Type(")"), "_^$~!#%&-{})", 0},
      {"colon, backslash, question mark, blank", Script().Type("A:\\? B"), "AB", 4},
      {"a second dot beeps", Script().Type("A.B.C"), "A.BC", 1},
      {"a third star beeps", Script().Type("*A**"), "*A*", 1},
      {"a star after backspacing one is taken", Script().Type("**").Press("Backspace").Type("A*"), "*A*", 0},
      {"12 characters with the dot ninth, then a 13th", Script().Type("ABCDEFGH.TXTX"), "ABCDEFGH.TXT", 1},
      {"a full field beeps even for a dot", Script().Type("ABCDEFGHIJKL."), "ABCDEFGHIJKL", 1},
      {"cursor and function keys", Script().Type("A").Keys({"Down", "Right", "F10", "Alt+F"}), "A", 4},
      {"backspace on an empty field is silent", Script().Press("Backspace"), "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.script);
    EXPECT_FALSE(RunScreen(WithMouse(run), FileEntry).has_value()) << "still on the screen";
    // The screen has not ended yet, so this also shows that fileSpec follows the typing key by key
    // instead of being stored on Enter.
    EXPECT_EQ(run.state.fileSpec, c.fileSpec);
    EXPECT_EQ(Beeps(run), c.beeps);
    EXPECT_EQ(run.Text(8, 34, 12), c.fileSpec + kDots12.substr(c.fileSpec.size()));
    EXPECT_EQ(run.Attr(8, 34), MakeAttr(0, 5));
    EXPECT_EQ(run.Attr(8, 45), MakeAttr(0, 5));
    // The bracket right after the last field cell must survive even a full field with further keys
    // typed.
    EXPECT_EQ(run.Text(8, 46, 1), "<");
  }
}

TEST(FileEntry, ANameWithoutAStarGoesStraightToTheSearch) {
  ProgramRun run(Script().Type("readme.").Press("Enter"));
  // Both values are set to something the screen must change, so the checks for 0 and kFile below
  // cannot pass on leftovers.
  run.state.findCount = 7;
  run.state.menuChoice = MenuChoice::kPath;
  EXPECT_EQ(RunScreen(run, FileEntry), Screen::kFileSearch);
  EXPECT_EQ(run.state.fileSpec, "README.");
  EXPECT_EQ(run.state.fileNamePart, "README");
  // A trailing dot still splits the name: fileSpec keeps "README." while the extension part is
  // empty.
  EXPECT_EQ(run.state.fileExtPart, "");
  EXPECT_EQ(run.state.wildKind, WildKind::kNone);
  EXPECT_EQ(run.state.findCount, 0);
  EXPECT_EQ(run.state.menuChoice, MenuChoice::kFile);
  // The screen blanks rows 3 to 24 to the desk colours before it hands over, so the search starts
  // without the entry window.
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(run.RowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(run.Attr(14, 12), MakeAttr(0, 6));
}

TEST(FileEntry, AWildcardNameShowsTheNotice) {
  ProgramRun run(Script().Type("*.*").Press("Enter"));
  // One Enter accepts the name and nothing is left to answer the notice, so the run stops with the
  // notice on screen, after the name has been split.
  EXPECT_FALSE(RunScreen(run, FileEntry).has_value()) << "the notice waits";
  EXPECT_EQ(run.state.fileNamePart, "*");
  EXPECT_EQ(run.state.fileExtPart, "*");
  EXPECT_EQ(run.state.wildKind, WildKind::kInBoth);
  // clang-format off
  ExpectPicture(run, {
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "         ╔═NOTICE!══════════════════════════════════════════════════╗",
      "         ║ Restore will NOT be available after a Wildcard Search!   ║",
      "         ║ Press any key to continue...                             ║",
      "         ╚══════════════════════════════════════════════════════════╝",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
  }, 3);
  // clang-format on
  for (int row = 13; row <= 16; ++row)
    for (int col = 10; col <= 69; ++col) ASSERT_EQ(run.Attr(row, col), MakeAttr(0, 3)) << row << "," << col;
  // The cells just outside columns 10 to 69 keep the desk colours, which pins the notice's width
  // at 60 and shows it has no shadow at its sides on this row.
  EXPECT_EQ(run.Attr(14, 9), MakeAttr(0, 6));
  EXPECT_EQ(run.Attr(14, 70), MakeAttr(0, 6));
}

TEST(FileEntry, OneKeyOrAnyButtonEndsTheNoticeAndTheSearchFollows) {
  struct Case {
    const char* name;
    Script end;
    std::vector<double> clickPauses;
  };
  // clang-format off
  const Case cases[] = {
      {"a letter", Script().Press("X"), {}},
      {"Escape does not cancel", Script().Press("Esc"), {}},
      {"an extended key", Script().Press("F1"), {}},
      {"a left click anywhere", Script().Click(2, 2), {0.1}},
      {"a right click", Script().RightClick(), {0.1}},
      {"both buttons", Script().Mouse(3, 20, 20), {0.1}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = Script().Type("read*").Press("Enter");
    // Each case's single input is appended after the shared name and Enter, so it is the notice
    // that receives it.
    for (const auto& item : c.end.items()) script.items().push_back(item);
    ProgramRun run(script);
    EXPECT_EQ(RunScreen(WithMouse(run), FileEntry), Screen::kFileSearch);
    EXPECT_EQ(run.state.wildKind, WildKind::kInName);
    EXPECT_EQ(run.state.fileNamePart, "READ*");
    EXPECT_EQ(run.host->ItemsLeft(), 0u);
    // The notice must swallow its key; one left in the buffer would be taken as input by the
    // search.
    EXPECT_EQ(run.machine->KeysBuffered(), 0u) << "the key does not reach the search";
    // ClickPauses leaves out the waits of the mouse poll, so a click shows as one pause of 0.1 and
    // a key as none.
    EXPECT_EQ(ClickPauses(run), c.clickPauses);
    EXPECT_EQ(run.RowText(14), std::string(80, ' ')) << "the notice is cleared away";
  }
}

TEST(FileEntry, LeavingForTheMenu) {
  struct Case {
    const char* name;
    Script script;
    std::vector<double> clickPauses;
  };
  // Escape and the right button throw the typed name away, while Enter and the left button lead to
  // the menu only because the field is empty.
  const Case cases[] = {
      {"Escape clears the field", Script().Type("A.B").Press("Esc"), {}},
      {"right click clears the field", Script().Type("A.B").RightClick(24, 1), {0.1}},
      {"Enter on an empty field", Script().Press("Enter"), {}},
      {"left click on an empty field", Script().Click(3, 80), {0.1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.script);
    // A marker value: splitting "A.B" would replace it with kNone, so finding it unchanged shows
    // that the split never ran.
    run.state.wildKind = WildKind::kInBoth;
    EXPECT_EQ(RunScreen(WithMouse(run), FileEntry), Screen::kMainMenu);
    EXPECT_EQ(run.state.fileSpec, "");
    EXPECT_EQ(run.state.wildKind, WildKind::kInBoth) << "nothing is split on the way out";
    EXPECT_EQ(run.state.menuChoice, MenuChoice::kFile);
    EXPECT_EQ(ClickPauses(run), c.clickPauses);
    EXPECT_FALSE(run.machine->PointerVisible());
  }
}

TEST(FileEntry, LeftClickAnywhereActsAsEnter) {
  // The click lands far outside the window, so its position plays no part. With the dot first, the
  // name part is empty and all seven letters after it form the extension.
  ProgramRun run(Script().Type(".profile").Click(12, 79));
  EXPECT_EQ(RunScreen(WithMouse(run), FileEntry), Screen::kFileSearch);
  EXPECT_EQ(run.state.fileNamePart, "");
  EXPECT_EQ(run.state.fileExtPart, "PROFILE");
  EXPECT_EQ(run.state.wildKind, WildKind::kNone);
  EXPECT_EQ(ClickPauses(run), std::vector<double>{0.1});
}

TEST(FileEntry, TheNameIsKeptBetweenVisits) {
  // One script serves two visits. The first Enter accepts the name, the second ends the wildcard
  // notice, and the x is typed on the second visit, where it is added to the kept "A*.TXT". That
  // makes seven characters, followed by five dots.
  ProgramRun run(Script().Type("a*.txt").Press("Enter").Press("Enter").Type("x"));
  ASSERT_EQ(RunScreen(run, FileEntry), Screen::kFileSearch);
  EXPECT_FALSE(RunScreen(run, FileEntry).has_value()) << "the second visit";
  EXPECT_EQ(run.state.fileSpec, "A*.TXTX");
  EXPECT_EQ(run.Text(8, 34, 12), "A*.TXTX.....");
}

}  // namespace
}  // namespace ra::testing

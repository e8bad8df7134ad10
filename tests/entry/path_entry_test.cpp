/*
 * Plays scripted keys and clicks into the path screen and checks the picture, the beeps and the
 * shared state. Typed characters gather in pathSpec, in upper case; Enter or a left click then
 * tests the backslashes. A refused path goes back to the field with a message, while an accepted
 * one leads to the subdirectory question, whose answer sets noSubdirs and hands over to the path
 * search. Escape, a right click or an empty field leads to the main menu instead. RunScreen gives
 * no value when the script runs out while the screen still waits for input.
 */
#include "entry/path_entry.h"

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/screen_run.h"

namespace ra::testing {
namespace {

// The question and the refusal share row 11 and differ only in the first argument, so the
// attribute tells which of them painted a cell.
constexpr uint8_t kQuestionAttr = MakeAttr(0, 3), kMessageAttr = MakeAttr(4, 3), kFieldAttr = MakeAttr(0, 5);
// The look of an empty field. Cutting it with substr at the length of the text gives the dots
// still to be seen; a text longer than 60 would make substr throw.
const std::string kDots60(60, '.');
// A value the screen never writes, to show that it writes none.
constexpr auto kUntouched = static_cast<NoSubdirs>('?');

TEST(PathEntry, GoldenScreenWithATypedPath) {
  ProgramRun run(Script().Type("\\dos\\util\\"));
  run.StartAt(Screen::kPathEntry);
  // The script must end with the screen still waiting, or the picture below would show some other
  // moment.
  ASSERT_EQ(run.end, RunEnd::kScriptExhausted);
  // clang-format off
  ExpectPicture(run, {
      "",
      "",
      "",
      "",
      "                                  Path Entry",
      "                                                                        ██",
      "      ╔═Path═══════════════════════════════════════════════════════════╗██",
      "      ║ >\\DOS\\UTIL\\..................................................< ║██",
      "      ╚════════════════════════════════════════════════════════════════╝██",
      "                                                                        ██",
      "                                                                        ██",
      "                                                                        ██",
      "        ██████████████████████████████████████████████████████████████████",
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
  // One letter stands for the colour of one cell, 80 to a row. The rows add up to 25: two dark,
  // two desk, the title, seven of the window, one of its shadow, eleven desk and one dark.
  std::string colours = dark + "\n" + dark + "\n" + desk + "\n" + desk + "\n" +
                        "......tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt........\n";
  for (int row = 6; row <= 12; ++row) {
    // Row 8 holds the field: after six desk cells and three window cells come 60 field cells,
    // columns 10 to 69, then five window cells, of which the last two are shadow.
    colours += row == 8 ? "......wwwffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffwwwww......\n"
                        : "......wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww......\n";
  }
  colours += "........wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww......\n";
  for (int row = 14; row <= 24; ++row) colours += desk + "\n";
  colours += dark + "\n";
  EXPECT_EQ(ColourPicture(run), colours);
  EXPECT_EQ(run.state.menuChoice, MenuChoice::kPath);
}

TEST(PathEntry, FieldEditing) {
  struct Case {
    const char* name;
    Script script;
    std::string pathSpec;
    int beeps;
  };
  // Each refused key beeps once and leaves the text alone. After 60 letters, B and C give two
  // beeps; after 61 letters there is one beep, Backspace leaves 59 and Z fills the last place
  // again.
  const Case cases[] = {
      {"drive letter: the colon is refused", Script().Type("c:\\dos"), "C\\DOS", 1},
      {"every allowed character", Script().Type("1234567890abcdefghijklmnopqrstuvwxyz\\._^$~!#%&-{}()"),
       "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ\\._^$~!#%&-{}()", 0},
      {"blank, star, question mark, slash, quote", Script().Type("A *?/\"B"), "AB", 5},
      {"cursor, function and Alt keys", Script().Type("A").Keys({"Up", "Left", "F1", "Alt+X", "Del"}), "A", 5},
      {"control characters", Script().Keys({"Tab", "Ctrl+A"}), "", 2},
      {"backspace drops the last character", Script().Type("\\DOSX").Press("Backspace"), "\\DOS", 0},
      {"backspace on an empty field is silent", Script().Keys({"Backspace", "Backspace"}), "", 0},
      {"the 61st character beeps", Script().Type(std::string(60, 'A') + "BC"), std::string(60, 'A'), 2},
      {"a full field still takes backspace", Script().Type(std::string(61, 'A')).Press("Backspace").Type("Z"),
       std::string(59, 'A') + "Z", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.script);
    EXPECT_FALSE(RunScreen(WithMouse(run), PathEntry).has_value()) << "still on the screen";
    EXPECT_EQ(run.state.pathSpec, c.pathSpec);
    EXPECT_EQ(Beeps(run), c.beeps);
    // The whole field is compared, so leftovers of erased characters would show. For AB the
    // expected text is AB and 58 dots.
    EXPECT_EQ(run.Text(8, 10, 60), c.pathSpec + kDots60.substr(c.pathSpec.size()));
    EXPECT_EQ(run.Attr(8, 10), kFieldAttr);
    EXPECT_EQ(run.Attr(8, 69), kFieldAttr);
    // The closing mark sits right after the last field cell, so it shows that a full field did not
    // spill over.
    EXPECT_EQ(run.Text(8, 70, 1), "<");
  }
}

TEST(PathEntry, PathsWithoutBothBackslashesAreRefusedInRed) {
  struct Case {
    const char* path;
    const char* message;
  };
  // The first character is tested before the last: DOS fails both tests and gets the message about
  // the first. The blanks pad both messages to 42 cells, so a shorter one fully covers a longer
  // one.
  const Case cases[] = {
      {"\\DOS", "Last Character must be a Backslash!       "},
      {"DOS\\", "First Character must be a Backslash!      "},
      {"DOS", "First Character must be a Backslash!      "},
      {"\\DOS\\UTIL", "Last Character must be a Backslash!       "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ProgramRun run(Script().Type(c.path).Press("Enter"));
    run.state.noSubdirs = kUntouched;
    EXPECT_FALSE(RunScreen(run, PathEntry).has_value()) << "the field takes input again";
    EXPECT_EQ(run.Text(11, 9, 42), c.message);
    // The padding is coloured too: 42 cells from column 9 end at column 50.
    for (int col = 9; col <= 50; ++col) EXPECT_EQ(run.Attr(11, col), kMessageAttr) << col;
    EXPECT_EQ(run.Text(11, 51, 1), " ");
    EXPECT_EQ(run.state.pathValid, 0);
    EXPECT_EQ(run.state.pathMessage, c.message);
    EXPECT_EQ(run.state.noSubdirs, kUntouched);
    // The refused path stays in the field, so the user can go on from it rather than type it
    // again.
    EXPECT_EQ(run.state.pathSpec, c.path);
    EXPECT_EQ(Beeps(run), 0);
  }
}

TEST(PathEntry, AcceptedPathAsksAboutSubdirectoriesWithYesHighlighted) {
  // A single backslash is both the first and the last character, so it passes both tests.
  ProgramRun run(Script().Type("\\").Press("Enter"));
  // Starts on the other answer, so YES is highlighted only if the screen sets it.
  run.state.yesNoChoice = YesNoChoice::kNo;
  EXPECT_FALSE(RunScreen(run, PathEntry).has_value()) << "waits for the answer";
  EXPECT_EQ(run.Text(11, 9, 31), "Include Subdirectories?        ");
  for (int col = 9; col <= 39; ++col) EXPECT_EQ(run.Attr(11, col), kQuestionAttr) << col;
  // Character 16 is the arrow ►, which stands before the selected button.
  EXPECT_EQ(run.Ch(11, 40), 16);
  EXPECT_EQ(run.Text(11, 41, 5), " YES ");
  EXPECT_EQ(run.Attr(11, 41), MakeAttr(0, 5));
  EXPECT_EQ(run.Text(11, 56, 5), " NO  ");
  // The second argument marks the choice: 5 on the highlighted button, 6 on the other.
  EXPECT_EQ(run.Attr(11, 56), MakeAttr(0, 6));
  EXPECT_EQ(run.state.yesNoChoice, YesNoChoice::kYes);
  EXPECT_EQ(run.state.pathValid, 1);
}

TEST(PathEntry, AnswersHandOverToThePathSearch) {
  struct Case {
    const char* path;
    Script answer;
    NoSubdirs noSubdirs;
  };
  // The state holds the opposite of the answer: yes to including subdirectories gives
  // NoSubdirs::kNo. In the last row Tab moves from YES to NO, which Enter then takes.
  const Case cases[] = {
      {"\\", Script().Press("Y"), NoSubdirs::kNo},
      {"\\DOS\\", Script().Press("n"), NoSubdirs::kYes},
      {"\\DOS\\UTIL\\", Script().Press("Enter"), NoSubdirs::kNo},          // YES is highlighted
      {"\\A\\", Script().Keys({"Esc", "Tab", "Enter"}), NoSubdirs::kYes},  // Escape does not cancel the question
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Script script = Script().Type(c.path).Press("Enter");
    // Appends the answer to the typed path, so that one script runs through the field and the
    // question without a break.
    for (const auto& item : c.answer.items()) script.items().push_back(item);
    ProgramRun run(script);
    EXPECT_EQ(RunScreen(run, PathEntry), Screen::kPathSearch);
    EXPECT_EQ(run.state.noSubdirs, c.noSubdirs);
    EXPECT_EQ(run.state.pathSpec, c.path);
    // Nothing is left over, so the screen took the whole answer and did not leave early, at the
    // Escape for example.
    EXPECT_EQ(run.host->ItemsLeft(), 0u);
    EXPECT_EQ(run.Text(11, 1, 80), std::string(80, ' ')) << "work area cleared";
    EXPECT_EQ(run.Attr(11, 9), MakeAttr(0, 6));
  }
}

TEST(PathEntry, TheQuestionCoversAnEarlierMessage) {
  ProgramRun run(Script().Type("\\DOS").Press("Enter").Type("\\").Press("Enter"));
  EXPECT_FALSE(RunScreen(run, PathEntry).has_value());
  EXPECT_EQ(run.Text(11, 9, 31), "Include Subdirectories?        ");
  // Column 35 held part of the red message and now lies in the blanks that pad the question, so
  // the padding must be painted as well.
  EXPECT_EQ(run.Attr(11, 35), kQuestionAttr);
  EXPECT_EQ(run.state.pathMessage, "");
}

TEST(PathEntry, LeavingForTheMenu) {
  struct Case {
    const char* name;
    Script script;
    std::string pathSpecAfter;
    std::vector<double> clickPauses;
  };
  // Only the mouse rows expect a pause, one for each click. The left click acts like Enter, so on
  // an empty field it leaves for the menu.
  const Case cases[] = {
      {"Escape clears the field", Script().Type("\\DOS").Press("Esc"), "", {}},
      {"right click anywhere clears the field", Script().Type("\\DOS").RightClick(3, 1), "", {0.1}},
      {"Enter on an empty field", Script().Press("Enter"), "", {}},
      {"left click on an empty field", Script().Click(24, 80), "", {0.1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.script);
    // Starts on another choice, so kPath afterwards shows that the screen itself set it.
    run.state.menuChoice = MenuChoice::kExit;
    EXPECT_EQ(RunScreen(WithMouse(run), PathEntry), Screen::kMainMenu);
    EXPECT_EQ(run.state.pathSpec, c.pathSpecAfter);
    EXPECT_EQ(run.state.menuChoice, MenuChoice::kPath);
    EXPECT_EQ(ClickPauses(run), c.clickPauses);
    EXPECT_EQ(Beeps(run), 0);
    EXPECT_FALSE(run.machine->PointerVisible());
  }
}

TEST(PathEntry, LeftClickAnywhereRunsTheEnterSteps) {
  // The first click refuses \DOS, the typed backslash makes it \DOS\, the second click accepts
  // that, and N answers the question.
  ProgramRun run(Script().Type("\\DOS").Click(1, 1).Type("\\").Click(25, 80).Press("N"));
  EXPECT_EQ(RunScreen(WithMouse(run), PathEntry), Screen::kPathSearch);
  EXPECT_EQ(run.state.pathSpec, "\\DOS\\") << "the first click was refused and the field kept";
  EXPECT_EQ(run.state.noSubdirs, NoSubdirs::kYes);
  EXPECT_EQ(ClickPauses(run), (std::vector<double>{0.1, 0.1}));
  EXPECT_FALSE(run.machine->PointerVisible()) << "every show after a refusal was undone";
}

TEST(PathEntry, BothButtonsTogetherAreIgnored) {
  // Button value 3 is left and right at once. It must run neither the Enter steps nor the Escape
  // steps, so the path stays and no pause is made.
  ProgramRun run(Script().Type("\\DOS").Mouse(3, 12, 40));
  EXPECT_FALSE(RunScreen(WithMouse(run), PathEntry).has_value());
  EXPECT_EQ(run.state.pathSpec, "\\DOS");
  EXPECT_TRUE(ClickPauses(run).empty());
  EXPECT_TRUE(run.machine->PointerVisible()) << "shown while the field waits";
}

TEST(PathEntry, ThePathIsKeptBetweenVisits) {
  // The first visit ends at Y, which leaves the x in the script for the second. It lands behind
  // the kept path and gives \DOS\X.
  ProgramRun run(Script().Type("\\dos\\").Press("Enter").Press("Y").Type("x"));
  ASSERT_EQ(RunScreen(run, PathEntry), Screen::kPathSearch);
  EXPECT_FALSE(RunScreen(run, PathEntry).has_value()) << "the second visit";
  EXPECT_EQ(run.state.pathSpec, "\\DOS\\X");
  EXPECT_EQ(run.Text(8, 10, 8), "\\DOS\\X..");
}

TEST(PathEntry, EscapeReturnsThroughTheMenuWithPathHighlighted) {
  ProgramRun run(Script().Type("\\DOS").Press("Esc"));
  // The menu would highlight another button if the path screen did not set the choice before
  // leaving.
  run.state.menuChoice = MenuChoice::kFile;
  run.StartAt(Screen::kPathEntry);
  EXPECT_EQ(run.end, RunEnd::kScriptExhausted);
  EXPECT_EQ(run.Text(5, 30, 20), "    Search Type     ");
  EXPECT_EQ(run.Ch(7, 32), 16) << "Path is the selected button";
  EXPECT_EQ(run.state.pathSpec, "");
}

}  // namespace
}  // namespace ra::testing

// The view file display on a random view file, driven by a random run of
// scroll steps (keys, the letters that share their codes, scroll-bar clicks,
// keys and clicks that do nothing), run under the test host from its entry.
// Checks, each time the display waits for input again: the title row shows
// line 1 and the eleven text rows show the file's lines in order from a top
// line that moves exactly as the steps allow (one or ten lines, never past
// either end, not at all for 11 lines or fewer), each line without its
// trailing blanks and cut at 78 columns, blank rows past the end; the frame
// and scroll bar stay; the display ends within a bound of host calls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_host.h"
#include "fuzz_support.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/test_host.h"
#include "platform/video.h"
#include "reference_text.h"
#include "shell/dispatch.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace {

using namespace ra::fuzz;

enum class Move { kNone, kDown1, kDown10, kUp1, kUp10, kLeave };

struct Step {
  Move move;
  bool isKey;
  ra::Key key;
  int buttons, row, col;
};

// Sixteen kinds of step; a step byte picks one.
Step StepOf(uint8_t b) {
  switch (b % 16) {
    case 0: return {Move::kDown1, true, ra::Ext(ra::scan::kDown), 0, 0, 0};
    case 1: return {Move::kDown10, true, ra::Ext(ra::scan::kPgDn), 0, 0, 0};
    case 2: return {Move::kUp1, true, ra::Ext(ra::scan::kUp), 0, 0, 0};
    case 3: return {Move::kUp10, true, ra::Ext(ra::scan::kPgUp), 0, 0, 0};
    case 4: return {Move::kDown1, true, ra::Char('P'), 0, 0, 0};  // only the code counts
    case 5: return {Move::kDown10, true, ra::Char('Q'), 0, 0, 0};
    case 6: return {Move::kUp1, true, ra::Char('H'), 0, 0, 0};
    case 7: return {Move::kUp10, true, ra::Char('I'), 0, 0, 0};
    case 8: return {Move::kUp1, false, {}, 1, 8, 80};
    case 9: return {Move::kUp10, false, {}, 1, 9, 80};
    case 10: return {Move::kDown10, false, {}, 1, 17, 80};
    case 11: return {Move::kDown1, false, {}, 1, 18, 80};
    case 12: return {Move::kNone, true, b < 128 ? ra::Char('p') : ra::Ext(ra::scan::kF1), 0, 0, 0};  // no upper-casing
    case 13: return {Move::kNone, false, {}, 1, 8 + (b >> 4) % 11, b < 128 ? 79 : 1};                // text, frame
    case 14:  // the thin bar; both buttons anywhere on the bar
      return b < 128 ? Step{Move::kNone, false, {}, 1, 10 + (b >> 4) % 7, 80}
                     : Step{Move::kNone, false, {}, 3, 8 + (b >> 4) % 11, 80};
    default:
      return b < 128 ? Step{Move::kLeave, true, ra::Char(ra::ascii::kEscape), 0, 0, 0}
                     : Step{Move::kLeave, false, {}, 2, 12, 40};
  }
}

// The display as the rules give it after the steps taken so far.
struct Expected {
  std::vector<std::string> lines;  // file lines 1 on, trimmed, at index 0 on
  std::string title;
  int64_t top = 1;
  bool left = false;

  int64_t Count() const { return static_cast<int64_t>(lines.size()); }
  void Apply(Move move) {
    const int64_t n = Count();
    const int repeat = (move == Move::kDown10 || move == Move::kUp10) ? 10 : 1;
    for (int i = 0; i < repeat; ++i) {
      if ((move == Move::kDown1 || move == Move::kDown10) && n > 11 && top + 10 < n) ++top;
      if ((move == Move::kUp1 || move == Move::kUp10) && n > 11 && top > 1) --top;
    }
    if (move == Move::kLeave) left = true;
  }
  // The text of row 8 + r: the rows end at line n for a file of fewer than 10 lines.
  std::string Row(int r) const {
    const int64_t line = top + r;
    const int64_t last = Count() < 10 ? Count() : top + 10;
    return line <= last && line <= Count() ? lines[static_cast<std::size_t>(line - 1)] : std::string();
  }
};

std::string Shown(std::string text) {
  text.resize(78, ' ');
  return text;
}

void CheckScreen(const ra::Machine& m, const Expected& want) {
  const ra::Video& v = m.video();
  FUZZ_CHECK(v.RowText(7).substr(1, 78) == Shown(want.title));
  for (int c = 2; c <= 79; ++c) FUZZ_CHECK(v.At(7, c).attr == ra::MakeAttr(0, 6));
  for (int r = 0; r < 11; ++r) {
    const int row = 8 + r;
    FUZZ_CHECK(v.RowText(row).substr(1, 78) == Shown(want.Row(r)));
    for (int c = 2; c <= 79; ++c) FUZZ_CHECK(v.At(row, c).attr == ra::MakeAttr(0, 5));
  }
  constexpr uint8_t kBar[11] = {24, 30, 179, 179, 179, 179, 179, 179, 179, 31, 25};
  for (int r = 0; r < 11; ++r) FUZZ_CHECK(v.At(8 + r, 80).ch == kBar[r]);
  for (int row = 7; row <= 18; ++row) FUZZ_CHECK(v.At(row, 1).ch == 186);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Byte 0: the number of step bytes that follow; the rest is the view file.
  Bytes in(data, size);
  const std::size_t stepCount = in.Byte();
  const std::string_view stepBytes = in.Take(stepCount);
  const std::string file(in.Rest());

  std::vector<Step> steps;
  ra::Script script;
  for (unsigned char b : stepBytes) {
    const Step step = StepOf(b);
    steps.push_back(step);
    if (step.isKey)
      script.items().push_back({ra::Script::Item::Kind::kKeys, {step.key}});
    else
      script.Mouse(step.buttons, step.row, step.col);
    if (step.move == Move::kLeave) break;  // what follows would go to the menu
  }
  // Alt+E ends the program at the menu and does nothing in the display; the
  // first may go to the menu's discarding of waiting keys.
  const bool leaves = !steps.empty() && steps.back().move == Move::kLeave;
  if (leaves) {
    for (int i = 0; i < 2; ++i) {
      steps.push_back({Move::kNone, true, ra::Ext(ra::scan::kAltE), 0, 0, 0});
      script.items().push_back({ra::Script::Item::Kind::kKeys, {steps.back().key}});
    }
  }

  Expected want;
  TextReference r{file};
  std::string line;
  while (!r.AtEndOfFile() && r.ReadLine(line)) want.lines.push_back(TrimBlanks(line));
  if (!want.lines.empty()) want.title = want.lines[0];

  ClearScratch();
  PutFile("murelok.vew", file);
  const std::size_t items = script.items().size();
  FuzzHost host(std::move(script), true, 200 * (items + 4), 20.0 * (items + 4));
  ra::Machine m(host);
  m.SetWorkingDirectory(ScratchDir());
  ra::AppState s;
  s.mouseAvailable = true;
  s.wildKind = ra::WildKind::kInName;  // leaving goes to the menu, which waits for input

  std::size_t applied = 0;
  host.OnSettled([&](ra::Machine& machine) {
    for (; applied < items - host.ItemsLeft(); ++applied) want.Apply(steps[applied].move);
    if (!want.left) CheckScreen(machine, want);
  });
  bool exhausted = false;
  try {
    ra::RunProgramFrom(m, s, ra::Screen::kViewFile);
  } catch (const ra::ScriptExhausted&) {
    exhausted = true;
  }
  // The program ends exactly when the display was left for the menu.
  FUZZ_CHECK(exhausted != leaves);
  if (leaves) FUZZ_CHECK(m.Ended() && m.ExitCode() == 0);
  return 0;
}

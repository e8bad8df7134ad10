#include "shell/startup.h"

#include <string>

#include "shell/config.h"
#include "shell/version.h"
#include "state/find_table.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/text_input.h"

namespace ra {

bool LaunchTokenAccepted(const std::string& commandTail) {
  std::size_t start = commandTail.find_first_not_of(' ');
  std::string rest = start == std::string::npos ? std::string() : commandTail.substr(start);
  return rest == kLaunchToken;
}

namespace {

// The three fixed lines: the title, the subtitle with the maximum number of
// finds, the status line with the maker's notice.
constexpr int kTitleRow = 1, kTitleCol = 30;
constexpr int kSubtitleRow = 2, kMaxFindsCol = 61;
constexpr std::string_view kSubtitle = " Search & Restore";
constexpr int kStatusRow = kRows, kNoticeCol = 25;
constexpr int kRefusalRow = 2;

}  // namespace

Screen StartUp(Machine& m, AppState& s) {
  s.mousePollDelay = kMousePollDelay;
  MouseInit(m, s);

  if (!LaunchTokenAccepted(m.CommandTail())) {
    m.ClearScreen();
    m.WriteAt(kRefusalRow, 1, "Program must be run from QX.BAT!");
    m.SetEnded(1);
    return Screen::kEnd;
  }

  ReadConfiguration(m, s);
  CreateFindTable(s);
  s.menuChoice = MenuChoice::kPath;

  using namespace colour;
  // The desk shows light grey and the fields bright white: both serve as backgrounds.
  m.SetPalette(kDesk, kStandardPalette[kLightGrey]);
  m.SetColour(kBrightWhite, kBlue);
  m.WriteAt(kTitleRow, 1, std::string(kCols, ' '));
  m.WriteAt(kTitleRow, kTitleCol, kTitle);

  m.SetPalette(kField, kStandardPalette[kBrightWhite]);
  m.SetColour(kDarkGrey, kMagenta);
  m.WriteAt(kSubtitleRow, 1, std::string(kSubtitle) + std::string(kCols - kSubtitle.size(), ' '));
  m.WriteAt(kSubtitleRow, kMaxFindsCol, "Maximum Finds =" + BasicNumber(s.maxFinds));

  m.SetColour(kYellow, kBlue);
  m.WriteAt(kStatusRow, 1, std::string(kCols, ' '));
  m.WriteAt(kStatusRow, kNoticeCol, kMakersNotice);

  s.fileSpec.clear();
  s.pathSpec.clear();
  s.findCount = 0;
  s.wildKind = WildKind::kNone;
  return Screen::kMainMenu;
}

}  // namespace ra

#include "shell/startup.h"

#include <string>

#include "state/find_table.h"
#include "shell/config.h"
#include "shell/version.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/text_input.h"

namespace ra {

bool LaunchTokenAccepted(const std::string& commandTail) {
  std::size_t start = commandTail.find_first_not_of(' ');
  std::string rest = start == std::string::npos ? std::string() : commandTail.substr(start);
  return rest == kLaunchToken;
}

Screen StartUp(Machine& m, AppState& s) {
  s.mousePollDelay = 0.07;
  MouseInit(m, s);

  if (!LaunchTokenAccepted(m.CommandTail())) {
    m.ClearScreen();
    m.WriteAt(2, 1, "Program must be run from QX.BAT!");
    m.SetEnded(1);
    return Screen::kEnd;
  }

  ReadConfiguration(m, s);
  CreateFindTable(s);
  s.menuChoice = MenuChoice::kPath;

  using namespace colour;
  m.SetPalette(6, 7);
  m.SetColour(kBrightWhite, kBlue);
  m.WriteAt(1, 1, std::string(80, ' '));
  m.WriteAt(1, 30, kTitle);

  m.SetPalette(5, 63);
  m.SetColour(kDarkGrey, kMagenta);
  m.WriteAt(2, 1, " Search & Restore" + std::string(63, ' '));
  m.WriteAt(2, 61, "Maximum Finds =" + BasicNumber(s.maxFinds));

  m.SetColour(kYellow, kBlue);
  m.WriteAt(25, 1, std::string(80, ' '));
  m.WriteAt(25, 25, kMakersNotice);

  s.fileSpec.clear();
  s.pathSpec.clear();
  s.findCount = 0;
  s.wildKind = "N";
  return Screen::kMainMenu;
}

}  // namespace ra

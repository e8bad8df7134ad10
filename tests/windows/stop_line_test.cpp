// The line on standard error after a stop, as the Windows build writes it:
// qx2.cfg's catalogue directory is a Windows one, with \ or / alike.
#include "shell/stop_line.h"

#include <gtest/gtest.h>

#include <string>

namespace ra {
namespace {

TEST(WindowsStopLine, TheCatalogueDirectoryHintKnowsWindowsSeparators) {
  struct Case {
    std::string catalogueDir, line;
  };
  const Case cases[] = {
      {"C:\\TAPE\\", "reel-archivist: C:\\TAPE\\murelok.dat: no such file (Error 53)"},
      {"C:/TAPE/", "reel-archivist: C:/TAPE/murelok.dat: no such file (Error 53)"},
      {"C:\\TAPE",
       "reel-archivist: C:\\TAPEmurelok.dat: no such file; the catalogue directory in qx2.cfg does not end in \\ "
       "(Error 53)"},
  };
  for (const auto& c : cases) {
    Stop stop(kErrFileNotFound);
    stop.file = c.catalogueDir + "murelok.dat";
    stop.reason = "no such file";
    AppState s;
    s.catalogueDir = c.catalogueDir;
    EXPECT_EQ(StopLine(stop, s, false), c.line);
  }
}

}  // namespace
}  // namespace ra

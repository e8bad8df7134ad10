#include "platform/terminal_terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace ra {

bool TerminfoHasMouse() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  char* kmous = tigetstr(const_cast<char*>("kmous"));
  bool has = kmous != nullptr && kmous != reinterpret_cast<char*>(-1) && kmous[0] != '\0';
  del_curterm(cur_term);
  return has;
}

}  // namespace ra

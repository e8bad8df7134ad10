/*
 * Answers the program's keyboard, mouse, path and drive calls; the host is asked for keys only
 * when the buffer is empty, but before each mouse query.
 */
#include "platform/machine.h"

#include "platform/stop.h"

namespace ra {

bool Machine::KeyWaiting() {
  if (keys_.empty()) host_.FetchInput(*this);
  return !keys_.empty();
}

std::optional<Key> Machine::ReadKey() {
  if (!KeyWaiting()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

MouseReport Machine::MouseQuery() {
  host_.BeforeMouseQuery(*this);
  return mouse_;
}

std::filesystem::path Machine::ResolvePath(const std::string& name) const {
  // The system would cut the name at a NUL and open some other file.
  if (name.find('\0') != std::string::npos) throw Stop(kErrBadFileName);
  std::filesystem::path p(name);
  if (p.is_absolute()) return p;
  return workDir_ / p;
}

// 'C' gives index 2 and tests bit 2. The range check comes first, so the shift count is never
// negative.
bool Machine::SelectDisk(char letter) {
  int index = letter - 'A';
  if (index < 0 || index >= logicalDrives_ || !(presentDrives_ >> index & 1)) return false;
  currentDrive_ = letter;
  return true;
}

}  // namespace ra

/*
 * Drains the keyboard or waits on it by repeating ReadKey.
 */
#include "ui/keyboard.h"

namespace ra {

void DiscardWaitingKeys(Machine& m) {
  while (m.ReadKey()) {
  }
}

Key WaitForKey(Machine& m) {
  for (;;)
    if (auto key = m.ReadKey()) return *key;
}

}  // namespace ra

#!/usr/bin/env bash
# A waiting program blocks on the terminal instead of spinning: on the menu (paced
# by the mouse poll), without a mouse (TERM=linux), and in a wait for a key alone
# (the limit stop's "Press ENTER."), where no mouse poll paces the loop.
# The bound is loose on purpose: a spinning loop burns a whole core (about 300
# ticks in 3 s); a blocked one a tick or two.
# Usage: idle_test.sh BINARY SOURCE_DIR
set -u
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

# CPU ticks (1/100 s on Linux) the program used in 3 seconds.
ticks_in_3s() {
  local pid before after
  pid=$(e2e_pid)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 3
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo $((after - before))
}

expect_idle() {  # WHAT
  local used
  used=$(ticks_in_3s)
  [ "$used" -le 30 ] || e2e_fail "$1: the program used $used ticks of CPU in 3 s while waiting"
}

printf '1\r\n""\r\n' >"$E2E_DIR/work/qx2.cfg"  # README.TXT is on three volumes of the sample

e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
expect_idle "the menu, with the mouse"
e2e_send M-f
e2e_wait_for "File Entry"
e2e_type README.TXT
e2e_send Enter
e2e_wait_for "This search has produced over 1 FINDS."
e2e_wait_settled
expect_idle "the limit stop's wait for a key"
e2e_send Enter
e2e_wait_for "Search Type"
e2e_escape
e2e_wait_exit >/dev/null

E2E_ENV="TERM=linux" e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
expect_idle "the menu without a mouse"
e2e_escape
e2e_wait_exit >/dev/null
echo "idle: ok"

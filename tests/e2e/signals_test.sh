#!/usr/bin/env bash
# Every signal that would end the program gives the terminal back first and
# ends it with 128 + the signal; a file-size limit is a full disk (Error 61),
# not a death by SIGXFSZ.
# Usage: signals_test.sh BINARY SOURCE_DIR
set -u
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

for sig in TERM HUP INT QUIT USR1 USR2 ALRM XCPU VTALRM PROF TRAP SYS IO PWR RTMIN RTMAX; do
  e2e_start /Vantel
  e2e_wait_for "Search Type"
  e2e_wait_settled
  kill -s "$sig" "$(e2e_pid)"
  code=$(e2e_wait_exit)
  want=$((128 + $(kill -l "$sig")))
  [ "$code" = "$want" ] || e2e_fail "SIG$sig: exit code '$code', wanted $want"
  e2e_check_restored
  e2e_capture | grep -qF "Search Type" || e2e_fail "SIG$sig: the last picture is not on the screen"
done

# SIGPIPE is ignored: the program runs on.
e2e_start /Vantel
e2e_wait_for "Search Type"
kill -s PIPE "$(e2e_pid)"
e2e_send Tab
e2e_wait_for "►     File     ◄"
e2e_escape
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "after SIGPIPE: exit code '$code', wanted 0"
e2e_check_restored

# A path search of the root writes more than 1000 bytes of listing.
E2E_ENV="prlimit --fsize=1000 --" e2e_start /Vantel
e2e_path_search_root
code=$(e2e_wait_exit)
[ "$code" = 2 ] || e2e_fail "a file-size limit: exit code '$code', wanted 2"
e2e_check_restored
e2e_capture | grep -qF "Error 61 at pgm-ctr: PathSearch" || e2e_fail "a file-size limit: no Error 61 report"
size=$(stat -c %s "$E2E_DIR/work/murelok.vew")
[ "$size" -le 1000 ] || e2e_fail "the view file grew to $size bytes past the limit"
echo "signals: ok"

#!/usr/bin/env bash
# The real binary in tmux, from the menu through a file search, Select, the
# restore options, the tape request and the confirmation to restorqx.bat.
# Usage: restore_road_test.sh BINARY SOURCE_DIR
set -u
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

work="$E2E_DIR/work"
printf '500\r\n""\r\n' >"$work/qx2.cfg"
printf '"HEADER"\r\nK1,\\DOCS\\,REPORT.TXT\r\nK2,\\OLD\\,OTHER.TXT\r\n' >"$work/murelok.dat"
printf 'HEADER\r\nK1,WEEKLY01,2,01-02-1995,10:00:00\r\nK2,WEEKLY02,3,01-02-1995,10:00:00\r\n' >"$work/murelok.key"

# From the menu: a file search for REPORT.TXT (the name typed, or kept from
# the search before) and Select, to the restore options.
to_restore_options() {
  e2e_wait_for "Search Type"
  e2e_send M-f
  if [ "$1" = typed ]; then
    e2e_wait_for "File Entry"
    e2e_type report.txt
  else
    e2e_wait_for ">REPORT.TXT..<"
  fi
  e2e_send Enter
  e2e_wait_for "Search Results (Finds)"
  e2e_send M-s
}

e2e_start /Vantel
to_restore_options typed
e2e_wait_for "Restoring Find# 1 for REPORT.TXT"
e2e_send M-c
e2e_wait_for "Place Tape with the ID of WEEKLY01 in the tape drive."
e2e_wait_for "Continue?    ► YES"  # the pair is drawn after the two tones
e2e_send Enter
e2e_wait_for "Check the above command carefully. Continue?"
e2e_capture | grep -qF 'TAPE RESTORE \DOCS\REPORT.TXT C:\DOCS\REPORT.TXT /-O/P/-S/V=2' ||
  e2e_fail "the command is not shown for confirmation"
e2e_type y
e2e_wait_ok_exit

e2e_expect_bytes "$work/restorqx.bat" \
  '@echo off\r\nTAPE RESTORE \\DOCS\\REPORT.TXT C:\\DOCS\\REPORT.TXT /-O/P/-S/V=2   \r\npause\r\n' \
  "restorqx.bat does not hold exactly its three lines"

# A directory no DOS name can hold reaches a file search's line through the
# restore-to path it starts as, with subdirectories YES: refused there, and
# restored once another path is typed in its place.
printf '"HEADER"\r\nK1,"\\MY DIR\\",REPORT.TXT\r\n' >"$work/murelok.dat"
rm -f "$work/restorqx.bat"
e2e_start /Vantel
to_restore_options typed
e2e_wait_for 'Path >\MY DIR\REPORT.TXT'
e2e_click 12 46  # subdirectories YES
e2e_wait_for "Include Files in Subdirectories?     ► YES ◄"
e2e_send M-c
e2e_wait_for "Restore Stopped!"
[ ! -e "$work/restorqx.bat" ] || e2e_fail "a refused command left a batch file"
# The window beeps and drops what was typed meanwhile, then takes any key: F12,
# which the menu passes over, until the menu is back.
for _ in $(seq 50); do
  e2e_capture | grep -qF "Search Type" && break
  e2e_send F12
  sleep 0.1
done
to_restore_options kept
e2e_wait_for 'Path >\MY DIR\REPORT.TXT'
e2e_send Tab
for _ in $(seq 18); do e2e_send BSpace; done
e2e_type '\OUT\'
e2e_wait_for 'Path >\OUT\.'
e2e_click 12 46
e2e_wait_for "Include Files in Subdirectories?     ► YES ◄"
e2e_send M-c
e2e_wait_for "Continue?    ► YES"
e2e_send Enter
e2e_wait_for "Check the above command carefully. Continue?"
e2e_type y
e2e_wait_ok_exit
e2e_expect_bytes "$work/restorqx.bat" \
  '@echo off\r\nTAPE RESTORE \\REPORT.TXT C:\\OUT\\ /-O/P/S/V=2   \r\npause\r\n' \
  "a find whose directory only the default path held is not restored to the typed path"
echo "restore road: ok"

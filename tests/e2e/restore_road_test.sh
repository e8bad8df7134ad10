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

e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_send M-f
e2e_wait_for "File Entry"
e2e_type report.txt
e2e_send Enter
e2e_wait_for "Search Results (Finds)"
e2e_send M-s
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
echo "restore road: ok"

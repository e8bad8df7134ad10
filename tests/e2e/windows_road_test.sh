#!/usr/bin/env bash
# The Windows build under wine, in a tmux pane as its console: started from
# QX.BAT by cmd, a file search on the sample catalogue, a restore of one find,
# restorqx.bat byte for byte and run by cmd with a stand-in tape program; the
# refusal without the launch token; the stop report; Ctrl+C as a signal
# giving the console back.
# Usage: windows_road_test.sh BINARY SOURCE_DIR   (BINARY, the POSIX build, is not used)
set -u
source "$2/tests/windows/e2e_wine.sh"
win_setup "$2"
work=$WIN_WORK

# --- From QX.BAT to restorqx.bat ---
e2e_start cmd /c QX.BAT
e2e_wait_for "Search Type"
e2e_wait_settled
[[ "$(e2e_row 1)" == *"Reel Archivist - V2.0"* ]] || e2e_fail "row 1 reads '$(e2e_row 1)'"
win_expect_colour 1 1 "15 1" "the title row (bright white on blue)"
win_expect_colour 25 30 "14 1" "the status line (yellow on blue)"
win_expect_colour 7 39 "0 5" "the selected Path button (the attribute as it is)"
[[ "$(e2e_row 7)" == *"►     Path     ◄"* ]] || e2e_fail "Path is not the selected button: '$(e2e_row 7)'"
e2e_send Tab
e2e_wait_for "►     File     ◄"
e2e_send Enter
e2e_wait_for "File Entry"
e2e_type report.txt
e2e_send Enter
e2e_wait_for "Search Results (Finds)"
e2e_wait_for "2 Restore Selections for REPORT.TXT"
e2e_send Down
e2e_send Up
e2e_send M-s
e2e_wait_for "Restoring Find# 1 for REPORT.TXT"
e2e_send M-c
e2e_wait_for "Place Tape with the ID of WEEKLY01 in the tape drive."
e2e_wait_for "Continue?    ► YES"  # drawn after the two tones
e2e_send Enter
e2e_wait_for "Check the above command carefully. Continue?"
# The current drive is the working directory's: Z, wine's drive for the Unix root.
command='TAPE RESTORE \DOCS\REPORT.TXT Z:\DOCS\REPORT.TXT /-O/P/-S/V=2'
e2e_capture | grep -qF "$command" || e2e_fail "the command is not shown for confirmation"
e2e_type y
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "the program ended with exit code '$code', wanted 0"
e2e_check_restored
e2e_expect_bytes "$work/restorqx.bat" \
  '@echo off\r\nTAPE RESTORE \\DOCS\\REPORT.TXT Z:\\DOCS\\REPORT.TXT /-O/P/-S/V=2   \r\npause\r\n' \
  "restorqx.bat does not hold exactly its three lines"

# The batch file under cmd.exe: the tape program receives the command as confirmed.
cp "$WIN_BUILD/TAPE.exe" "$work/"
(cd "$work" && timeout 60 "$WIN_WINE" cmd /c restorqx.bat </dev/null >/dev/null 2>&1) ||
  e2e_fail "cmd /c restorqx.bat failed"
e2e_expect_bytes "$work/tape.log" 'TAPE RESTORE \\DOCS\\REPORT.TXT Z:\\DOCS\\REPORT.TXT /-O/P/-S/V=2   \n' \
  "the tape program did not receive the command as confirmed"

# --- Started without its token ---
e2e_start reel-archivist.exe
code=$(e2e_wait_exit)
[ "$code" = 1 ] || e2e_fail "a refused launch ended with exit code '$code', wanted 1"
e2e_wait_for "Program must be run from QX.BAT!"
e2e_check_restored

# --- A stop: the catalogue is missing ---
mv "$work/murelok.dat" "$work/murelok.gone"
e2e_start reel-archivist.exe /Vantel
e2e_wait_for "Search Type"
e2e_send M-f
e2e_wait_for "File Entry"
e2e_type report.txt
e2e_send Enter
code=$(e2e_wait_exit)
[ "$code" = 2 ] || e2e_fail "the stop ended with exit code '$code', wanted 2"
e2e_wait_for "Error 53 at pgm-ctr: "
e2e_wait_for "reel-archivist: murelok.dat: no such file (Error 53)"  # below it, on standard error
e2e_check_restored
mv "$work/murelok.gone" "$work/murelok.dat"

# --- Ctrl+C as a signal (wine's for SIGINT): the console given back, the last picture left ---
e2e_start reel-archivist.exe /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
kill -INT "$(e2e_pid)"
code=$(e2e_wait_exit)
[ "$code" = 58 ] || e2e_fail "Ctrl+C ended with exit code '$code', wanted 58 (STATUS_CONTROL_C_EXIT's low byte)"
e2e_check_restored
e2e_wait_for "Exit Software"
echo "windows road: ok"

#!/usr/bin/env bash
# The real binary in tmux, from the menu through a file search, Select, the
# restore options, the tape request and the confirmation to restorqx.bat.
# Usage: restore_road_test.sh BINARY SOURCE_DIR
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
server="ra-restore-road-$$"
cleanup() {
  tmux -L "$server" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

printf '500\r\n""\r\n' >"$work/qx2.cfg"
printf '"HEADER"\r\nK1,\\DOCS\\,REPORT.TXT\r\nK2,\\OLD\\,OTHER.TXT\r\n' >"$work/murelok.dat"
printf 'HEADER\r\nK1,WEEKLY01,2,01-02-1995,10:00:00\r\nK2,WEEKLY02,3,01-02-1995,10:00:00\r\n' >"$work/murelok.key"

tmux -L "$server" new-session -d -s s -x 80 -y 25 \
  "cd '$work' && sh -c '\"$bin\" /Vantel; echo EXIT=\$?; sleep 30'"

screen() { tmux -L "$server" capture-pane -p -t s; }
# Waits until the screen shows the text, for at most 10 seconds.
wait_for() {
  for _ in $(seq 1 100); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $1" >&2
  screen >&2
  exit 1
}
keys() { tmux -L "$server" send-keys -t s "$@"; }

wait_for "Search Type"
keys M-f
wait_for "File Entry"
keys -l report.txt
keys Enter
wait_for "Search Results (Finds)"
keys M-s
wait_for "Restoring Find# 1 for REPORT.TXT"
keys M-c
wait_for "Place Tape with the ID of WEEKLY01 in the tape drive."
wait_for "Continue?    ► YES"  # the pair is drawn after the two tones
keys Enter
wait_for "Check the above command carefully. Continue?"
screen | grep -qF 'TAPE RESTORE \DOCS\REPORT.TXT C:\DOCS\REPORT.TXT /-O/P/-S/V=2' || { screen >&2; exit 1; }
keys y
wait_for "EXIT=0"

expected=$(mktemp)
printf '@echo off\r\nTAPE RESTORE \\DOCS\\REPORT.TXT C:\\DOCS\\REPORT.TXT /-O/P/-S/V=2   \r\npause\r\n' >"$expected"
if ! cmp "$expected" "$work/restorqx.bat"; then
  od -c "$work/restorqx.bat" >&2
  rm -f "$expected"
  exit 1
fi
rm -f "$expected"
echo "restore road: ok"

#!/usr/bin/env bash
# The real program in tmux: the Search Type menu in colour, Tab, a click on
# nothing, Escape; the terminal given back with the last picture above the
# prompt. Then the refusal without the launch token.
# Usage: menu_test.sh BINARY SOURCE_DIR
set -u
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

expect_colour() {  # ROW COL "FG BG" WHAT
  local got
  got=$(e2e_colour_at "$1" "$2")
  [ "$got" = "$3" ] || e2e_fail "$4 at row $1, column $2: colours $got, wanted $3"
}

# What the program writes from now on, byte for byte, goes to FILE.
record_bytes() { e2e_tmux pipe-pane -o -t s "cat >> '$1'"; }

expect_bytes_hold() {  # FILE TEXT WHAT: waits until the recorded bytes hold TEXT
  local end=$((SECONDS + E2E_TIMEOUT))
  until grep -qaF -- "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt $end ] || e2e_fail "$3: not in the bytes written: $(perl -pe 's/\e/\\e/g' "$1" | head -c 2000)"
    sleep 0.05
  done
}

# --- The menu, in both colour forms the terminal host writes ---
for colourterm in "" truecolor; do
  E2E_ENV=${colourterm:+COLORTERM=$colourterm} e2e_start /Vantel
  e2e_wait_for "Search Type"
  e2e_wait_settled

  row1=$(e2e_row 1)
  [[ "$row1" == *"Reel Archivist - V2.0"* ]] || e2e_fail "row 1 reads '$row1'"
  expect_colour 1 1 "15 1" "the title row (bright white on blue)"
  expect_colour 2 5 "8 15" "the subtitle (dark grey on bright white, by the palette)"
  [[ "$(e2e_row 7)" == *"►     Path     ◄"* ]] || e2e_fail "Path is not the selected button: '$(e2e_row 7)'"
  expect_colour 7 39 "0 15" "the selected Path button"
  expect_colour 10 39 "0 7" "the File button (light grey by the palette)"
done

e2e_send Tab
e2e_wait_for "►     File     ◄"
[[ "$(e2e_row 7)" != *"►"* ]] || e2e_fail "Path still looks selected after Tab"
expect_colour 10 39 "0 15" "the selected File button"
expect_colour 7 39 "0 7" "the Path button after Tab"

# A click on the empty desk does nothing.
e2e_wait_settled
before_click=$(e2e_capture -e)
e2e_click 21 5
e2e_wait_settled
[ "$(e2e_capture -e)" = "$before_click" ] || e2e_fail "a click on the desk changed the screen"

e2e_escape
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "Escape ended the program with exit code '$code', wanted 0"
e2e_check_restored

# The last picture stays on the normal screen, the prompt's line below it.
screen=$(e2e_capture)
grep -qF "Search Type" <<<"$screen" || e2e_fail "the menu is not left on the screen"
grep -qF "►     File     ◄" <<<"$screen" || e2e_fail "the last picture is not the menu as it was"
title=$(grep -nF "Search Type" <<<"$screen" | head -1 | cut -d: -f1)
expect_colour "$title" 34 "15 1" "the menu's title bar in the last picture"
cursor=$(e2e_tmux display -p -t s '#{cursor_x} #{cursor_y}')
last=$(grep -n . <<<"$screen" | tail -1 | cut -d: -f1)
[ "$cursor" = "0 $last" ] || e2e_fail "the prompt would stand at (x y) = ($cursor), not at the start of the line below row $last"

# --- A click on Exit Software ends the program ---
e2e_start /Vantel
e2e_wait_for "Exit Software"
e2e_wait_settled
e2e_click 14 36
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "a click on Exit Software: exit code '$code', wanted 0"
e2e_check_restored

# --- Too small a terminal holds the program; keys typed meanwhile wait ---
e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
xterm_bytes=$E2E_DIR/xterm-bytes
record_bytes "$xterm_bytes"
e2e_resize 70 20
e2e_wait_for "needs a terminal of at least 80x25 (this one is 70x20)"
e2e_send Tab
sleep 0.3
e2e_capture | grep -qF "►" && e2e_fail "the menu was drawn in a terminal too small for it"
e2e_resize 80 25
e2e_wait_for "►     File     ◄"
e2e_wait_gone "needs a terminal"
expect_colour 1 1 "15 1" "the title row after the resize"

# --- SIGTERM gives the terminal back, the last picture above the prompt ---
kill -TERM "$(e2e_pid)"
code=$(e2e_wait_exit)
[ "$code" = 143 ] || e2e_fail "SIGTERM: exit code '$code', wanted 143"
e2e_check_restored
e2e_capture | grep -qF "►     File     ◄" || e2e_fail "SIGTERM: the last picture is not on the screen"
# Only the Linux console hears of palettes: to another terminal ESC ] opens a string that eats what follows.
expect_bytes_hold "$xterm_bytes" $'\e[1;1H' "the repaint after the resize"
expect_bytes_hold "$xterm_bytes" $'\e[?1049l' "SIGTERM: the reset"
! grep -qaF $'\e]' "$xterm_bytes" || e2e_fail "a console palette sequence was sent to $(e2e_tmux show -gv default-terminal)"

# --- TERM=linux in tmux is no Linux console: no palette, no mouse; no alternate screen by its entry ---
# The console's own path (its palette set and given back) needs a real virtual
# console; the unit tests show its bytes.
E2E_ENV="TERM=linux" e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
state=$(e2e_tmux display -p -t s '#{alternate_on} #{mouse_any_flag}')
[ "$state" = "0 0" ] || e2e_fail "TERM=linux: (alternate mouse) = ($state), wanted (0 0)"
# Bright white and light grey as on any terminal, not magenta and brown.
expect_colour 2 5 "8 15" "TERM=linux: the subtitle (dark grey on bright white)"
expect_colour 7 39 "0 15" "TERM=linux: the selected Path button (bright white)"
expect_colour 10 39 "0 7" "TERM=linux: the File button (light grey)"
linux_bytes=$E2E_DIR/linux-bytes
record_bytes "$linux_bytes"
e2e_resize 70 20
e2e_wait_for "needs a terminal of at least 80x25"
e2e_resize 80 25
e2e_wait_for "►     Path     ◄"
expect_bytes_hold "$linux_bytes" $'\e[1;1H' "TERM=linux: the repaint after the resize"
e2e_send M-f
e2e_wait_for "File Entry"
e2e_escape
e2e_wait_for "Search Type"
e2e_wait_settled
e2e_escape
code=$(e2e_wait_exit)
[ "$code" = 0 ] || e2e_fail "TERM=linux: exit code '$code', wanted 0"
e2e_check_restored
e2e_capture | grep -qF "Exit Software" || e2e_fail "TERM=linux: the last picture is not on the screen"
! grep -qaF $'\e]' "$linux_bytes" || e2e_fail "TERM=linux in tmux: a console palette sequence was sent"
selected=$(e2e_capture | grep -n "►" | head -1 | cut -d: -f1)
expect_colour "$selected" 39 "0 15" "TERM=linux: the selected button in the last picture (bright white)"

# --- Without the launch token ---
e2e_start
code=$(e2e_wait_exit)
[ "$code" = 1 ] || e2e_fail "without the token: exit code '$code', wanted 1"
e2e_check_restored
e2e_capture | grep -qF "Program must be run from QX.BAT!" || e2e_fail "without the token: no refusal on the screen"

echo "menu_test: passed"

#!/usr/bin/env bash
# The real program in tmux, in the terminals people have: one of 80x24, a
# dumb one, junk on the screen and Ctrl+L, a stop and a continue by the shell's
# job control, and a stop report on a row of its own with the line on
# standard error that says which file failed.
# Usage: terminal_test.sh BINARY SOURCE_DIR
set -u
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

work=$E2E_DIR/work

# --- 80x24: the message says what to do; keys typed meanwhile wait; Esc leaves ---
E2E_SIZE=80x24 e2e_start /Vantel
e2e_wait_for "needs a terminal of at least 80x25 (this one is 80x24)."
e2e_wait_for "Make the window at least 80x25, or press Esc to leave."
e2e_resize 80 25
e2e_wait_for "►     Path     ◄"
e2e_wait_settled
e2e_resize 80 24
e2e_wait_for "press Esc to leave"
e2e_send Tab
sleep 0.3
e2e_capture | grep -qF "Search Type" && e2e_fail "80x24: the menu was drawn in a terminal too small for it"
e2e_resize 80 25
e2e_wait_for "►     File     ◄"  # the Tab typed meanwhile, kept for the menu
e2e_resize 80 24
e2e_wait_for "press Esc to leave"
e2e_escape
code=$(e2e_wait_exit)
[ "$code" = 1 ] || e2e_fail "Esc at the size message: exit code '$code', wanted 1"
e2e_check_restored
e2e_wait_for "reel-archivist: the terminal is 80x24; the program needs at least 80x25"

# Ctrl+C leaves as an interrupt would; the size message is the first thing shown.
E2E_SIZE=80x24 e2e_start /Vantel
e2e_wait_for "press Esc to leave"
e2e_send C-c
code=$(e2e_wait_exit)
[ "$code" = 130 ] || e2e_fail "Ctrl+C at the size message: exit code '$code', wanted 130"
e2e_check_restored

# --- TERM=dumb: a clear refusal; the terminal is never touched ---
E2E_ENV="TERM=dumb" e2e_start /Vantel
code=$(e2e_wait_exit)
[ "$code" = 1 ] || e2e_fail "TERM=dumb: exit code '$code', wanted 1"
e2e_check_restored
e2e_capture -J | grep -qF "reel-archivist: TERM=dumb cannot move the cursor, as a full-screen program must" ||
  e2e_fail "TERM=dumb: no refusal"

# --- TERM=vt100: by its entry no colour, no alternate screen; the picture stays on its one screen ---
E2E_ENV="TERM=vt100" e2e_start /Vantel
e2e_wait_for "►     Path     ◄"
e2e_wait_settled
[ "$(e2e_tmux display -p -t s '#{alternate_on}')" = 0 ] || e2e_fail "TERM=vt100: an alternate screen was asked for"
! e2e_capture -e | grep -qE $'\e\\[([0-9;]*;)?(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38|48)[;m]' ||
  e2e_fail "TERM=vt100: colours were sent"
e2e_escape
e2e_wait_ok_exit
e2e_capture | grep -qF "►     Path     ◄" || e2e_fail "TERM=vt100: the last picture is not on the screen"

# --- Ctrl+L draws the whole screen again over whatever was written to the terminal ---
e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
clean=$(e2e_capture -e)
printf '\033[3;5HJUNK FROM ELSEWHERE\033[10;1H\033[44m          ' >"$(e2e_tmux display -p -t s '#{pane_tty}')"
e2e_wait_for "JUNK FROM ELSEWHERE"
e2e_send C-l
e2e_wait_gone "JUNK FROM ELSEWHERE"
e2e_wait_settled
[ "$(e2e_capture -e)" = "$clean" ] || e2e_fail "Ctrl+L: the screen is not as it was"
e2e_escape
e2e_wait_ok_exit

# --- SIGTSTP and Ctrl+Z: the terminal given back to the shell; fg takes it again and redraws ---
# A runner with job control, as an interactive shell has it: the program is a
# job of its own, stopped jobs hand the terminal back to the shell, and `fg`
# continues them with SIGCONT.
cat >"$E2E_DIR/jobs.sh" <<'EOF'
stty -g > ../before
set -m
sh -c 'echo $$ > ../pid; exec "$@"' sh "$@"
echo "status=$?" > ../stopped
stty -g > ../during
while [ ! -e ../resume ]; do sleep 0.05; done
rm -f ../resume
fg
echo "exit=$?" > ../rc
stty -g > ../after
exec sleep 120
EOF
for how in signal key; do
  rm -f "$E2E_DIR/stopped" "$E2E_DIR/during" "$E2E_DIR/resume"
  E2E_RUNNER=jobs.sh e2e_start /Vantel
  e2e_wait_for "Search Type"
  e2e_wait_settled
  if [ $how = signal ]; then kill -TSTP "$(e2e_pid)"; else e2e_send C-z; fi
  e2e_wait_file stopped
  [ "$(cat "$E2E_DIR/stopped")" = "status=148" ] || e2e_fail "$how: the program did not stop: $(cat "$E2E_DIR/stopped")"
  cmp -s "$E2E_DIR/before" "$E2E_DIR/during" || e2e_fail "$how: the terminal's modes were not given back while stopped"
  state=$(e2e_tmux display -p -t s '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
  [ "$state" = "0 1 0" ] || e2e_fail "$how: while stopped (alternate cursor mouse) = ($state), wanted (0 1 0)"
  touch "$E2E_DIR/resume"
  e2e_wait_for "Search Type"
  e2e_wait_for "►     Path     ◄"
  state=$(e2e_tmux display -p -t s '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
  [ "$state" = "1 0 1" ] || e2e_fail "$how: continued (alternate cursor mouse) = ($state), wanted (1 0 1)"
  e2e_send Tab
  e2e_wait_for "►     File     ◄"
  e2e_escape
  e2e_wait_ok_exit
done

# Started with SIGTSTP ignored, as a shell does where nothing could continue
# it, the program is never stopped, job control or not.
cat >"$E2E_DIR/nostop.sh" <<'EOF'
trap '' TSTP
stty -g > ../before
set -m
sh -c 'echo $$ > ../pid; exec "$@"' sh "$@"
echo "exit=$?" > ../rc
stty -g > ../after
exec sleep 120
EOF
E2E_RUNNER=nostop.sh e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
kill -TSTP "$(e2e_pid)"
e2e_send C-z Tab
e2e_wait_for "►     File     ◄"
[ "$(e2e_tmux display -p -t s '#{alternate_on}')" = 1 ] || e2e_fail "SIGTSTP ignored: the terminal was given back"
e2e_escape
e2e_wait_ok_exit

# --- A stop report stands on a row of its own; standard error says which file and why ---
# A catalogue directory written without its trailing slash.
mkdir -p "$work/catalogue"
cp "$work/murelok.dat" "$work/murelok.key" "$work/catalogue/"
printf '500\r\n"catalogue"\r\n' >"$work/qx2.cfg"
cat >"$E2E_DIR/stderr.sh" <<'EOF'
stty -g > ../before
sh -c 'echo $$ > ../pid; exec "$@" 2> ../stderr' sh "$@"
echo "exit=$?" > ../rc
stty -g > ../after
exec sleep 120
EOF
E2E_RUNNER=stderr.sh e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_send M-f
e2e_wait_for "File Entry"
e2e_type readme.txt
e2e_send Enter
code=$(e2e_wait_exit)
[ "$code" = 2 ] || e2e_fail "a missing catalogue: exit code '$code', wanted 2"
e2e_check_restored
# Right after the cleared work area the report takes the status line's row, and nothing else is on it.
e2e_capture | grep -qxF "Error 53 at pgm-ctr: FileSearch" ||
  e2e_fail "no row that holds the stop report alone: $(e2e_capture | grep -F 'Error 53')"
e2e_expect_bytes "$E2E_DIR/stderr" \
  'reel-archivist: cataloguemurelok.dat: no such file; the catalogue directory in qx2.cfg does not end in / (Error 53)\n' \
  "standard error does not hold the one line that names the file"

# The same on the terminal, below the last picture, where the shell keeps it.
e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_send M-f
e2e_wait_for "File Entry"
e2e_type readme.txt
e2e_send Enter
code=$(e2e_wait_exit)
[ "$code" = 2 ] || e2e_fail "a missing catalogue: exit code '$code', wanted 2"
screen=$(e2e_capture -J)
report=$(grep -nxF "Error 53 at pgm-ctr: FileSearch" <<<"$screen" | cut -d: -f1)
line=$(grep -nF "reel-archivist: cataloguemurelok.dat: no such file" <<<"$screen" | cut -d: -f1)
[ -n "$report" ] && [ "$line" = $((report + 1)) ] ||
  e2e_fail "the line on standard error is not right below the report (rows '$report' and '$line')"

echo "terminal: ok"

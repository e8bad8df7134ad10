# Helpers for end-to-end tests: the real binary in a private tmux server of
# 80x25, driven by send-keys and read back with capture-pane.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_setup BINARY SOURCE_DIR      # a temp dir with the sample catalogue; cleans up on exit
#   e2e_files FILE...                # more files for the program's directory
#   E2E_ENV="COLORTERM=truecolor" e2e_start /Vantel
#   E2E_SIZE=80x24 E2E_RECORD=FILE E2E_RUNNER=SCRIPT e2e_start /Vantel  # see e2e_start
#   e2e_wait_for "Search Type"; e2e_send Tab; e2e_click 14 35; e2e_escape
#   e2e_wait_exit; e2e_check_restored
#
# Works as root, without a terminal of its own, with no input, in CI. It only
# ever kills the tmux server it started.

E2E_TIMEOUT=${E2E_TIMEOUT:-15}  # seconds any wait may take
E2E_BIN=
E2E_DIR=   # holds tmux.conf, run.sh and the state files; the program runs in $E2E_DIR/work
E2E_SOCK=

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_SOCK" ] && e2e_tmux has-session -t s 2>/dev/null; then
    echo "--- screen ---" >&2
    e2e_capture >&2
    echo "--------------" >&2
  fi
  exit 1
}

e2e_tmux() { tmux -L "$E2E_SOCK" -f "$E2E_DIR/tmux.conf" "$@"; }

e2e_cleanup() {
  if [ -n "$E2E_SOCK" ]; then
    tmux -L "$E2E_SOCK" kill-server 2>/dev/null
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCK"
  fi
  if [ -n "$E2E_DIR" ]; then rm -rf "$E2E_DIR"; fi
}

# e2e_setup BINARY SOURCE_DIR: checks the tools, makes the temp dir, copies the sample catalogue.
e2e_setup() {
  [ $# -ge 2 ] || e2e_fail "usage: $0 BINARY SOURCE_DIR"
  E2E_BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  [ -x "$E2E_BIN" ] || e2e_fail "no program at $1"
  command -v tmux >/dev/null || e2e_fail "tmux is not installed"
  command -v perl >/dev/null || e2e_fail "perl is not installed"
  unset TMUX TMUX_PANE
  export LC_ALL=C.UTF-8 LANG=C.UTF-8
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ra-e2e.XXXXXX") || e2e_fail "cannot make a temp dir"
  E2E_SOCK="ra-e2e-$$-$(basename "$0" .sh)"
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM HUP
  mkdir "$E2E_DIR/work"
  cp "$2/sample/qx2.cfg" "$2/sample/murelok.dat" "$2/sample/murelok.key" "$E2E_DIR/work/" ||
    e2e_fail "no sample catalogue in $2/sample"
  local term=screen
  if infocmp tmux-256color >/dev/null 2>&1; then term=tmux-256color; fi
  cat >"$E2E_DIR/tmux.conf" <<EOF
set -g status off
set -g default-terminal $term
set -g history-limit 200
set -g escape-time 0
EOF
  # The program's own pid, its exit code and the terminal modes before and after it.
  cat >"$E2E_DIR/run.sh" <<'EOF'
while [ -e ../hold ] && [ ! -e ../go ]; do sleep 0.02; done
stty -g > ../before
sh -c 'echo $$ > ../pid; exec "$@"' sh "$@"
echo "exit=$?" > ../rc
stty -g > ../after
exec sleep 120
EOF
}

# e2e_files FILE...: copies files into the program's directory.
e2e_files() { cp "$@" "$E2E_DIR/work/" || e2e_fail "cannot copy $*"; }

# e2e_start [ARG...]: (re)starts the program with these arguments in a fresh
# 80x25 pane. E2E_ENV may hold VAR=value words for its environment; E2E_SIZE
# another size (COLSxROWS); E2E_RECORD a file that gets every byte the program
# writes from its first on; E2E_RUNNER a script of the test's own in $E2E_DIR
# to run it, in place of run.sh (it writes the same files).
e2e_start() {
  tmux -L "$E2E_SOCK" kill-server 2>/dev/null
  rm -f "$E2E_DIR/before" "$E2E_DIR/after" "$E2E_DIR/rc" "$E2E_DIR/pid" "$E2E_DIR/hold" "$E2E_DIR/go"
  local size=${E2E_SIZE:-80x25} runner=${E2E_RUNNER:-run.sh}
  if [ -n "${E2E_RECORD:-}" ]; then touch "$E2E_DIR/hold"; fi
  # tmux's client now and then reports a lost server although the server it
  # started runs on with the session: what counts is whether the session is there.
  # kill-server returns before the old server has gone, and a client that
  # reaches it meanwhile loses it with no session made: then it tries again.
  local tries=0
  # shellcheck disable=SC2086
  until e2e_tmux new-session -d -s s -x "${size%x*}" -y "${size#*x}" -c "$E2E_DIR/work" \
    sh "../$runner" env -u COLORTERM -u NO_COLOR ${E2E_ENV:-} "$E2E_BIN" "$@" ||
    e2e_tmux has-session -t s 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || e2e_fail "tmux could not start"
    sleep 0.1
    rm -f "$E2E_DIR/before" "$E2E_DIR/after" "$E2E_DIR/rc" "$E2E_DIR/pid"
  done
  if [ -n "${E2E_RECORD:-}" ]; then
    e2e_tmux pipe-pane -o -t s "cat >> '$E2E_RECORD'"
    touch "$E2E_DIR/go"
  fi
  e2e_wait_file pid
}

e2e_wait_file() {
  local end=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$E2E_DIR/$1" ]; do
    [ $SECONDS -lt $end ] || e2e_fail "timed out waiting for $1"
    sleep 0.05
  done
}

e2e_pid() { cat "$E2E_DIR/pid"; }

# Keys by tmux's names (Enter Tab Escape BSpace Up M-f F1 ...); text with e2e_type.
e2e_send() { e2e_tmux send-keys -t s "$@"; }
e2e_type() { e2e_tmux send-keys -t s -l "$1"; }
# Escape, then a gap longer than the program's ESC timeout so the next key stands alone.
e2e_escape() {
  e2e_send Escape
  sleep 0.15
}

# e2e_click ROW COL [BUTTON]: an SGR mouse press and, a moment later, its
# release at a 1-based cell. BUTTON: 0 left (default), 2 right.
e2e_click() {
  local b=${3:-0}
  e2e_type $'\e'"[<$b;$2;$1M"
  sleep 0.15
  e2e_type $'\e'"[<$b;$2;$1m"
}

e2e_resize() { e2e_tmux resize-window -t s -x "$1" -y "$2"; }

# The screen as text, one line a row (trailing blanks dropped by tmux).
e2e_capture() { e2e_tmux capture-pane -p -t s "$@"; }
e2e_row() { e2e_capture | sed -n "${1}p"; }

# e2e_wait_for TEXT [SECONDS]: polls until TEXT is on the screen.
e2e_wait_for() {
  local end=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  until e2e_capture | grep -qF -- "$1"; do
    [ $SECONDS -lt $end ] || e2e_fail "timed out waiting for '$1'"
    sleep 0.05
  done
}

# e2e_wait_gone TEXT [SECONDS]: polls until TEXT has left the screen.
e2e_wait_gone() {
  local end=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  while e2e_capture | grep -qF -- "$1"; do
    [ $SECONDS -lt $end ] || e2e_fail "timed out waiting for '$1' to go"
    sleep 0.05
  done
}

# Waits until text and colours have not changed for 300 ms.
e2e_wait_settled() {
  local end=$((SECONDS + E2E_TIMEOUT)) last= now= same=0
  while [ $same -lt 4 ]; do
    [ $SECONDS -lt $end ] || e2e_fail "the screen never settled"
    sleep 0.1
    now=$(e2e_capture -e)
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
  done
}

# The screen's colours as the 16 DOS colours: one line a row, two hex digits a
# cell (foreground, background), whatever form of SGR the program used.
e2e_colours() {
  e2e_capture -e -N "$@" | perl -CS -ne '
    BEGIN {
      @vga = ([0,0,0],[0,0,170],[0,170,0],[0,170,170],[170,0,0],[170,0,170],[170,85,0],[170,170,170],
              [85,85,85],[85,85,255],[85,255,85],[85,255,255],[255,85,85],[255,85,255],[255,255,85],[255,255,255]);
      @ansi = (0,4,2,6,1,5,3,7);  # ANSI order to DOS order: red and blue swap
      ($fg, $bg) = (7, 0);
    }
    sub nearest { my ($r,$g,$b) = @_; my ($best,$bd) = (0, 1e9);
      for my $i (0..15) { my $d = ($r-$vga[$i][0])**2 + ($g-$vga[$i][1])**2 + ($b-$vga[$i][2])**2;
        ($best,$bd) = ($i,$d) if $d < $bd; } $best }
    sub c256 { my $n = shift; return $n < 8 ? $ansi[$n] : $ansi[$n-8] + 8 if $n < 16;
      if ($n >= 232) { my $v = 8 + 10*($n-232); return nearest($v,$v,$v); }
      $n -= 16; my @l = (0,95,135,175,215,255);
      nearest($l[int($n/36)], $l[int($n/6)%6], $l[$n%6]) }
    chomp; my $row = "";
    while (length) {
      if (s/^\e\[([0-9;:]*)m//) {
        my @p = split /[;:]/, $1; @p = (0) unless @p;
        while (@p) { my $x = shift @p;
          if ($x eq "" || $x == 0) { ($fg,$bg) = (7,0) }
          elsif ($x >= 30 && $x <= 37) { $fg = $ansi[$x-30] } elsif ($x >= 90 && $x <= 97) { $fg = $ansi[$x-90]+8 }
          elsif ($x >= 40 && $x <= 47) { $bg = $ansi[$x-40] } elsif ($x >= 100 && $x <= 107) { $bg = $ansi[$x-100]+8 }
          elsif ($x == 39) { $fg = 7 } elsif ($x == 49) { $bg = 0 }
          elsif ($x == 38 || $x == 48) { my $m = shift @p; my $c;
            if ($m == 5) { $c = c256(shift @p) } elsif ($m == 2) { $c = nearest(splice @p, 0, 3) }
            if (defined $c) { if ($x == 38) { $fg = $c } else { $bg = $c } } }
        }
      } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
      } else { s/^.//s; $row .= sprintf "%x%x", $fg, $bg; }
    }
    $row .= "70" while length($row) < 160;
    print "$row\n";'
}

# e2e_colour_at ROW COL: "FG BG" of a cell, as DOS colour numbers.
e2e_colour_at() {
  local cell
  cell=$(e2e_colours | sed -n "${1}p" | cut -c$((2 * $2 - 1))-$((2 * $2)))
  [ -n "$cell" ] || e2e_fail "no cell at row $1, column $2"
  echo "$((16#${cell:0:1})) $((16#${cell:1:1}))"
}

# The screen's video attributes: one line a row, one hex digit a cell, the sum
# of bold 1, dim 2, underline 4, reverse 8.
e2e_attrs() {
  e2e_capture -e -N "$@" | perl -CS -ne '
    BEGIN { $a = 0; }
    chomp; my $row = "";
    while (length) {
      if (s/^\e\[([0-9;:]*)m//) {
        my @p = split /[;:]/, $1; @p = (0) unless @p;
        while (@p) { my $x = shift @p;
          if ($x eq "" || $x == 0) { $a = 0 } elsif ($x == 1) { $a |= 1 } elsif ($x == 2) { $a |= 2 }
          elsif ($x == 4) { $a |= 4 } elsif ($x == 7) { $a |= 8 } elsif ($x == 22) { $a &= ~3 }
          elsif ($x == 24) { $a &= ~4 } elsif ($x == 27) { $a &= ~8 }
          elsif ($x == 38 || $x == 48) { my $m = shift @p; splice @p, 0, ($m == 5 ? 1 : 3) }
        }
      } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
      } elsif (s/^[\x0e\x0f]//) {
      } else { s/^.//s; $row .= sprintf "%x", $a; }
    }
    $row .= "0" while length($row) < 80;
    print "$row\n";'
}

# e2e_attr_at ROW COL: the attribute digit of a cell (see e2e_attrs).
e2e_attr_at() {
  local cell
  cell=$(e2e_attrs | sed -n "${1}p" | cut -c"$2")
  [ -n "$cell" ] || e2e_fail "no cell at row $1, column $2"
  echo "$cell"
}

# e2e_wait_exit: waits for the program to end and prints its exit code.
e2e_wait_exit() {
  e2e_wait_file after
  sed -n 's/^exit=//p' "$E2E_DIR/rc"
}

# After the program: terminal modes as before, normal screen, cursor shown, mouse tracking off.
e2e_check_restored() {
  cmp -s "$E2E_DIR/before" "$E2E_DIR/after" ||
    e2e_fail "terminal modes not restored: $(cat "$E2E_DIR/before") -> $(cat "$E2E_DIR/after")"
  local state
  state=$(e2e_tmux display -p -t s '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
  [ "$state" = "0 1 0" ] || e2e_fail "terminal left as (alternate cursor mouse) = ($state), wanted (0 1 0)"
}

# e2e_wait_ok_exit: waits for the program to end, expecting exit code 0 and the terminal given back.
e2e_wait_ok_exit() {
  local code
  code=$(e2e_wait_exit)
  [ "$code" = 0 ] || e2e_fail "the program ended with exit code '$code', wanted 0"
  e2e_check_restored
}

# e2e_expect_bytes FILE FORMAT WHAT: FILE holds exactly what printf FORMAT gives.
e2e_expect_bytes() {
  if ! cmp -s <(printf "$2") "$1"; then
    od -c "$1" >&2
    e2e_fail "$3"
  fi
}

# e2e_path_search_root: from the menu, a path search of the root with subdirectories.
e2e_path_search_root() {
  e2e_wait_for "Search Type"
  e2e_send M-p
  e2e_wait_for "Path Entry"
  e2e_type '\'
  e2e_send Enter
  e2e_wait_for "Include Subdirectories?"
  e2e_type y
}

# Helpers for end-to-end tests of the Windows build: the real .exe under wine
# in a private tmux server's 80x25 pane, on top of tests/e2e/lib.sh.
#
#   source "$SOURCE_DIR/tests/windows/e2e_wine.sh"
#   win_setup SOURCE_DIR      # skips (exit 0) without mingw-w64 or wine, unless required
#   e2e_start cmd /c QX.BAT   # or: e2e_start reel-archivist.exe /Vantel
#   ... the helpers of lib.sh ...
#
# The Windows build (build-windows, or $WINDOWS_BUILD) is brought up to date
# first. Each test has a wine prefix of its own in its temp dir; the first
# start makes it (some 10 to 20 s). Where mingw-w64 or wine is missing the test
# says so and passes, except in CI (CI or RA_WINDOWS_TESTS=required), where it fails.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

WIN_WINE=
WIN_BUILD=
WIN_WORK=

win_required() { [ -n "${CI:-}" ] || [ "${RA_WINDOWS_TESTS:-}" = required ]; }

win_skip() {
  if win_required; then
    echo "FAIL: $* (the Windows tests are required here)" >&2
    exit 1
  fi
  echo "skipped: $*"
  exit 0
}

win_find_wine() {
  local w
  for w in wine wine64 /usr/lib/wine/wine64; do
    if command -v "$w" >/dev/null 2>&1; then
      command -v "$w"
      return
    fi
  done
}

win_cleanup() {
  # The prefix's own wine server only: no other wine on the machine is touched.
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    local server
    server="$(dirname "$WIN_WINE")/wineserver"
    [ -x "$server" ] || server=$(command -v wineserver)
    [ -n "$server" ] && "$server" -k 2>/dev/null
  fi
  e2e_cleanup
}

# win_setup SOURCE_DIR
win_setup() {
  local src
  src=$(cd "$1" && pwd) || e2e_fail "no source dir $1"
  command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    win_skip "mingw-w64 (g++-mingw-w64-x86-64-posix) is not installed"
  WIN_WINE=$(win_find_wine)
  [ -n "$WIN_WINE" ] || win_skip "wine (wine64) is not installed"

  WIN_BUILD=${WINDOWS_BUILD:-$src/build-windows}
  case $WIN_BUILD in /*) ;; *) WIN_BUILD=$src/$WIN_BUILD ;; esac
  mkdir -p "$WIN_BUILD" || e2e_fail "cannot make $WIN_BUILD"
  # One build at a time, however many of these tests run at once.
  if ! (flock 9 && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$src" windows WINDOWS_BUILD="$WIN_BUILD" \
    >"$WIN_BUILD/e2e-build.log" 2>&1) 9>"$WIN_BUILD/.e2e-build.lock"; then
    cat "$WIN_BUILD/e2e-build.log" >&2
    e2e_fail "the Windows build failed"
  fi

  e2e_setup "$WIN_WINE" "$src"
  trap win_cleanup EXIT
  WIN_WORK="$E2E_DIR/work"
  cp "$WIN_BUILD"/reel-archivist/* "$WIN_WORK/" || e2e_fail "no Windows folder in $WIN_BUILD/reel-archivist"
  export WINEPREFIX="$E2E_DIR/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  timeout 300 "$WIN_WINE" cmd /c exit </dev/null >"$E2E_DIR/prefix.log" 2>&1 ||
    e2e_fail "wine could not make its prefix: $(tail -n 5 "$E2E_DIR/prefix.log")"
  E2E_TIMEOUT=${E2E_TIMEOUT_WINE:-30}
}

# The colours of a cell as wine's console shows them (its default colours are
# light grey on black).
win_expect_colour() {  # ROW COL "FG BG" WHAT
  local got
  got=$(e2e_colour_at "$1" "$2")
  [ "$got" = "$3" ] || e2e_fail "$4 at row $1, column $2: colours $got, wanted $3"
}

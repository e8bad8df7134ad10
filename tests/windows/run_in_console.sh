#!/usr/bin/env bash
# Runs a Windows test program under wine in a console of its own: a private
# tmux server's 80x25 pane. Its output goes to a log, printed afterwards; its
# exit code is this script's.
# Usage: run_in_console.sh WINE PROGRAM [ARG...]   (WINEPREFIX and the like from the environment)
set -u
wine=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/ra-console.XXXXXX") || exit 1
sock="ra-console-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

{
  printf '%q ' "$wine" "$@"
  printf '>log 2>&1\necho $? >rc\nexec sleep 60\n'
} >"$dir/run.sh"
tmux -L "$sock" -f /dev/null new-session -d -s s -x 80 -y 25 -c "$dir" bash run.sh || exit 1
end=$((SECONDS + ${CONSOLE_TIMEOUT:-240}))
until [ -s "$dir/rc" ]; do
  if [ $SECONDS -ge $end ]; then
    echo "FAIL: $* did not end within its time" >&2
    cat "$dir/log"
    exit 1
  fi
  sleep 0.2
done
cat "$dir/log"
exit "$(cat "$dir/rc")"

#!/usr/bin/env bash
# The exact file search through the real program on a real terminal: the
# program in a private tmux server of 80x25, the name typed on File Entry,
# and the time from Enter to the results screen, found by polling
# capture-pane; next to grep -cF NAME on the same file, in the same run,
# the two taken in turns.
#   bench/tmux_search.sh BINARY CATALOGUE_DIR NAME [RUNS]
# CATALOGUE_DIR holds murelok.dat and murelok.key (make_catalogue); the
# program runs in a temporary directory with a qx2.cfg of 20000 finds that
# points there. Prints each run and the medians. The first poll after the
# screen is drawn ends the timing, so the program's figure carries up to one
# poll (a few ms) more than it took.
set -euo pipefail
bin=$(cd "$(dirname "${1:?usage: bench/tmux_search.sh BINARY CATALOGUE_DIR NAME [RUNS]}")" && pwd)/$(basename "$1")
catalogue=$(cd "${2:?no CATALOGUE_DIR}" && pwd)
name=${3:?no NAME}
runs=${4:-7}
command -v tmux > /dev/null || { echo "needs tmux" >&2; exit 1; }

work=$(mktemp -d)
sock="ra-bench-$$"
cleanup() {
  tmux -L "$sock" kill-server 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
printf '20000\r\n"%s/"\r\n' "$catalogue" > "$work/qx2.cfg"
printf 'set -g status off\nset -g escape-time 0\n' > "$work/tmux.conf"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset TMUX TMUX_PANE

t() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
screen_has() { t capture-pane -p -t s | grep -qF -- "$1"; }
wait_for() {
  local end=$((SECONDS + 120))
  until screen_has "$1"; do
    [ $SECONDS -lt $end ] || { echo "timed out waiting for '$1'" >&2; t capture-pane -p -t s >&2; exit 1; }
    sleep 0.002
  done
}
now_ms() { echo "${EPOCHREALTIME/./}" | awk '{ printf "%.1f", $1 / 1000 }'; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

t new-session -d -s s -x 80 -y 25 -c "$work" "$bin" /Vantel
wait_for "Search Type"
program=() greps=()
for ((i = 1; i <= runs; i++)); do
  t send-keys -t s M-f
  wait_for "File Entry"
  t send-keys -t s BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace  # the last name
  t send-keys -t s -l "$name"
  sleep 0.2
  start=$(now_ms)
  t send-keys -t s Enter
  wait_for "Search Results (Finds)"
  stop=$(now_ms)
  program+=("$(elapsed "$start" "$stop")")
  t send-keys -t s Escape
  sleep 0.15  # past the program's Escape timeout, so M-f is not read as Escape, f
  wait_for "Search Type"
  # grep -c cuts its work short when its output is /dev/null: a pipe it is.
  start=$(now_ms)
  grep -cF "$name" "$catalogue/murelok.dat" | cat > /dev/null
  stop=$(now_ms)
  greps+=("$(elapsed "$start" "$stop")")
  echo "run $i: program $(elapsed 0 "${program[-1]}") ms, grep -cF ${greps[-1]} ms"
done
p=$(echo "${program[*]}" | median)
g=$(echo "${greps[*]}" | median)
echo "median: Enter to results $p ms, grep -cF $g ms, ratio $(awk -v a="$p" -v b="$g" 'BEGIN { printf "%.2f", a / b }')"

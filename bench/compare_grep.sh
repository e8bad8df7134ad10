#!/usr/bin/env bash
# The program's searches on generated catalogues, next to grep -cF and wc -l
# on the same file, timed together in one hyperfine run for each catalogue,
# single-threaded (the program has no other threads), page cache warm.
#   bench/compare_grep.sh BUILD_DIR [RECORDS]
# BUILD_DIR holds make_catalogue and scan_catalogue (make build). Prints one
# table: for each catalogue (every field quoted, and none) and each search,
# its finds and how it ended, the mean times in ms, and the program's time
# over grep's and over wc's. Then the wildcard search to its limit against a
# key file of 100,000 volumes next to the exact search, and the peak memory
# of a search on RECORDS records next to one on 10,000. The catalogues go to
# a temporary directory, removed at the end.
#   RUNS=N (default 10) runs of each command; BEFORE=BINARY adds a column for
#   another build's scan_catalogue (an older program, say) in the same run.
set -euo pipefail
build=${1:?usage: bench/compare_grep.sh BUILD_DIR [RECORDS]}
records=${2:-10000000}
runs=${RUNS:-10}
before=${BEFORE:-}
command -v hyperfine > /dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
scan=$(cd "$build" && pwd)/scan_catalogue
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The searches: the grep name's exact search and a rarer name's, each
# wildcard kind to its 9,999 limit and over the whole file (names that
# occur fewer times), and the path search with and without subdirectories.
name=README.TXT
searches=(
  "--file README.TXT" "--file LEDGER53.TXT"
  "--file *.TXT" "--file README.*" "--file *.*"
  "--file LEDGER5*.TXT" "--file LEDGER53.*" "--file LEDGER5*.T*"
  "--path \\DOS\\UTIL\\" "--path \\DOS\\UTIL\\ --no-subdirs" "--path \\DOS\\"
)

# hyperfine -N splits a command as a shell would: every argument quoted.
quoted() {
  local out= arg
  for arg in "$@"; do out+="'$arg' "; done
  echo "${out% }"
}

# time_commands CSV COMMAND...: one hyperfine run of all of them.
time_commands() {
  local csv=$1
  shift
  # --output=pipe: grep -c cuts its work short when its output is /dev/null.
  hyperfine -N --output=pipe --warmup 2 --runs "$runs" --export-csv "$csv" "$@" > /dev/null 2> "$dir/hyperfine.log" ||
    { cat "$dir/hyperfine.log" >&2; exit 1; }
}

# mean_ms CSV ROW: the mean of the ROW-th command (from 1), in ms.
mean_ms() { awk -F, -v row="$2" 'NR == row + 1 { printf "%.1f", $2 * 1000 }' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "Machine: $(nproc --all) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')), this run on $(nproc);" \
  "$(hyperfine --version); the program uses one thread (taskset -c N before the script holds it all to one core)"
echo "Each time: the mean of $runs runs, in ms; grep is grep -cF $name, on the same file in the same run."
for form in quoted unquoted; do
  mkdir -p "$dir/$form"
  flag=()
  [ $form = unquoted ] && flag=(--unquoted)
  "$build/make_catalogue" --seed 1 "${flag[@]}" "$records" "$dir/$form"
  file="$dir/$form/murelok.dat"
  echo
  echo "Catalogue: $records records, $form, $(stat -c %s "$file") bytes, $(($(wc -l < "$dir/$form/murelok.key") - 1)) volumes"
  commands=()
  for s in "${searches[@]}"; do
    read -r -a args <<< "$s"
    commands+=("$(quoted "$scan" "${args[@]}" "$dir/$form")")
    [ -n "$before" ] && commands+=("$(quoted "$before" "${args[@]}" "$dir/$form")")
  done
  commands+=("$(quoted grep -cF "$name" "$file")" "$(quoted wc -l "$file")")
  time_commands "$dir/times.csv" "${commands[@]}"
  per=1
  [ -n "$before" ] && per=2
  grepRow=$((${#searches[@]} * per + 1))
  grepMs=$(mean_ms "$dir/times.csv" $grepRow)
  wcMs=$(mean_ms "$dir/times.csv" $((grepRow + 1)))
  if [ -n "$before" ]; then
    printf '%-32s %7s %-12s %9s %9s %9s %8s %7s %7s %8s\n' search finds end program before grep wc /grep /wc before/grep
  else
    printf '%-32s %7s %-12s %9s %9s %8s %7s %7s\n' search finds end program grep wc /grep /wc
  fi
  row=1
  for s in "${searches[@]}"; do
    read -r -a args <<< "$s"
    result=$("$scan" "${args[@]}" "$dir/$form")  # "N finds, END"
    finds=${result%% finds*}
    end=${result#*finds, }
    ms=$(mean_ms "$dir/times.csv" $row)
    label=${s#--file }
    label=${label/--path /path }
    label=${label/ --no-subdirs/ alone}
    if [ -n "$before" ]; then
      beforeMs=$(mean_ms "$dir/times.csv" $((row + 1)))
      printf '%-32s %7s %-12s %9s %9s %9s %8s %7s %7s %8s\n' "$label" "$finds" "$end" "$ms" "$beforeMs" \
        "$grepMs" "$wcMs" "$(ratio "$ms" "$grepMs")" "$(ratio "$ms" "$wcMs")" "$(ratio "$beforeMs" "$grepMs")"
    else
      printf '%-32s %7s %-12s %9s %9s %8s %7s %7s\n' "$label" "$finds" "$end" "$ms" "$grepMs" "$wcMs" \
        "$(ratio "$ms" "$grepMs")" "$(ratio "$ms" "$wcMs")"
    fi
    row=$((row + per))
  done
  [ $form = quoted ] || rm -rf "$dir/$form"
done

# The wildcard search to its limit looks up a volume for each find: against
# a key file of 100,000 volumes, next to the exact search of the same catalogue.
mkdir -p "$dir/volumes"
"$build/make_catalogue" --seed 1 --volumes 100000 "$records" "$dir/volumes"
echo
echo "Catalogue: $records records, quoted, $(($(wc -l < "$dir/volumes/murelok.key") - 1)) volumes"
time_commands "$dir/times.csv" "$(quoted "$scan" --file '*.*' "$dir/volumes")" \
  "$(quoted "$scan" --file "$name" "$dir/volumes")"
wildMs=$(mean_ms "$dir/times.csv" 1)
exactMs=$(mean_ms "$dir/times.csv" 2)
printf '*.* (%s): %s ms; %s (%s): %s ms; ratio %s\n' "$("$scan" --file '*.*' "$dir/volumes")" "$wildMs" "$name" \
  "$("$scan" --file "$name" "$dir/volumes")" "$exactMs" "$(ratio "$wildMs" "$exactMs")"
rm -rf "$dir/volumes"

# Peak memory (maximum resident set) of the exact search on the quoted
# catalogue, next to the same search on 10,000 records.
mkdir -p "$dir/small"
"$build/make_catalogue" --seed 1 10000 "$dir/small"
peak() { /usr/bin/time -v "$scan" --file "$name" "$1" 2>&1 >/dev/null | awk '/Maximum resident/ { print $NF }'; }
large=$(peak "$dir/quoted")
small=$(peak "$dir/small")
echo
printf 'Peak memory of the %s search: %s KiB on %s records, %s KiB on 10000; %s KiB more\n' "$name" "$large" \
  "$records" "$small" "$((large - small))"

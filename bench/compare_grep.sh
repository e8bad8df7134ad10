#!/usr/bin/env bash
# The field reader on a generated 10M-record catalogue, next to grep -cF and
# wc -l on the same file, in one run.
#   bench/compare_grep.sh BUILD_DIR [RECORDS]
# BUILD_DIR holds make_catalogue, scan_catalogue and ra_bench (a Release
# build with RA_BENCH=ON). The catalogue is written to a temporary directory
# and removed at the end. Uses hyperfine when it is installed, else `time`.
set -euo pipefail
build=${1:?usage: bench/compare_grep.sh BUILD_DIR [RECORDS]}
records=${2:-10000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$build/make_catalogue" --seed 1 "$records" "$dir"
file="$dir/murelok.dat"
echo "catalogue: $records records, $(stat -c %s "$file") bytes"
"$build/scan_catalogue" "$file" README.TXT
grep -cF README.TXT "$file"

if command -v hyperfine > /dev/null; then
  # --output=pipe: grep cuts its work short when its output is /dev/null.
  hyperfine -N --output=pipe --warmup 2 --runs 10 \
    "$build/scan_catalogue --views $file README.TXT" \
    "$build/scan_catalogue $file README.TXT" \
    "grep -cF README.TXT $file" \
    "wc -l $file"
else
  for cmd in "$build/scan_catalogue --views $file README.TXT" "$build/scan_catalogue $file README.TXT" \
             "grep -cF README.TXT $file" "wc -l $file"; do
    echo "$cmd"
    time $cmd > /dev/null
  done
fi
RA_BENCH_CATALOGUE="$file" "$build/ra_bench" --benchmark_filter='BM_CatalogueFromFile' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true

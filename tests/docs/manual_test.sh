#!/bin/sh
# The manual page qx(1): it names this version, lists the same error numbers
# as the README's table, and formats without a single warning (groff -ww,
# mandoc -T lint, whichever is installed; skipped when neither is).
# Usage: manual_test.sh SOURCE_DIR VERSION
set -u
source=$1 version=$2
page=$source/docs/qx.1
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

head -n 1 "$page" | grep -q "\"Reel Archivist $version\"" ||
  fail "the .TH line does not name Reel Archivist $version: $(head -n 1 "$page")"

# The error numbers: the README's table rows "| N | ..." and the manual's
# ".TP / .B N" items under DIAGNOSTICS.
readme=$(sed -n 's/^| \([0-9][0-9]*\) |.*/\1/p' "$source/README.md" | sort -n | tr '\n' ' ')
manual=$(awk '/^\.SH /{in_diag = ($2 == "DIAGNOSTICS")} in_diag && prev == ".TP" && /^\.B [0-9]+$/{print $2} {prev = $0}' \
  "$page" | sort -n | tr '\n' ' ')
[ -n "$readme" ] || fail "no error table found in README.md"
[ "$readme" = "$manual" ] || fail "error numbers: README.md has '$readme', qx.1 has '$manual'"

linted=no
if command -v groff >/dev/null; then
  linted=yes
  for device in ps utf8; do
    warnings=$(groff -man -T$device -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff -man -T$device -ww: $warnings"
  done
fi
if command -v mandoc >/dev/null; then
  linted=yes
  warnings=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc -T lint: $warnings"
fi

[ $failed = 0 ] || exit 1
if [ $linted = no ]; then
  echo "manual: neither groff nor mandoc is installed; the page was not linted"
  exit 77
fi
echo "manual: all checks passed"

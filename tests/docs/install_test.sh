#!/bin/sh
# cmake --install into a scratch prefix: exactly the files a user gets, the
# launcher reporting the version, and the installed launcher starting the
# installed program, directly and through a symlink on PATH.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build=$1 source=$2 version=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ra-install.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
prefix=$tmp/prefix
doc=share/doc/reel-archivist

if ! cmake --install "$build" --prefix "$prefix" >"$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  echo "FAIL: cmake --install failed" >&2
  exit 1
fi

# The files, every one of them, and nothing else.
{
  for f in bin/qx bin/reel-archivist share/man/man1/qx.1 \
    $doc/README.md $doc/LICENSE $doc/CHANGELOG.md \
    $doc/sample/qx2.cfg $doc/sample/murelok.dat $doc/sample/murelok.key; do
    echo "$f"
  done
  for svg in "$source"/docs/screens/*.svg; do echo "$doc/docs/screens/$(basename "$svg")"; done
} | sort >"$tmp/want"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$tmp/got"
if ! cmp -s "$tmp/want" "$tmp/got"; then
  fail "installed files differ from the list (- wanted, + installed):"
  diff -u "$tmp/want" "$tmp/got" | sed -n '3,$p' >&2
fi
[ -x "$prefix/bin/qx" ] || fail "bin/qx is not executable"
[ -x "$prefix/bin/reel-archivist" ] || fail "bin/reel-archivist is not executable"
for pair in "qx bin/qx" "docs/qx.1 share/man/man1/qx.1" "README.md $doc/README.md" \
  "sample/murelok.dat $doc/sample/murelok.dat" "docs/screens/menu.svg $doc/docs/screens/menu.svg"; do
  # shellcheck disable=SC2086 # two words: the source file and the installed one
  set -- $pair
  cmp -s "$source/$1" "$prefix/$2" || fail "$2 is not a copy of $1"
done

out=$("$prefix/bin/qx" --version 2>&1)
[ "$out" = "qx (Reel Archivist) $version" ] || fail "installed qx --version says: $out"
out=$("$prefix/bin/qx" --help 2>&1)
case $out in *"$prefix/$doc/README.md"*) ;; *) fail "installed qx --help does not name $prefix/$doc/README.md: $out" ;; esac

# Without a terminal the program itself answers: proof that qx found and ran it.
mkdir "$tmp/links" "$tmp/work"
ln -s "$prefix/bin/qx" "$tmp/links/qx"
for how in direct path; do
  if [ $how = direct ]; then
    (cd "$tmp/work" && "$prefix/bin/qx" </dev/null >"$tmp/out" 2>"$tmp/err")
  else
    (cd "$tmp/work" && PATH="$tmp/links:$PATH" qx </dev/null >"$tmp/out" 2>"$tmp/err")
  fi
  rc=$?
  [ $rc = 1 ] || fail "$how: the installed program exited $rc, wanted 1: $(cat "$tmp/err")"
  grep -q "^reel-archivist: this is a full-screen program; run it in a terminal" "$tmp/err" ||
    fail "$how: not the installed program's own refusal: $(cat "$tmp/err")"
done

if [ $failed = 0 ]; then echo "install: all checks passed"; fi
exit $failed

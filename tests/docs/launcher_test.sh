#!/bin/sh
# The qx launcher: --help and --version, its refusals, and finding the program
# beside its own real location in a source tree and in an installed layout,
# reached directly, through PATH and through chains of symlinks. A stand-in
# program reports how it was started.
# Usage: launcher_test.sh QX VERSION
set -u
qx=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") version=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ra-launcher.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)  # qx reports real paths
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# run WHAT COMMAND...: runs it from $tmp/work; sets $out, $err, $rc.
mkdir "$tmp/work"
run() {
  what=$1
  shift
  (cd "$tmp/work" && "$@") >"$tmp/out" 2>"$tmp/err"
  rc=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}
expect() {  # RC TEXT: the exit code, and TEXT in standard output
  [ "$rc" = "$1" ] || fail "$what: exit $rc, wanted $1 (stderr: $err)"
  case $out in *"$2"*) ;; *) fail "$what: no '$2' in: $out" ;; esac
}
expect_err() {  # RC TEXT: the exit code, and TEXT in standard error
  [ "$rc" = "$1" ] || fail "$what: exit $rc, wanted $1"
  case $err in *"$2"*) ;; *) fail "$what: no '$2' in stderr: $err" ;; esac
}

# --- What it answers itself ---
run "--version" "$qx" --version
expect 0 "qx (Reel Archivist) $version"
[ "$out" = "qx (Reel Archivist) $version" ] || fail "--version: one line wanted, got: $out"
for opt in --help -h; do
  run "$opt" "$qx" "$opt"
  expect 0 "Usage: qx [--help | --version]"
  for word in qx2.cfg murelok.dat murelok.key murelok.vew restorqx.bat "man qx" README.md; do
    case $out in *"$word"*) ;; *) fail "$opt: no '$word' in the usage" ;; esac
  done
  [ -z "$err" ] || fail "$opt: wrote to stderr: $err"
done
run "an unknown option" "$qx" --bogus
expect_err 2 "qx: unknown argument '--bogus'"
run "the launch token itself" "$qx" /Vantel
expect_err 2 "unknown argument"
run "two arguments" "$qx" --help --version
expect_err 2 "takes no arguments"
[ -z "$out" ] || fail "two arguments: wrote to stdout: $out"

# --- Finding the program ---
# A stand-in that says where it was found, with what arguments, and in which directory.
# The stand-in expands $* and $(pwd) when it runs, not here.
# shellcheck disable=SC2016
stand_in() {
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\necho "ran %s with [$*] in $(pwd)"\n' "$1" >"$1"
  chmod +x "$1"
}
work=$(cd "$tmp/work" && pwd -P)

# A source tree: qx beside build/reel-archivist.
mkdir -p "$tmp/src" "$tmp/bin" "$tmp/chain"
cp "$qx" "$tmp/src/qx"
chmod +x "$tmp/src/qx"
: >"$tmp/src/README.md"
stand_in "$tmp/src/build/reel-archivist"
want="ran $tmp/src/build/reel-archivist with [/Vantel] in $work"
run "source tree, by its path" "$tmp/src/qx"
expect 0 "$want"
ln -s ../src/qx "$tmp/bin/qx"               # relative link
ln -s "$tmp/bin/qx" "$tmp/chain/qx"         # absolute link to a link
run "source tree, through a relative symlink on PATH" env PATH="$tmp/bin:$PATH" qx
expect 0 "$want"
run "source tree, through a chain of symlinks on PATH" env PATH="$tmp/chain:$PATH" qx
expect 0 "$want"
run "source tree, --help through a symlink names its README" env PATH="$tmp/chain:$PATH" qx --help
expect 0 "$tmp/src/README.md"

# An installed layout: qx and reel-archivist side by side in bin/.
mkdir -p "$tmp/usr/bin" "$tmp/usr/share/doc/reel-archivist" "$tmp/links"
cp "$qx" "$tmp/usr/bin/qx"
chmod +x "$tmp/usr/bin/qx"
stand_in "$tmp/usr/bin/reel-archivist"
ln -s "$tmp/usr/bin/qx" "$tmp/links/qx"
run "installed, through a symlink on PATH" env PATH="$tmp/links:$PATH" qx
expect 0 "ran $tmp/usr/bin/reel-archivist with [/Vantel] in $work"
run "installed, --help names the installed README" "$tmp/usr/bin/qx" --help
expect 0 "$tmp/usr/share/doc/reel-archivist/README.md"
# sh qx in the source tree takes the qx there, not the installed one on PATH.
(cd "$tmp/src" && PATH="$tmp/links:$PATH" sh qx) >"$tmp/out" 2>&1
[ "$(cat "$tmp/out")" = "ran $tmp/src/build/reel-archivist with [/Vantel] in $tmp/src" ] ||
  fail "sh qx in the source tree, another qx on PATH: $(cat "$tmp/out")"

# Nothing beside it: it says what it looked for, and that nothing ran.
mkdir -p "$tmp/lonely"
cp "$qx" "$tmp/lonely/qx"
mkdir "$tmp/lonely/reel-archivist"   # a directory of that name is no program
run "no program" sh "$tmp/lonely/qx"
expect_err 127 "qx: the program reel-archivist is missing beside this launcher"
expect_err 127 "$tmp/lonely/build/reel-archivist"
expect_err 127 "$tmp/lonely/reel-archivist (there, but not an executable file)"
[ -z "$out" ] || fail "no program: wrote to stdout: $out"

if [ $failed = 0 ]; then echo "launcher: all checks passed"; fi
exit $failed

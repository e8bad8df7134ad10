#!/usr/bin/env bash
# The real program in tmux in locales that are not UTF-8 and without colour:
# under LC_ALL=C no byte above 127 reaches the terminal (frames and blocks in
# the terminal's line drawing, ASCII for the rest); in an ISO-8859-1 locale
# (made here with localedef, when the system can) only what that set has;
# under NO_COLOR no colour at all, and what the colours told apart told by
# video attributes.
# Usage: locale_test.sh BINARY SOURCE_DIR
set -u
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

work=$E2E_DIR/work

# Bytes from 128 up in a file, as "offset:byte" lines; nothing when there are none.
high_bytes() { perl -0777 -ne 'while (/([\x80-\xff])/g) { printf "%d:%02x\n", pos() - 1, ord $1 }' "$1"; }

# The File Entry screen, and a file search that finds three files on the list screen.
visit_screens() {
  e2e_wait_for "Search Type"
  e2e_send M-f
  e2e_wait_for "File Entry"
  e2e_type readme.txt
  e2e_send Enter
  e2e_wait_for "Search Results (Finds)"
  e2e_wait_settled
}

# --- LC_ALL=C ---
bytes=$E2E_DIR/c-bytes
E2E_ENV="LC_ALL=C" E2E_RECORD=$bytes e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
# The selected button's triangles and the shadows in what an ASCII terminal has.
[[ "$(e2e_row 7)" == *">     Path     <"* ]] || e2e_fail "LC_ALL=C: the selected button reads '$(e2e_row 7)'"
visit_screens
# The list's arrows in column 80, and everything once more by Ctrl+L.
[ "$(e2e_row 7 | cut -c80)" = "^" ] || e2e_fail "LC_ALL=C: the up arrow reads '$(e2e_row 7 | cut -c80)'"
e2e_send C-l
e2e_wait_settled
e2e_escape
e2e_wait_for "Search Type"
e2e_escape
e2e_wait_ok_exit
[ -z "$(high_bytes "$bytes")" ] || e2e_fail "LC_ALL=C: bytes above 127 reached the terminal: $(high_bytes "$bytes" | head -5)"
# The window shadows went out as line drawing (tmux shows its solid block), switched off again at the end.
grep -qaF $'\x0e00' "$bytes" || e2e_fail "LC_ALL=C: no shadow in the terminal's line drawing"
perl -0777 -ne 'exit(/\x0e[^\x0f]*\z/ ? 1 : 0)' "$bytes" || e2e_fail "LC_ALL=C: the line drawing was left switched on"

# --- ISO-8859-1: é and ß as that set writes them; what it lacks as line drawing or ASCII ---
if mkdir -p "$E2E_DIR/locale" && localedef -i en_US -f ISO-8859-1 "$E2E_DIR/locale/en_US.ISO-8859-1" >/dev/null 2>&1; then
  # File names with é (130), ß (225) and π (227, which Latin-1 lacks) in code page 437.
  printf '"KEY","PATH","FILE"\r\n"V001","\\","CAF\x82.TXT"\r\n"V001","\\","STRA\xe1E.TXT"\r\n"V001","\\","\xe3.TXT"\r\n' \
    >"$work/murelok.dat"
  bytes=$E2E_DIR/latin1-bytes
  E2E_ENV="LOCPATH=$E2E_DIR/locale LC_ALL=en_US.ISO-8859-1" E2E_RECORD=$bytes e2e_start /Vantel
  e2e_wait_for "Search Type"
  e2e_send M-f
  e2e_wait_for "File Entry"
  e2e_type '*.txt'
  e2e_send Enter
  e2e_wait_for "Press any key to continue"
  e2e_send Space
  e2e_wait_for "View File Display"
  e2e_wait_settled
  e2e_escape
  e2e_wait_for "Search Type"
  e2e_escape
  e2e_wait_ok_exit
  others=$(high_bytes "$bytes" | grep -vE ':(e9|df)$')
  [ -z "$others" ] || e2e_fail "ISO-8859-1: bytes other than é and ß above 127: $(head -5 <<<"$others")"
  grep -qaF $'CAF\xe9.TXT' "$bytes" || e2e_fail "ISO-8859-1: é is not written as the set has it"
  grep -qaF $'STRA\xdfE.TXT' "$bytes" || e2e_fail "ISO-8859-1: ß is not written as the set has it"
  grep -qaF 'p.TXT' "$bytes" || e2e_fail "ISO-8859-1: π, which the set lacks, has no stand-in"
  cp "$2/sample/murelok.dat" "$work/"
else
  echo "locale: no ISO-8859-1 locale can be made here (localedef); that part is left out"
fi

# --- NO_COLOR: no colour at all; the attributes tell apart what the colours did ---
# Colour parameters of SGR in the capture (tmux writes 39 and 49 for the defaults).
colours_in() { perl -ne 'while (/\e\[([0-9;:]*)m/g) { for (split /[;:]/, $1) { print "$_\n" if /^(3[0-8]|4[0-8]|9[0-7]|10[0-7])$/ } }'; }
expect_differ() {  # ROW COL ROW COL WHAT
  local a b
  a=$(e2e_attr_at "$1" "$2")
  b=$(e2e_attr_at "$3" "$4")
  [ "$a" != "$b" ] || e2e_fail "NO_COLOR: $5 look alike (attributes $a)"
}
E2E_ENV="NO_COLOR=1" e2e_start /Vantel
e2e_wait_for "Search Type"
e2e_wait_settled
[ -z "$(e2e_capture -e | colours_in)" ] || e2e_fail "NO_COLOR: colours sent: $(e2e_capture -e | colours_in | sort -u | tr '\n' ' ')"
expect_differ 7 39 10 39 "the selected button and another"
e2e_send M-f
e2e_wait_for "File Entry"
e2e_wait_settled
expect_differ 8 38 8 25 "the entry field and the window around it"
e2e_escape
e2e_wait_for "Search Type"
e2e_send M-p
e2e_wait_for "Path Entry"
e2e_type '\'
e2e_send Enter
e2e_wait_for "Include Subdirectories?"
e2e_wait_settled
# The pair stands at row 11 from column 40: YES in columns 40 to 46, NO in 55 to 61.
expect_differ 11 43 11 58 "YES and NO"
e2e_type y
e2e_wait_for "(Including Subdirectories)"
e2e_wait_settled
expect_differ 8 20 9 20 "the cursor bar and the list row below it"
e2e_send M-f
e2e_wait_for "First (UNTAG)"
e2e_wait_settled
tagged=$(e2e_row 8)
[ "${tagged:0:1}" = "►" ] || e2e_fail "NO_COLOR: no tag mark on the first find: '$tagged'"
[ $(($(printf '%d' "0x$(e2e_attr_at 8 1)") & 4)) = 4 ] || e2e_fail "NO_COLOR: the tag mark is not underlined"
e2e_send Down
e2e_wait_settled
expect_differ 8 20 9 20 "the list row and the cursor bar below it"
[ -z "$(e2e_capture -e | colours_in)" ] || e2e_fail "NO_COLOR: colours sent on the list screen"
e2e_escape
e2e_wait_for "Search Type"
e2e_escape
e2e_wait_ok_exit

echo "locale: ok"

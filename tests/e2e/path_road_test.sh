#!/usr/bin/env bash
# The real program in tmux on the sample catalogue: a path search of the root
# with subdirectories, the listing and back, a range of two finds on one tape
# tagged by keys, Restore by a click, one tape request, a confirmation for
# each find, and restorqx.bat with exactly its lines.
# Usage: path_road_test.sh BINARY SOURCE_DIR
set -u
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

e2e_start /Vantel
e2e_path_search_root
e2e_wait_for "6 Restore Selections for \\"
e2e_wait_for "(Including Subdirectories)"

# Tag finds 1 and 2, both on tape WEEKLY01.
e2e_send M-f
e2e_wait_for "First (UNTAG)"
e2e_send Down M-l
e2e_wait_for "Last (UNTAG)"
e2e_wait_settled
for row in 8 9; do
  [[ "$(e2e_row $row)" == "►"* ]] || e2e_fail "find on row $row is not tagged: '$(e2e_row $row)'"
done
[[ "$(e2e_row 10)" != "►"* ]] || e2e_fail "find 3 is tagged"

# The listing, and back with the tags kept.
e2e_send M-v
e2e_wait_for "View File Display"
e2e_wait_for 'Searching for Path \...\ (Including sub directories.)'
e2e_send PageDown
e2e_wait_settled
e2e_escape
e2e_wait_for "Last (UNTAG)"
e2e_wait_settled
[[ "$(e2e_row 9)" == "►"* ]] || e2e_fail "the tags were lost after the listing"

# Restore, by a click on its button.
e2e_click 20 55
e2e_wait_for "Restoring Find#s 1 - 2 for \\"
e2e_send M-c
e2e_wait_for "Place Tape with the ID of WEEKLY01 in the tape drive."
e2e_wait_for "Continue?    ► YES"
e2e_type y
e2e_wait_for "Restoring Find # 1: Tape ID WEEKLY01, Volume #2"
e2e_capture | grep -qF 'TAPE RESTORE \ C:\ /-O/P/S/V=2' || e2e_fail "the first command is not shown"
e2e_type y
e2e_wait_for "Restoring Find # 2: Tape ID WEEKLY01, Volume #3"
e2e_type y
e2e_wait_ok_exit

e2e_expect_bytes "$E2E_DIR/work/restorqx.bat" \
  '@echo off\r\nTAPE RESTORE \\ C:\\ /-O/P/S/V=2   \r\nTAPE RESTORE \\ C:\\ /-O/P/S/V=3   \r\npause\r\n' \
  "restorqx.bat does not hold exactly the two commands"
echo "path road: ok"

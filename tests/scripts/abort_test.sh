#!/usr/bin/env bash
# A confirmed abort (Ctrl-C, then Tab) in the middle of a run: at the screen pause of a
# report on the screen, and at a question while a report file is open; the end of the
# keys does the same. The run ends at once with the closing line and exit code 0, and
# the report written so far is in the file.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

# To the screen (an empty output name), the observation listing, abort at its pause.
run_program "${SALES_KEYS}\\nY\\n\\x03\\t"
expect_line "OUTPUT DIRECTED TO SCREEN"
grep -A2 -xF "ENTER TO CONTINUE:" screen.txt | tail -n 2 | diff - <(printf '%s\n' \
  "You requested program abort" "Press TAB to confirm, any other key to cancel") >/dev/null ||
  fail "no abort confirmation at the pause"
expect_no_line "OBSERVATION 12"
expect_closing_line
[ "$(grep -c ' DATE: ' screen.txt)" -eq 1 ] || fail "more than one closing line"
expect_status 0

# To a file: the observation listing, then the end at the Pearson question.
for ending in '\x03\t' ''; do
  rm -f out.txt
  run_program "$SALES_KEYS$(to_file out.txt)Y\\n$ending"
  expect_line "OBSERVATIONS WRITTEN TO FILE $dos_dir\\out.txt"
  expect_no_line " READY, SIZE "
  expect_closing_line
  expect_status 0
  grep -qx "OBSERVATION 12" out.txt || fail "the listing is not in out.txt"
  ! grep -qx "READY" out.txt || fail "out.txt ends with READY after an abort"
done
echo PASS

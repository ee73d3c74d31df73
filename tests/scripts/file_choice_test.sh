#!/usr/bin/env bash
# The input and output file questions in scripted runs of the real program, in a
# temporary working directory.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

beeps() { tr -cd '\a' <transcript.txt | wc -c; }

# Input: devices refused (con with its hint), clock$ refused twice with one beep, then a
# missing file with its expanded lower-case name and the offer of a directory listing.
run_program 'Y\nprn\ncon\nclock$\nMISSING.DAT\n\nN\n'
expect_line "PRN IS NOT ACCEPTABLE FOR INPUT"
expect_line "CON IS NOT ACCEPTABLE FOR INPUT"
expect_line "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION"
expect_line 'FILENAME clock$ ILLEGAL'
expect_line 'CLOCK$ IS NOT ACCEPTABLE FOR INPUT'
expect_line "FILE $dos_dir\\missing.dat NOT FOUND"
expect_line "DIRECTORY (N,y)?"
expect_line "AGAIN (from beginning) (n,Y)? N"
[ "$(beeps)" -eq 4 ] || fail "$(beeps) beeps, expected one for each refused name"

# DATA.TXT is found whatever the letter case of the file on disk.
for on_disk in data.txt Data.Txt; do
  rm -f data.txt Data.Txt
  cp sales.dat "$on_disk"
  run_program 'Y\nDATA.TXT\nY\nN\n\nN\nN\nN\nEND\nN\n'
  expect_line "OUTPUT DIRECTED TO SCREEN"
  expect_status 0
done

# Output: serial ports and the input file's own name refused, an existing file kept on
# OVERWRITE N and replaced on Y, the margin bounds, the size of the finished file.
echo "keep me" >old.txt
run_program "${SALES_KEYS}COM1\\nY\\ncom7\\nY\\nSALES.DAT\\nY\\nold.txt\\nN\\nY\\nold.txt\\nY\\nN\\n21\\n-1\\n20\\nN\\nN\\nN\\nEND\\nN\\n"
expect_line "COM1 IS NOT ACCEPTABLE"
expect_line "com7 IS NOT ACCEPTABLE"
expect_line "DUPLICATE NAME $dos_dir\\sales.dat"
expect_line "FILE $dos_dir\\old.txt ALREADY EXISTS"
expect_line "OVERWRITE (N,y)? N"
expect_line "OVERWRITE (N,y)? Y"
expect_line "LEFT MARGIN (DEFAULT = 0)? 21"
expect_line "LEFT MARGIN (DEFAULT = 0)? -1"
[ "$(grep -cx "OUT OF BOUNDS" screen.txt)" -eq 2 ] || fail "21 and -1 are not both out of bounds"
expect_line "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE $dos_dir\\old.txt"
expect_line "FILE $dos_dir\\old.txt READY, SIZE $(stat -c %s old.txt) BYTES"
[ "$(cat old.txt)" = "$(printf '%20sREADY' '')" ] || fail "old.txt does not hold the margin and READY"
cmp -s sales.dat "$source_dir/examples/sales.dat" || fail "the input file was changed"
expect_status 0
echo PASS

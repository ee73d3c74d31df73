#!/usr/bin/env bash
# Data files in UTF-8 (with and without a byte-order mark) and in CP437, tab-separated
# items, report files in UTF-8, /i and /o names with national letters, and the line
# number of an error in a data file, in scripted runs of the real program.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

# Reads data.dat and writes its observation listing into the named report file.
LISTING_KEYS='Y\nN\nN\nEND\nN\n'
list_into() { run_program "Y\\ndata.dat\\nY\\nN\\n$(to_file "$1")$LISTING_KEYS"; }
# The report without its date-time line.
undated() { grep -vE '^[A-Z][a-z]{2}-[0-9]+-[A-Za-z]+-[0-9]{4} [0-9:]+$' "$1"; }

# The same data set three times: UTF-8 with a byte-order mark, UTF-8 separated by tabs,
# and CP437 as the old program wrote it. Each gives the same report, in UTF-8.
printf '\xEF\xBB\xBF!! Försäljning 1991\nFÖRSÄLJ år\n1 2\n3 5\n4 4\nEND\n' >data.dat
list_into bom.txt
printf '!! Försäljning 1991\nFÖRSÄLJ\tår\n1\t2\n3\t\t5\n\t4 4\t\nEND\n' >data.dat
list_into tabs.txt
printf '!! F\x94rs\x84ljning 1991\nF\x99RS\x8ELJ \x86r\n1 2\n3 5\n4 4\nEND\n' >data.dat
list_into cp437.txt
for report in bom.txt tabs.txt cp437.txt; do
  [ -f "$report" ] || fail "no report $report"
done
grep -qxF ' Försäljning 1991' bom.txt || fail "the title is not in the report in UTF-8"
grep -qF 'FÖRSÄLJ' bom.txt || fail "the name FÖRSÄLJ is not in the report in UTF-8"
grep -qF 'ÅR' bom.txt || fail "the name ÅR is not in the report in UTF-8"
for report in tabs.txt cp437.txt; do
  diff <(undated bom.txt) <(undated "$report") || fail "$report differs from bom.txt"
done

# A name with a character that code page 437 lacks, and an error on line 7.
printf '!! Sales\nSALES€ X\n1 2\n' >data.dat
run_program 'Y\ndata.dat\nY\nN\nN\n'
expect_line "ERROR IN FILE $dos_dir\\data.dat"
expect_line "ILLEGAL CHARACTER U+20AC"
expect_line "AT LINE 2"
printf '! line 1\nx y\n1 2\n3 4\n\n5 6 &\n7 8\n9 10\n' >data.dat
run_program 'Y\ndata.dat\nY\nN\nN\n'
expect_line "EXACTLY 2 VALUES NOW REQUIRED IN AN OBSERVATION"
expect_line "AT LINE 7"
expect_status 0

# A title holding a terminal escape sequence reaches the report file as glyphs.
printf '!! \x1b[2J\x1b[31mRed\x1b[0m\nx\n1\n2\n3\n' >data.dat
list_into escape.txt
! grep -q $'\x1b' escape.txt || fail "the report holds the byte 27"
grep -qxF ' ←[2J←[31mRed←[0m' escape.txt || fail "the title's escapes are not glyphs"

# /i and /o with national letters: DÅTÄ.TXT finds dåtä.txt, RÅPÅ.TXT is created as råpå.txt.
printf 'x\n1\n2\n3\n' >dåtä.txt
run_program "Y\\n\\nY\\nN\\n\\nN\\n0\\n$LISTING_KEYS" '/iDÅTÄ.TXT' '/oRÅPÅ.TXT'
expect_line "INPUT FILE NAME? DÅTÄ.TXT"
expect_no_line "NOT FOUND"
[ -f råpå.txt ] || fail "no report file råpå.txt: $(ls)"
grep -qxF "${dos_dir^^}\\DÅTÄ.TXT" råpå.txt || fail "the page header does not name DÅTÄ.TXT"
expect_status 0
echo PASS

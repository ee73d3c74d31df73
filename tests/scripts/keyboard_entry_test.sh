#!/usr/bin/env bash
# A data set typed at the keyboard in a scripted run: a continued names row, "?" in the
# middle of a continued observation, a refused row brought back with Cursor Up, END.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

run_program 'N\nx1 x2 &\nx3\n1 2 &\n?\n1 2 3\n4 5\n\033[A 6\n7 8 9\n2 1 7\nEND\nN\nN\nN\nEND\nN\n'
expected='INPUT FROM FILE (n,Y)? N
VARIABLES> x1 x2 &
         > x3
After the last observation write END
OBSERV001> 1 2 &
         > ?
Give the observation, separate its items by blanks or commas, e.g.'
[ "$(sed -n '/^INPUT FROM FILE/,/^Give the observation/p' screen.txt)" = "$expected" ] ||
  fail "the names row and the help in the middle of a row"
expected='OBSERV001> 1 2 3
OBSERV002> 4 5
EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION
OBSERV002> 4 5 6
OBSERV003> 7 8 9
OBSERV004> 2 1 7
OBSERV005> END
PRINT OBSERVATIONS (N,y)? N'
[ "$(sed -n '/^OBSERV001> 1 2 3/,/^PRINT OBSERVATIONS/p' screen.txt)" = "$expected" ] ||
  fail "the observations, the refused row and its recall"
expect_closing_line
expect_status 0
echo PASS

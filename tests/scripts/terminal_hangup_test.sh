#!/usr/bin/env bash
# The terminal goes away (its window is closed) while the program waits at a question
# with a report in the buffer of the report file: the program ends at once, in order,
# and the report written so far is in the file.
set -euo pipefail
program=$1
source "$2/tests/scripts/tmux_lib.sh"
cp "$2/examples/sales.dat" "$TMUX_WORK/sales.dat"

# The shell around the program outlives the hangup to note the exit code.
tmux_start 80 25 bash -c 'trap "" HUP; "$0"; echo $? >exit-code' "$program"
tmux_wait_for "INPUT FROM FILE (n,Y)?"
for answer in Y sales.dat Y N out.txt N 0 Y; do tmux_type "$answer"; tmux_keys Enter; done
tmux_wait_for "PRINT PEARSON'S CORRELATION MATRIX (N,y)?"
tmux_do kill-server

deadline=$((SECONDS + 10))
until [ -s "$TMUX_WORK/exit-code" ]; do
  ((SECONDS < deadline)) || { echo "FAIL: the program did not end"; exit 1; }
  sleep 0.05
done
# The end of the input (exit code 0) or SIGHUP (129), whichever the program sees first.
code=$(cat "$TMUX_WORK/exit-code")
[[ $code == 0 || $code == 129 ]] || { echo "FAIL: exit code $code"; exit 1; }
grep -qx "OBSERVATION 12" "$TMUX_WORK/out.txt" || { echo "FAIL: the report is not in the file"; exit 1; }
echo PASS

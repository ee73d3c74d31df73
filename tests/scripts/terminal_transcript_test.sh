#!/usr/bin/env bash
# Standard output redirected while the keys are typed at a terminal (vorantik > t.txt):
# the screen is drawn on the terminal as usual, Ctrl-C is a key there, and t.txt gets
# the transcript of a scripted run as the dialogue goes on.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"
transcript=$TMUX_WORK/t.txt

tmux_start 80 25 bash -c '"$0" >t.txt; echo "EXIT $?"' "$program"
tmux_wait_for "INPUT FROM FILE (n,Y)?"
[[ "$(tmux_row 1)" == "Kelmarind, Ver 1.7"* ]] || tmux_fail "the screen is not drawn"
tmux_row_has_colour 25 42 || tmux_fail "the status line is not green"
grep -q "^HEAP AVAILABLE: " "$transcript" || tmux_fail "the finished rows are not in t.txt yet"

tmux_type "N"
tmux_keys Enter
tmux_wait_for "VARIABLES>"
tmux_keys C-c
tmux_wait_for "Press TAB to confirm, any other key to cancel"
tmux_keys Tab
tmux_wait_for "EXIT 0"

grep -qxF "INPUT FROM FILE (n,Y)? N" "$transcript" || tmux_fail "no answered question in t.txt"
grep -qxF "You requested program abort" "$transcript" || tmux_fail "no abort in t.txt"
tail -n 1 "$transcript" | grep -qE '^ DATE: .+   ELAPSED: ' || tmux_fail "t.txt has no closing line"
! grep -q $'\e' "$transcript" || tmux_fail "t.txt holds escape sequences"
echo PASS

#!/usr/bin/env bash
# A help screen in a real terminal: light cyan under the question, and the question
# asked again in yellow on black.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

tmux_start 80 25 "$program"
tmux_wait_for "INPUT FROM FILE (n,Y)?"
tmux_type "?"
tmux_keys Enter
tmux_wait_for "be selected."

help_row=$(tmux_last_row_starting "Input can be given from the keyboard")
last_help_row=$(tmux_last_row_starting "be selected.")
((last_help_row - help_row == 14)) || tmux_fail "the help screen does not have its 15 lines"
for ((row = help_row; row <= last_help_row; row++)); do
  tmux_row_has_colour "$row" 96 || tmux_fail "help row $row is not light cyan"
done
question_row=$(tmux_last_row_starting "INPUT FROM FILE (n,Y)?")
((question_row == last_help_row + 1)) || tmux_fail "the question is not asked again below the help"
# capture-pane writes a colour where it changes: the help's last row switches back to
# yellow, and the question row keeps it.
tmux_screen -e | sed -n "${last_help_row}p" | grep -qE $'\e\\[([0-9]+;)*93(;[0-9]+)*m$' ||
  tmux_fail "the colour after the help is not yellow"
! tmux_screen -e | sed -n "${question_row}p" | grep -q $'\e' ||
  tmux_fail "the question asked again changes colour"
echo "PASS"

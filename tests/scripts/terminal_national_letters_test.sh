#!/usr/bin/env bash
# UTF-8 typed in a real terminal arrives as code page 437 and shows as itself; a
# character that code page 437 lacks is refused.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

tmux_start 80 25 "$program"
tmux_wait_for "INPUT FROM FILE (n,Y)?"
tmux_type "N"
tmux_keys Enter
tmux_wait_for "VARIABLES>"
row=$(tmux_last_row_starting "VARIABLES>")

tmux_type "åäö€ÅÄÖ"
tmux_wait_row "$row" "VARIABLES> åäöÅÄÖ"
tmux_wait_cursor 18 "$row"
echo "PASS"

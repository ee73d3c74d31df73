#!/usr/bin/env bash
# UTF-8 typed in a real terminal arrives as code page 437 and shows as itself; a
# character that code page 437 lacks is refused.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

tmux_start_at_names_row "$program"

tmux_type "åäö€ÅÄÖ"
tmux_wait_row "$row" "VARIABLES> åäöÅÄÖ"
tmux_wait_cursor 18 "$row"
echo "PASS"

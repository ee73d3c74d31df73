#!/usr/bin/env bash
# A terminal smaller than 80 x 25 gets a message in words instead of a garbled screen;
# once it is large enough the screen is drawn again, at the top left.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

too_small="This program needs a terminal"

tmux_start 60 20 "$program"
tmux_wait_for "$too_small"
tmux_wait_row 2 "of at least 80 columns and 25 rows."
tmux_screen_has "Kelmarind" && tmux_fail "the screen was drawn on a small terminal"

tmux_resize 80 25
tmux_wait_for "INPUT FROM FILE (n,Y)?"
tmux_screen_has "$too_small" && tmux_fail "the message stays after the resize"
screen_at_80x25=$(tmux_screen)

tmux_resize 80 24
tmux_wait_for "$too_small"
tmux_type "N"   # refused while the screen cannot be seen
tmux_resize 100 30
tmux_wait_for "INPUT FROM FILE (n,Y)?"
[[ "$(tmux_screen | head -25)" == "$screen_at_80x25" ]] ||
  tmux_fail "the redrawn screen differs from the one before"
[[ -z "$(tmux_screen | sed -n '26,30p' | tr -d '\n')" ]] ||
  tmux_fail "something is drawn below row 25"
echo "PASS"

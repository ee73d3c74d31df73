#!/usr/bin/env bash
# An 80 x 24 window (the size most terminal emulators open at): a message in the
# terminal's own colours names the size needed and the size there is; other keys are
# refused, a resize to 80 x 25 draws the screen, and Ctrl-C on the small window ends the
# program as a confirmed abort does, with the closing line and exit code 0.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

tmux_start 80 24 bash -c '"$0"; echo "EXIT $?"' "$program"
tmux_wait_row 3 "This one has 80 columns and 24 rows."
tmux_row_is 1 "This program needs a terminal" || tmux_fail "no first line of the message"
tmux_row_is 2 "of at least 80 columns and 25 rows." || tmux_fail "no needed size"
tmux_row_is 4 "Ctrl-C leaves the program." || tmux_fail "no word of Ctrl-C"
! tmux_screen -e | sed -n '1,4p' | grep -q $'\e\\[' ||
  tmux_fail "the message is not in the terminal's own colours"

tmux_type "N"  # refused while the screen cannot be seen
tmux_wait_bell
tmux_resize 80 25
tmux_wait_for "INPUT FROM FILE (n,Y)?"
[[ "$(tmux_row 1)" == "Kelmarind, Ver 1.7"* ]] || tmux_fail "the screen is not drawn at 80 x 25"
tmux_screen_has "INPUT FROM FILE (n,Y)? N" && tmux_fail "a key typed on the small window was taken"

tmux_resize 80 24
tmux_wait_row 3 "This one has 80 columns and 24 rows."
tmux_keys C-c
tmux_wait_for "EXIT 0"
grep -B1 -x "EXIT 0" <(tmux_screen) | head -1 | grep -qE '^ DATE: .+   ELAPSED: ' ||
  tmux_fail "no closing line before the end"
echo PASS

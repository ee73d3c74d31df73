#!/usr/bin/env bash
# After a confirmed abort in a real terminal, the shell shows the closing line above
# its prompt and the terminal is back in the mode the shell gave the program.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

tmux_start 80 25 bash --norc --noprofile
tmux_keys "PS1='$ '" Enter
tmux_type "stty -g >before; '$program'; echo \"EXIT \$?\"; stty -g >after"
tmux_type "; cmp -s before after && echo TERMINAL RESTORED"
tmux_keys Enter
tmux_wait_for "INPUT FROM FILE (n,Y)?"
tmux_keys C-c
tmux_wait_for "Press TAB to confirm, any other key to cancel"
tmux_keys Tab
# The typed command holds the words too: wait for them as a line of their own.
restored() { tmux_screen | grep -qx "TERMINAL RESTORED"; }
tmux_wait_until "the line TERMINAL RESTORED" restored

screen=$(tmux_screen)
grep -qE '^ DATE: .+   ELAPSED: .+' <<<"$screen" || tmux_fail "no closing line"
grep -A1 -E '^ DATE: ' <<<"$screen" | tail -1 | grep -qx "EXIT 0" ||
  tmux_fail "the closing line is not the last line before the shell's output"
grep -qF "Kelmarind, Ver 1.7" <<<"$screen" || tmux_fail "the last screen is gone"

tmux_type "echo typed-and-echoed"
tmux_wait_for "$ echo typed-and-echoed"
echo "PASS"

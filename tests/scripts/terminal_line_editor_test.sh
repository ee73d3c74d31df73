#!/usr/bin/env bash
# The line editor in a real terminal: every editing key, read back from the screen.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

tmux_start_at_names_row "$program"

# expect TEXT CURSOR_COLUMN: the editing row reads "VARIABLES> TEXT", the cursor on it.
expect() {
  tmux_wait_row "$row" "$(printf '%s' "VARIABLES> $1" | sed 's/ *$//')"
  tmux_wait_cursor "$2" "$row"
}

expect "" 12
tmux_type "abc";     expect "abc" 15
tmux_keys Home;      expect "abc" 12
tmux_type "x";       expect "xabc" 13   # insert mode
tmux_keys End;       expect "xabc" 16
tmux_keys Right;     expect "xabc" 16   # not past the end of the text
tmux_keys Left Left; expect "xabc" 14
tmux_keys IC
tmux_type "Z";       expect "xaZc" 15   # overwrite mode
tmux_keys DC;        expect "xaZ" 15
tmux_keys BSpace;    expect "xa" 14
tmux_keys C-h;       expect "x" 13      # Ctrl-H is BackSpace too
tmux_keys Escape;    expect "" 12
tmux_keys Up;        expect "x" 13      # Esc keeps the erased text for recall

tmux_keys C-c
tmux_wait_row $((row + 1)) "You requested program abort"
tmux_wait_row $((row + 2)) "Press TAB to confirm, any other key to cancel"
tmux_type "q"
row=$((row + 3))
expect "" 12
echo "PASS"

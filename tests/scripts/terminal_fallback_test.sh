#!/usr/bin/env bash
# Keys typed at a terminal that cannot be drawn on (TERM unset, dumb or unknown): the
# plain transcript of a script, with one line on standard error that says why.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"
tail=", so the screen is written as a plain transcript"

# check_fallback "ENV ARGUMENT" EXPECTED_LINE: runs the program under env with the
# argument, ends its input with Ctrl-D and compares its standard error.
check_fallback() {
  tmux_start 80 25 bash -c 'env "$1" "$0" 2>err.txt; echo "EXIT $?"' "$program" "$1"
  # The transcript shows a row once it is finished: the question after the end.
  tmux_wait_for "Enter ? for information on any item below"
  tmux_keys C-d
  tmux_wait_for "EXIT 0"
  tmux_screen_has "INPUT FROM FILE (n,Y)?" || tmux_fail "$1: no question in the transcript"
  [ "$(cat "$TMUX_WORK/err.txt")" = "$2" ] ||
    tmux_fail "$1: standard error: $(cat "$TMUX_WORK/err.txt")"
  tmux_do kill-session -t test
}

check_fallback -uTERM "VORANTIK: TERM is not set$tail"
check_fallback TERM=dumb "VORANTIK: TERM=dumb is unknown or cannot address the cursor$tail"
check_fallback TERM=no-such-terminal \
  "VORANTIK: TERM=no-such-terminal is unknown or cannot address the cursor$tail"
echo PASS

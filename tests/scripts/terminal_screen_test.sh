#!/usr/bin/env bash
# The first screen in a real 80 x 25 terminal: title block, green status line, and the
# start of the dialogue in the window between them.
set -euo pipefail
program=$(realpath "$1")
source "$2/tests/scripts/tmux_lib.sh"

tmux_start 80 25 "$program"
tmux_wait_for "INPUT FROM FILE (n,Y)?"

[[ "$(tmux_row 1)" == "Kelmarind, Ver 1.7"* ]] || tmux_fail "row 1 is not the title"
[[ "$(tmux_row 2)" == *"    23-Sep-92" ]] || tmux_fail "row 2 does not end in the release date"
tmux_row_is 3 "$(printf -- '-%.0s' {1..80})" || tmux_fail "row 3 is not 80 dashes"
[[ -n "$(tmux_row 25)" ]] || tmux_fail "the status line is empty"

tmux_row_has_colour 1 93 || tmux_fail "the title is not yellow"
tmux_row_has_colour 1 40 || tmux_fail "the title is not on black"
tmux_row_has_colour 25 30 || tmux_fail "the status line text is not black"
tmux_row_has_colour 25 42 || tmux_fail "the status line is not green"
tmux_row_has_colour 25 5 || tmux_fail "no part of the status line blinks"

window=$(tmux_screen | sed -n '4,24p')
grep -q '^HEAP AVAILABLE: [0-9]*, REQUIRED: 97310$' <<<"$window" ||
  tmux_fail "no HEAP AVAILABLE line in the window"
grep -qF '╔═══════════════════════════════════════════╗' <<<"$window" ||
  tmux_fail "no top of the information box"
grep -qF '║ Enter ? for information on any item below ║' <<<"$window" ||
  tmux_fail "no information box"
grep -qF '╚═══════════════════════════════════════════╝' <<<"$window" ||
  tmux_fail "no bottom of the information box"

question_row=$(tmux_last_row_starting "INPUT FROM FILE (n,Y)?")
((question_row >= 4 && question_row <= 24)) || tmux_fail "the question is outside the window"
tmux_wait_cursor 24 "$question_row"
echo "PASS"

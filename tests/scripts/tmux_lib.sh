# Helpers for tests that run the program in a real terminal: a private tmux server with
# one detached session, keys sent to it, and its screen read back.
#
#   source tmux_lib.sh
#   tmux_start 80 25 /path/to/program args...   # the pane runs the command in $TMUX_WORK
#   tmux_keys Enter; tmux_type "text"
#   tmux_wait_for "text"; tmux_wait_row 4 "exact row text"; tmux_wait_bell
#
# Everything is removed when the test script exits.

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is required for the terminal tests (scripts/install-dependencies installs it)" >&2
  exit 1
fi

TMUX_SOCKET="vorantik-test-$$-$RANDOM"
TMUX_WORK=$(mktemp -d)
TMUX_WAIT_SECONDS=10

tmux_cleanup() {
  tmux -L "$TMUX_SOCKET" kill-server >/dev/null 2>&1 || true
  rm -rf "$TMUX_WORK"
}
trap tmux_cleanup EXIT

# The server stays up between sessions (a test may end one and start the next, which
# would otherwise race with the exit of the emptied server); tmux_cleanup ends it.
cat >"$TMUX_WORK/tmux.conf" <<'CONF'
set -s exit-empty off
set -g default-terminal tmux-256color
set -g status off
set -g remain-on-exit on
CONF

tmux_do() { tmux -L "$TMUX_SOCKET" -f "$TMUX_WORK/tmux.conf" "$@"; }

# tmux_start COLUMNS ROWS COMMAND [ARGUMENT...]: one session of that size, running the
# command in the directory $TMUX_WORK with a UTF-8 locale.
tmux_start() {
  local columns=$1 rows=$2
  shift 2
  tmux_do new-session -d -s test -x "$columns" -y "$rows" -c "$TMUX_WORK" \
    -e LC_ALL=C.UTF-8 "$@"
}

# Starts the program at 80 x 25 and answers N to the first question, so that it waits
# at the names row typed at the keyboard; sets $row to the row of "VARIABLES>".
tmux_start_at_names_row() {
  tmux_start 80 25 "$1"
  tmux_wait_for "INPUT FROM FILE (n,Y)?"
  tmux_type "N"
  tmux_keys Enter
  tmux_wait_for "VARIABLES>"
  row=$(tmux_last_row_starting "VARIABLES>")
}

# Sends tmux key names (Enter, Home, BSpace, C-c, ...).
tmux_keys() { tmux_do send-keys -t test "$@"; }
# Types the text literally.
tmux_type() { tmux_do send-keys -t test -l "$1"; }

tmux_resize() { tmux_do resize-window -t test -x "$1" -y "$2"; }

# The screen as text, one line per row; with -e also the colour escapes.
tmux_screen() { tmux_do capture-pane -t test -p "$@"; }
# Row N (1-based) of the screen, trailing blanks removed.
tmux_row() { tmux_screen | sed -n "$1p"; }
# The cursor as "column row", both 1-based.
tmux_cursor() {
  tmux_do display-message -t test -p '#{cursor_x} #{cursor_y}' | awk '{print $1 + 1, $2 + 1}'
}

tmux_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  tmux_screen >&2 || true
  echo "----------------" >&2
  exit 1
}

# tmux_wait_until DESCRIPTION COMMAND...: polls until the command succeeds, at most
# TMUX_WAIT_SECONDS; fails the test with the screen when it does not.
tmux_wait_until() {
  local description=$1
  shift
  local deadline=$((SECONDS + TMUX_WAIT_SECONDS))
  until "$@"; do
    ((SECONDS < deadline)) || tmux_fail "timed out waiting for $description"
    sleep 0.05
  done
}

# tmux_row_has_colour N CODE: row N sets the SGR parameter CODE (30-37 text, 40-47
# background, 90-97 bright text, 5 blink) somewhere.
tmux_row_has_colour() {
  tmux_screen -e | sed -n "$1p" | grep -qE $'\e\\[([0-9]+;)*'"$2"'(;[0-9]+)*m'
}

# The number of the last row that starts with the text, or nothing.
tmux_last_row_starting() {
  tmux_screen | awk -v text="$1" 'index($0, text) == 1 { found = NR } END { if (found) print found }'
}

# True once the program in the pane has rung the bell.
tmux_bell_rang() { [[ "$(tmux_do display-message -t test -p '#{window_bell_flag}')" == 1 ]]; }

tmux_screen_has() { tmux_screen | grep -qF -- "$1"; }
tmux_row_is() { [[ "$(tmux_row "$1")" == "$2" ]]; }
tmux_cursor_is() { [[ "$(tmux_cursor)" == "$1 $2" ]]; }

tmux_wait_for() { tmux_wait_until "\"$1\" on the screen" tmux_screen_has "$1"; }
tmux_wait_row() {
  tmux_wait_until "row $1 to read \"$2\"" tmux_row_is "$1" "$2"
}
tmux_wait_bell() { tmux_wait_until "the bell" tmux_bell_rang; }
tmux_wait_cursor() { tmux_wait_until "the cursor at column $1, row $2" tmux_cursor_is "$1" "$2"; }

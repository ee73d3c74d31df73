# Helpers for tests that run the real program in the script back end: keys are the
# bytes of standard input, the screen is the transcript on standard output.
#
#   source run_lib.sh PROGRAM SOURCE_DIR   # now in a fresh $work holding sales.dat
#   run_program KEYS [ARGUMENT...]         # KEYS as printf writes them; sets $status
#                                          # (run through "${launcher[@]}" when set)
#   start_waiting_program KEYS             # keys from a FIFO kept open: more may follow
#   send_keys KEYS; wait_for_line TEXT; wait_for_end   # wait_for_end sets $status
#   expect_line TEXT; expect_no_line TEXT; expect_closing_line; expect_status CODE
#
# The transcript of the last run is transcript.txt, and without its beeps screen.txt.
program=$(realpath "$1")
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/vr.XXXXXX)  # short: file names must fit one screen row
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
cp "$source_dir/examples/sales.dat" sales.dat
# The working directory as the program writes it: c:\tmp\vr.xxxxxx
dos_dir=$(printf 'c:%s' "$work" | tr '/A-Z' '\\a-z')
launcher=()

# Keys that read sales.dat: from a file, names in the file, no echo.
SALES_KEYS='Y\nsales.dat\nY\nN\n'
# Keys that type the text as it stands (backslashes included).
typed() { printf '%s' "${1//\\/\\\\}"; }
# Then a report file: the name, [the answer to OVERWRITE,] no form feed, no margin.
to_file() { printf '%s\\n%sN\\n0\\n' "$(typed "$1")" "${2:+$2\\n}"; }
# Every analysis, then the ranks of SALES, END and no second pass.
ALL_REPORTS='Y\nY\nY\nY\nSALES\nEND\nN\n'

fail() {
  echo "FAIL: $*"
  echo "---- transcript ----"
  cat transcript.txt 2>/dev/null || true
  exit 1
}

# Runs the program on the keys, bounded in time; a hang fails the test. The transcript
# goes through a pipe, so that a file-size limit of the launcher does not cut it.
run_program() {
  local keys=$1
  shift
  printf "$keys" >keys.bin
  status=0
  "${launcher[@]}" timeout -k 5 20 "$program" "$@" <keys.bin 2>stderr.txt |
    cat >transcript.txt || status=${PIPESTATUS[0]}
  [ "$status" -ne 124 ] || fail "the program hung"
  tr -d '\a' <transcript.txt >screen.txt
}

# Starts the program in the background on keys from a FIFO that stays open, so that it
# waits for more once these are used up; sets $pid.
start_waiting_program() {
  rm -f keys.fifo
  mkfifo keys.fifo
  exec 3<>keys.fifo
  send_keys "$1"
  : >transcript.txt
  "$program" <keys.fifo >transcript.txt 2>stderr.txt &
  pid=$!
}

# More keys for the program started by start_waiting_program.
send_keys() { printf "$1" >&3; }

# Waits at most 20 seconds for the line in the transcript.
wait_for_line() {
  local deadline=$((SECONDS + 20))
  until tr -d '\a' <transcript.txt | grep -qxF -- "$1"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before \"$1\""
    ((SECONDS < deadline)) || { kill -KILL "$pid"; fail "timed out waiting for \"$1\""; }
    sleep 0.05
  done
}

# Waits at most 20 seconds for the program to end; sets $status, closes the keys and
# writes screen.txt.
wait_for_end() {
  local deadline=$((SECONDS + 20))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || { kill -KILL "$pid"; fail "the program did not end"; }
    sleep 0.05
  done
  status=0
  wait "$pid" || status=$?
  exec 3>&-
  tr -d '\a' <transcript.txt >screen.txt
}

expect_status() { [ "$status" -eq "$1" ] || fail "exit code $status, expected $1"; }
expect_line() { grep -qxF -- "$1" screen.txt || fail "no line \"$1\""; }
expect_no_line() { ! grep -qF -- "$1" screen.txt || fail "unexpected \"$1\""; }
expect_closing_line() {
  tail -n 1 screen.txt | grep -qE '^ DATE: .+   ELAPSED: ' || fail "no closing line"
}

#!/usr/bin/env bash
# SIGHUP, SIGTERM and SIGINT while the program waits for a key, with a report in the buffer of
# the report file: the program ends with exit code 128 + the signal number, and what it
# had written is in the file.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

# Starts the program on keys from a FIFO that stays open, so that it waits for more
# once these are used up; sets $pid.
start_waiting_program() {
  rm -f keys.fifo
  mkfifo keys.fifo
  exec 3<>keys.fifo
  printf "$1" >&3
  : >transcript.txt
  "$program" <keys.fifo >transcript.txt 2>stderr.txt &
  pid=$!
}

# Waits at most 20 seconds for the line in the transcript.
wait_for_line() {
  local deadline=$((SECONDS + 20))
  until tr -d '\a' <transcript.txt | grep -qxF -- "$1"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before \"$1\""
    ((SECONDS < deadline)) || { kill -KILL "$pid"; fail "timed out waiting for \"$1\""; }
    sleep 0.05
  done
}

# Waits at most 20 seconds for the program to end; sets $status.
wait_for_end() {
  local deadline=$((SECONDS + 20))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || { kill -KILL "$pid"; fail "the program did not end"; }
    sleep 0.05
  done
  status=0
  wait "$pid" || status=$?
}

set -m  # the program in the background takes SIGINT as from a shell's Ctrl-C
for signal in HUP TERM INT; do
  rm -f out.txt
  start_waiting_program "$SALES_KEYS$(to_file out.txt)Y\\n"
  wait_for_line "OBSERVATIONS WRITTEN TO FILE $dos_dir\\out.txt"
  sleep 0.2  # now at the next question
  kill -"$signal" "$pid"
  wait_for_end
  exec 3>&-
  tr -d '\a' <transcript.txt >screen.txt
  expect_status $((128 + $(kill -l "$signal")))
  grep -qx "OBSERVATION 12" out.txt || fail "SIG$signal: the listing is not in out.txt"
done
echo PASS

#!/usr/bin/env bash
# SIGHUP, SIGTERM and SIGINT while the program waits for a key, with a report in the buffer of
# the report file: the program ends with exit code 128 + the signal number, and what it
# had written is in the file.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

set -m  # the program in the background takes SIGINT as from a shell's Ctrl-C
for signal in HUP TERM INT; do
  rm -f out.txt
  start_waiting_program "$SALES_KEYS$(to_file out.txt)Y\\n"
  wait_for_line "OBSERVATIONS WRITTEN TO FILE $dos_dir\\out.txt"
  sleep 0.2  # now at the next question
  kill -"$signal" "$pid"
  wait_for_end
  expect_status $((128 + $(kill -l "$signal")))
  grep -qx "OBSERVATION 12" out.txt || fail "SIG$signal: the listing is not in out.txt"
done
echo PASS

#!/usr/bin/env bash
# A screen transcript that cannot be written: the program ends at once with a fatal
# error report on standard error and the system's error number as exit code.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

status=0
printf "$SALES_KEYS" | timeout -k 5 20 "$program" >/dev/full 2>stderr.txt || status=$?
[ "$status" -eq 28 ] || fail "exit code $status, expected 28 (ENOSPC)"
grep -qx "VORANTIK: cannot write the screen to standard output: No space left on device" \
  stderr.txt || fail "no error report on standard error: $(cat stderr.txt)"
echo PASS

#!/usr/bin/env bash
# The console I/O error: a screen transcript that cannot be written, up to its last
# byte, or keys that cannot be read end the program at once with a fatal error report
# on standard error and the system's error number as exit code.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"
cannot_write="VORANTIK: cannot write the screen to standard output: No space left on device"

# runs_into ERROR_NUMBER MESSAGE COMMAND...: the command ends with that exit code and
# that one line on standard error.
runs_into() {
  local expected=$1 message=$2
  shift 2
  status=0
  "$@" 2>stderr.txt || status=$?
  [ "$status" -eq "$expected" ] || fail "$*: exit code $status, expected $expected"
  [ "$(cat stderr.txt)" = "$message" ] || fail "$*: standard error: $(cat stderr.txt)"
}

# A transcript that fails at the first question.
runs_into 28 "$cannot_write" bash -c 'printf "$0" | timeout -k 5 20 "$1" >/dev/full' \
  "$SALES_KEYS" "$program"
# Output that is all sent by the last write, as the program ends.
for request in /h --help --version; do
  runs_into 28 "$cannot_write" bash -c '"$0" "$1" </dev/null >/dev/full' "$program" "$request"
done

# Standard input that cannot be read (a directory): the screen up to the first question
# is in the transcript, and no closing line follows.
runs_into 21 "VORANTIK: cannot read the keys from standard input: Is a directory" \
  bash -c 'timeout -k 5 20 "$0" <"$1" >transcript.txt' "$program" "$work"
[ "$(tail -n 1 transcript.txt)" = "INPUT FROM FILE (n,Y)?" ] || fail "the transcript does not end at the question"
echo PASS

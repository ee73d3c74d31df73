#!/usr/bin/env bash
# A working directory deeper than PATH_MAX, which the system cannot name: a relative
# name is refused with a message and a beep at both file-name questions, which are
# asked again, and is never taken from another directory; full names keep working.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

component=$(printf 'd%.0s' {1..200})
path_max=$(getconf PATH_MAX /)
for ((length = ${#work}; length <= path_max; length += ${#component} + 1)); do
  mkdir "$component"
  cd "$component"
done

refusal="CURRENT DIRECTORY NOT FOUND, GIVE THE FULL NAME (C:\\...)"
report="vr$RANDOM.txt"  # a name that the root directory does not hold
# Each question gets the relative name first, then the full one.
input_keys="Y\\nsales.dat\\n$(typed "$dos_dir\\sales.dat")\\nY\\nN\\n"
output_keys="$report\\n$(to_file "$dos_dir\\$report")"
run_program "$input_keys${output_keys}Y\\nN\\nN\\nEND\\nN\\n"
expect_line "INPUT FILE NAME? sales.dat"
expect_line "OUTPUT FILE NAME? $report"
[ "$(grep -cxF "$refusal" screen.txt)" -eq 2 ] || fail "the relative names were not refused"
[ "$(grep -A1 -xF "$refusal" transcript.txt | grep -c $'^\a')" -eq 2 ] ||
  fail "no beep after each refusal"
expect_line "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE $dos_dir\\$report"
expect_line "FILE $dos_dir\\$report READY, SIZE $(stat -c %s "$work/$report") BYTES"
expect_closing_line
expect_status 0
grep -qx "OBSERVATION 12" "$work/$report" || fail "the report is not in $work/$report"
[ ! -e "/$report" ] || fail "a report file was written into the root directory"
echo PASS

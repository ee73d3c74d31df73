#!/usr/bin/env bash
# Report files that cannot be written: a full device, a file-size limit reached in the
# middle of the reports, names that cannot be created. The program says so, never
# claims that the report is ready, and ends in order with exit code 0.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

# A full device: the first block of the reports fails to be written.
run_program "$SALES_KEYS$(to_file 'c:\dev\full' Y)$ALL_REPORTS"
expect_line "FILE c:\\dev\\full ALREADY EXISTS"
expect_line "I/O error: Device not ready or is full"
expect_no_line " READY, SIZE "
expect_status 0
# One short report that fails only when the file is closed.
run_program "$SALES_KEYS$(to_file 'c:\dev\full' Y)Y\\nN\\nN\\nEND\\nN\\n"
expect_line "OBSERVATIONS WRITTEN TO FILE c:\\dev\\full"
expect_line "FAILED TO CLOSE c:\\dev\\full PROPERLY"
expect_line "DISK FULL(?), FILE MAY BE TRUNCATED"
expect_no_line " READY, SIZE "
expect_status 0

# A file-size limit of 1024 bytes: the write past it fails like a full disk instead of
# the signal killing the program, and the first 1024 bytes are on disk.
launcher=(bash -c 'ulimit -f 1 && exec "$@"' with-file-size-limit)
run_program "$SALES_KEYS$(to_file out.txt)$ALL_REPORTS"
expect_line "I/O error: Device not ready or is full"
expect_no_line " READY, SIZE "
expect_status 0
[ "$(stat -c %s out.txt)" -eq 1024 ] || fail "out.txt holds $(stat -c %s out.txt) bytes, not 1024"
grep -qx "OBSERVATION 1" out.txt || fail "out.txt does not hold the start of the listing"

# Names that cannot be created: a directory, a file in a missing directory, and a file
# in a directory without write permission (root runs without the power to override
# permissions, where it can give that power up).
mkdir listing locked
chmod 555 locked
names=(listing 'missing\out.txt')
launcher=()
unprivileged=(setpriv --bounding-set=-dac_override,-dac_read_search)
if [ "$(id -u)" -ne 0 ]; then
  names+=('locked\out.txt')
elif "${unprivileged[@]}" true 2>/dev/null; then
  launcher=("${unprivileged[@]}")
  names+=('locked\out.txt')
else
  echo "SKIP: the locked directory (root cannot give up overriding permissions here)"
fi
for name in "${names[@]}"; do
  run_program "$SALES_KEYS$(to_file "$name")N\\n"
  expect_line "ACCESS TO $dos_dir\\$name DENIED BY MS-DOS"
  expect_line "AGAIN (from the beginning of the program) (N,y)? N"
  expect_closing_line
  expect_status 0
done
[ ! -e locked/out.txt ] || fail "locked/out.txt was created"
echo PASS

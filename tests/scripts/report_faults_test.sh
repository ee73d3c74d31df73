#!/usr/bin/env bash
# Report files that cannot be written: a full device, a file-size limit reached in the
# middle of the reports, a write or close that fails with an I/O error, names that
# cannot be created, a file that vanishes before its size is taken. The program says
# so and never claims that the report is ready; a failed report ends the program with
# the system's error number as exit code, a name that cannot be created only the pass,
# and a vanished file the run with its error number when the run ends.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

# Runs the keys, whose reports fail to be written; the program ends at once.
expect_write_failure() {
  run_program "$1"
  expect_line "I/O error: Device not ready or is full"
  expect_no_line " READY, SIZE "
  [ "$(tail -n 1 screen.txt)" = "I/O error: Device not ready or is full" ] ||
    fail "more follows the I/O error"
}
# One short report into the file of that full name (answering OVERWRITE with $2), which
# fails when the file is closed; the program ends at once.
expect_close_failure() {
  run_program "$SALES_KEYS$(to_file "$1" "${2:-}")Y\\nN\\nN\\nEND\\nN\\n"
  expect_line "OBSERVATIONS WRITTEN TO FILE $1"
  expect_line "FAILED TO CLOSE $1 PROPERLY"
  expect_line "DISK FULL(?), FILE MAY BE TRUNCATED"
  expect_no_line " READY, SIZE "
  [ "$(tail -n 1 screen.txt)" = "DISK FULL(?), FILE MAY BE TRUNCATED" ] ||
    fail "more follows the close failure"
}

# Reports longer than the first 64 KiB block that a report file is written in: every
# analysis, the ranks of SALES 150 times, END and no second pass.
LONG_REPORTS='Y\nY\nY\nY\n'
for _ in $(seq 150); do LONG_REPORTS+='SALES\n'; done
LONG_REPORTS+='END\nN\n'

# A full device: the first block of the reports fails to be written (ENOSPC).
expect_write_failure "$SALES_KEYS$(to_file 'c:\dev\full' Y)$ALL_REPORTS"
expect_line "FILE c:\\dev\\full ALREADY EXISTS"
expect_status 28
# One short report that fails only when the file is closed.
expect_close_failure 'c:\dev\full' Y
expect_status 28

# A file-size limit of 1024 bytes: the write past it fails like a full disk (EFBIG)
# instead of the signal killing the program, and the first 1024 bytes are on disk.
launcher=(bash -c 'ulimit -f 1 && exec "$@"' with-file-size-limit)
expect_write_failure "$SALES_KEYS$(to_file out.txt)$LONG_REPORTS"
expect_status 27
[ "$(stat -c %s out.txt)" -eq 1024 ] || fail "out.txt holds $(stat -c %s out.txt) bytes, not 1024"
grep -qx "OBSERVATION 1" out.txt || fail "out.txt does not hold the start of the listing"

# A write and a close that fail with an I/O error (EIO), injected by strace into the
# calls on the report file (the leak check of a sanitizer build cannot run under strace).
inject_eio() {
  rm -f out.txt
  launcher=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
            strace -f -o /dev/null -P "$work/out.txt" -e trace="$1" -e inject="$1":error=EIO)
}
if strace -f -o /dev/null true 2>/dev/null; then
  inject_eio write
  expect_write_failure "$SALES_KEYS$(to_file out.txt)$LONG_REPORTS"
  expect_status 5
  inject_eio close
  expect_close_failure "$dos_dir\\out.txt"
  expect_status 5
else
  echo "SKIP: I/O errors of the report file (strace cannot trace programs here)"
fi

# A report file whose directory is removed while the program writes it: the file is
# reported gone, never with a size, and the run goes on to its end with ENOENT.
mkdir vanishing
start_waiting_program "$SALES_KEYS$(to_file 'vanishing\out.txt')Y\\n"
wait_for_line "OBSERVATIONS WRITTEN TO FILE $dos_dir\\vanishing\\out.txt"
rm -r vanishing
send_keys 'N\nN\nEND\nN\n'
wait_for_end
expect_line "FILE $dos_dir\\vanishing\\out.txt NO LONGER EXISTS"
expect_no_line " READY"
expect_line "AGAIN (from the beginning of the program) (N,y)? N"
expect_closing_line
expect_status 2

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

# A read-only file is never overwritten, whoever runs the program: after OVERWRITE Y it
# is refused like a name that cannot be created, and it keeps its content.
echo "keep me" >kept.txt
chmod 444 kept.txt
launcher=()
run_program "$SALES_KEYS$(to_file kept.txt Y)N\\n"
expect_line "FILE $dos_dir\\kept.txt ALREADY EXISTS"
expect_line "OVERWRITE (N,y)? Y"
expect_line "ACCESS TO $dos_dir\\kept.txt DENIED BY MS-DOS"
expect_closing_line
expect_status 0
[ "$(cat kept.txt)" = "keep me" ] || fail "kept.txt was overwritten"
[ "$(id -u)" -eq 0 ] || echo "SKIP: a read-only file as root (the tests do not run as root)"
echo PASS

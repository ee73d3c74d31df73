#!/usr/bin/env bash
# Report output in blocks, as strace sees the writes: a regular file gets blocks of
# 64 KiB (the last one shorter), a FIFO, as any device, blocks of at most 2048 bytes, so
# that a device that fails is seen early.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"
if ! strace -f -o /dev/null true 2>/dev/null; then
  echo "SKIP: strace cannot trace programs here"
  echo PASS
  exit 0
fi

# Every analysis and the ranks of SALES 150 times: more than one block of a file.
LONG_REPORTS='Y\nY\nY\nY\n'
for _ in $(seq 150); do LONG_REPORTS+='SALES\n'; done
LONG_REPORTS+='END\nN\n'

# Runs the reports into the file or FIFO named, tracing the writes on it into
# written.txt as one byte count per line.
trace_reports() {
  launcher=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
            strace -f -o writes.txt -P "$work/$1" -e trace=write)
  run_program "$SALES_KEYS$(to_file "$1" "${2:-}")$LONG_REPORTS"
  expect_status 0
  sed -n 's/.*write(.*) = \([0-9]*\)$/\1/p' writes.txt >written.txt
  [ -s written.txt ] || fail "no writes on $1 traced"
}

trace_reports out.txt
size=$(stat -c %s out.txt)
written=$(awk '{ sum += $1 } END { print sum }' written.txt)
[ "$written" -eq "$size" ] || fail "the writes add up to $written bytes, not $size"
[ "$size" -gt 65536 ] || fail "the reports fit one block ($size bytes)"
head -n -1 written.txt | grep -qvx 65536 && fail "a block of out.txt other than 65536 bytes"
[ "$(tail -n 1 written.txt)" -le 65536 ] || fail "the last block of out.txt is too long"

mkfifo fifo
exec 4<>fifo  # a reader from the start, so that the program can open the FIFO at once
cat fifo >/dev/null 4>&- &
trace_reports fifo Y
exec 4>&-
wait
awk '$1 > 2048 { exit 1 }' written.txt || fail "a block of the FIFO longer than 2048 bytes"
[ "$(wc -l <written.txt)" -gt 1 ] || fail "the FIFO got the reports in one write"
echo PASS

#!/usr/bin/env bash
# The memory figure of the real program. Under a data-segment limit it is the limit
# less what the process already uses, and a limit that leaves too little ends in
# "OUT OF MEMORY" with exit code 12, whether the figure or the allocation itself falls
# short, never in a crash. Without /proc/meminfo the host's figure comes from another
# source, never 0.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

required=97310
# Sets $figure to the figure of the last run's "HEAP AVAILABLE" line.
read_figure() {
  figure=$(sed -nE 's/^HEAP AVAILABLE: ([0-9]+), REQUIRED: 97310$/\1/p' screen.txt)
  [ -n "$figure" ] || fail "no HEAP AVAILABLE line"
}

# The host's figure when /proc/meminfo reads as empty (a private mount namespace, where
# the system allows one): from the kernel's own count, at most the memory there is.
hide_meminfo=(unshare -m sh -c 'mount --bind /dev/null /proc/meminfo && exec "$@"' hide-meminfo)
if "${hide_meminfo[@]}" true 2>/dev/null; then
  total=$(($(sed -nE 's/^MemTotal: +([0-9]+) kB$/\1/p' /proc/meminfo) * 1024))
  launcher=("${hide_meminfo[@]}")
  run_program 'N\n'
  read_figure
  ((figure > required && figure <= total)) || fail "figure $figure without /proc/meminfo"
  expect_line "INPUT FROM FILE (n,Y)? N"
  expect_status 0
else
  echo "SKIP: an unreadable /proc/meminfo (no private mount namespace here)"
fi

# The sanitizers reserve far more address space than any such limit allows.
if [ "${VORANTIK_SANITIZED:-0}" = 1 ]; then
  echo "SKIP: the data-segment limits (a sanitizer build)"
  echo PASS
  exit 0
fi

# Runs the program under a data-segment limit of that many KiB; sets $figure.
run_with_data_limit() {
  launcher=(bash -c "ulimit -d $1 && exec \"\$@\"" with-data-limit)
  run_program 'N\n'
  read_figure
}

# A generous limit: the figure is the limit less the use, and the dialogue runs.
generous=65536
run_with_data_limit $generous
used=$((generous * 1024 - figure))
((used > 0 && figure > required)) || fail "figure $figure under a limit of $generous KiB"
expect_line "INPUT FROM FILE (n,Y)? N"
expect_closing_line
expect_status 0

# Limits from a little above the use on in steps of 16 KiB (the C library's start-up takes
# a little more than the process then holds, and under less no program starts): each
# figure is that limit less the same use, and each run either ends in "OUT OF MEMORY"
# right after it or runs the dialogue.
saw_out_of_memory=0
for ((extra = 32; extra <= 320; extra += 16)); do
  limit=$((used / 1024 + extra))
  run_with_data_limit $limit
  what="a limit of $limit KiB"
  ((figure == limit * 1024 - used)) || fail "$what: figure $figure, not the limit less $used"
  if [ "$(tail -n 1 screen.txt)" = "OUT OF MEMORY" ]; then
    [ "$(tail -n 2 screen.txt | head -n 1)" = "HEAP AVAILABLE: $figure, REQUIRED: 97310" ] ||
      fail "$what: OUT OF MEMORY does not follow the HEAP AVAILABLE line"
    expect_status 12
    saw_out_of_memory=1
  else
    ((figure > required)) || fail "$what: figure $figure but no OUT OF MEMORY"
    expect_line "INPUT FROM FILE (n,Y)? N"
    expect_closing_line
    expect_status 0
  fi
  [ "$(grep -c . stderr.txt)" -eq 0 ] || fail "$what: $(cat stderr.txt)"
done
((saw_out_of_memory)) || fail "no limit ended in OUT OF MEMORY"
echo PASS

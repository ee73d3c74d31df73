#!/usr/bin/env bash
# Names of things that are not data files given as the input file: a directory, a FIFO
# (with and without a writer) and device nodes. None is read or waited for: each is
# not found, and the run ends in order.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

mkdir folder
mkfifo idlefifo openfifo
exec 3<>openfifo  # held open for writing, never written

for name in folder idlefifo openfifo 'c:\dev\zero' 'c:\dev\tty'; do
  run_program "Y\\n$(typed "$name")\\nN\\nN\\n"
  case $name in
    c:*) shown=$name ;;
    *) shown="$dos_dir\\$name" ;;
  esac
  expect_line "FILE $shown NOT FOUND"
  expect_line "AGAIN (from beginning) (n,Y)? N"
  expect_closing_line
  expect_status 0
done
echo PASS

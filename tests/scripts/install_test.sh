#!/usr/bin/env bash
# Installs into a temporary prefix and runs the installed program.
set -euo pipefail
build_dir=$(dirname "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/vorantik" ] || { echo "FAIL: no bin/vorantik"; exit 1; }
[ -f "$prefix/share/man/man1/vorantik.1" ] || { echo "FAIL: no manual page"; exit 1; }

usage=$("$prefix/bin/vorantik" /h </dev/null | tail -n 1)
expected="Usage: VORANTIK [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]"
[ "$usage" = "$expected" ] || { echo "FAIL: usage line: $usage"; exit 1; }
echo PASS

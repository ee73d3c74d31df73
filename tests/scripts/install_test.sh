#!/usr/bin/env bash
# Installs into a temporary prefix and runs the installed program, also as the script
# example of the installed manual page shows it.
set -euo pipefail
build_dir=$(dirname "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/vorantik" ] || { echo "FAIL: no bin/vorantik"; exit 1; }
manual=$prefix/share/man/man1/vorantik.1
[ -f "$manual" ] || { echo "FAIL: no manual page"; exit 1; }
[ -f "$prefix/share/vorantik/examples/sales.dat" ] || { echo "FAIL: no examples"; exit 1; }

usage=$("$prefix/bin/vorantik" /h </dev/null | tail -n 1)
expected="Usage: VORANTIK [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]"
[ "$usage" = "$expected" ] || { echo "FAIL: usage line: $usage"; exit 1; }

# The example's commands as the manual shows them: \e is a backslash, \(aq a quote.
example=$(sed -n '/^\.SH SCRIPTS/,/^\.SH/{/^    /{s/^    //;s/\\e/\\/g;s/\\(aq/'"'"'/g;p}}' \
  "$manual")
[ -n "$example" ] || { echo "FAIL: no script example in the manual page"; exit 1; }
example=${example//\/usr\/local/$prefix}
output=$(cd / && PATH="$prefix/bin:$PATH" bash -euo pipefail -c "$example" </dev/null) ||
  { echo "FAIL: the manual's example ended with $?"; exit 1; }
grep -qx "PEARSON'S CORRELATION MATRIX" <<<"$output" ||
  { echo "FAIL: the manual's example shows no matrix"; exit 1; }
tail -n 1 <<<"$output" | grep -qE '^ DATE: .+   ELAPSED: ' ||
  { echo "FAIL: the manual's example does not end with the closing line"; exit 1; }
echo PASS

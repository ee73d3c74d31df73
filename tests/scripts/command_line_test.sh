#!/usr/bin/env bash
# The switches of the real program: the information screen redirected to a file, and
# the column counts it refuses before any dialogue, with the usage-error exit code 2.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
usage="Usage: VORANTIK [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]"

for switch in "?" /h /H /help; do
  "$program" "$switch" </dev/null >"$work/info.txt" || fail "$switch: exit code $?"
  [ "$(tail -c ${#usage} "$work/info.txt")" = "$usage" ] || fail "$switch: no usage line at the end"
  grep -qx "This particular program optionally calculates:" "$work/info.txt" ||
    fail "$switch: no information screen"
  ! grep -q "INPUT FROM FILE" "$work/info.txt" || fail "$switch: the dialogue started"
done

# --help and -h: the same with a line end; --version: the name and version.
for switch in --help -h; do
  "$program" "$switch" </dev/null >"$work/help.txt" || fail "$switch: exit code $?"
  "$program" /h </dev/null >"$work/info.txt"
  echo >>"$work/info.txt"
  cmp -s "$work/help.txt" "$work/info.txt" || fail "$switch: not the /h output and a line end"
done
out=$("$program" --version </dev/null) || fail "--version: exit code $?"
[ "$out" = "VORANTIK (Kelmarind) 1.7" ] || fail "--version: got $(printf '%q' "$out")"

# Runs the program with one switch that it must refuse with exit code 2; sets $out.
run_switch() {
  status=0
  out=$("$program" "$1" </dev/null) || status=$?
  [ "$status" -eq 2 ] || fail "$1: exit code $status, expected 2"
}

for switch in /c0 /c16; do
  run_switch "$switch"
  [ "$(printf '%s' "$out" | tr -d '\a' | tail -n 1)" = "/c switch value out of range [1..15]" ] ||
    fail "$switch: no range message"
done
for switch in /cx /c3a; do
  run_switch "$switch"
  [ "$out" = "Invalid switch $switch"$'\n\a' ] || fail "$switch: got $(printf '%q' "$out")"
done

# /c3 with /h still shows the information screen; a later "?" is only a parameter.
out=$("$program" /c3 /h </dev/null)
grep -q "^Usage: VORANTIK" <<<"$out" || fail "/c3 /h"
out=$(printf 'N\n' | "$program" data.txt "?")
grep -q "^INPUT FROM FILE (n,Y)? N$" <<<"$out" || fail "a later ? stopped the dialogue"
echo PASS

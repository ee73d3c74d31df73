#!/usr/bin/env bash
# A whole scripted run on the sample data file: every analysis into a report file with
# three cells per line, a margin and form feeds. The report is compared byte for byte
# with its fixture, the date-time line of each page header masked.
set -euo pipefail
program=$(realpath "$1")
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/vw.XXXXXX)  # short: the notices must fit one screen row
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$source_dir/examples/sales.dat" SALES.DAT

keys='Y\nsales.dat\nY\nN\nreport.txt\nY\n3\nY\nY\nY\nY\nsales\nADVERT\nEND\nN\n'
printf "$keys" | timeout 20 "$program" /c3 >transcript.txt

fail() { echo "FAIL: $*"; cat transcript.txt; exit 1; }
dos_dir=$(printf 'c:%s' "$work" | tr '/A-Z' '\\a-z')
out="$dos_dir\\report.txt"
for notice in "OBSERVATIONS" "PEARSON'S CORRELATION MATRIX" "t-VALUES" \
    "SPEARMAN'S RANK CORRELATION MATRIX" "RANKS OF SALES" "RANKS OF ADVERT"; do
  grep -qxF "$notice WRITTEN TO FILE $out" transcript.txt || fail "no notice for $notice"
done
size=$(stat -c %s report.txt)
grep -qxF "FILE $out READY, SIZE $size BYTES" transcript.txt || fail "no ready line"
tail -n 1 transcript.txt | grep -q '^ DATE: .*   ELAPSED: ' || fail "no closing line"

upper_dir=$(printf '%s' "$dos_dir" | tr 'a-z' 'A-Z')
masked=$(sed -e 's/^   [A-Z][a-z][a-z]-[0-9]*-[A-Za-z]*-[0-9]* [0-9:]*$/   <date and time>/' \
             -e "s|^   ${upper_dir//\\/\\\\}|   <directory>|" report.txt)
diff <(printf '%s\n' "$masked") "$source_dir/tests/scripts/fixtures/sales_report.txt" ||
  fail "the report differs from its fixture"
echo PASS

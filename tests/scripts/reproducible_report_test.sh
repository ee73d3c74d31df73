#!/usr/bin/env bash
# SOURCE_DATE_EPOCH: with a number of seconds in it, the page headers and the closing
# line show that moment in UTC, whatever the host's clock and time zone say, so two
# runs on the same data give the same report file. Without it, or with anything else
# in it, they show the host's date.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

moment="Fri-13-February-2009 23:31:30"
# Every report into the named file, with the environment given.
report_into() {
  local file=$1
  shift
  rm -f "$file"
  launcher=(env "$@")
  run_program "$SALES_KEYS$(to_file "$file")$ALL_REPORTS"
  expect_status 0
}

# Two runs whose host clocks stand fourteen hours apart (the time zones UTC and UTC+14).
report_into first.txt SOURCE_DATE_EPOCH=1234567890 TZ=UTC0
report_into second.txt SOURCE_DATE_EPOCH=1234567890 TZ=XYZ-14
cmp -s first.txt second.txt || fail "the two reports differ: $(diff first.txt second.txt)"
# Five reports: the observations, both Pearson matrices, Spearman's, the ranks of SALES.
[ "$(grep -cxF "$moment" first.txt)" -eq 5 ] || fail "not every page header shows $moment"
tail -n 1 screen.txt | grep -qE "^ DATE: $moment   ELAPSED: 00:00:[0-9]{2}\.[0-9]{2}$" ||
  fail "the closing line does not show $moment"

# The host's date: the header date lies between the dates before and after the run.
host_date() { LC_ALL=C date '+%a-%-d-%B-%Y'; }
for value in unset 12a -5 '1.5' ' 1234567890' ''; do
  before=$(host_date)
  if [ "$value" = unset ]; then
    report_into today.txt -u SOURCE_DATE_EPOCH
  else
    report_into today.txt SOURCE_DATE_EPOCH="$value"
  fi
  after=$(host_date)
  header=$(sed -n 6p today.txt)
  [[ $header == "$before "* || $header == "$after "* ]] ||
    fail "SOURCE_DATE_EPOCH=$value: the header shows \"$header\", not today"
done
echo PASS

#!/usr/bin/env bash
# The folders of src/ are layers: each may include only its own headers and those of
# the layers below it (report/ may also include stats/). An include that reaches
# upwards or sideways fails this test.
set -euo pipefail
source_dir=$2

# The folders each folder may include, its own among them.
declare -A allowed=(
  [system]="system"
  [data]="data system"
  [dialog]="dialog data system"
  [input]="input dialog data system"
  [stats]="stats dialog data system"
  [report]="report stats dialog data system"
  [control]="control input stats report dialog data system"
)

failures=0
for folder in "$source_dir"/src/*/; do
  layer=$(basename "$folder")
  [ -n "${allowed[$layer]+set}" ] || { echo "FAIL: src/$layer is in no layer"; failures=1; continue; }
  while IFS=: read -r file included; do
    target=${included%%/*}
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "FAIL: ${file#"$source_dir"/} includes $included"
      failures=1
    fi
  done < <(grep -o '^#include "[^"]*"' -r "$folder" | sed 's/#include "//; s/"$//')
done
[ "$failures" -eq 0 ] && echo PASS
exit "$failures"

#!/usr/bin/env bash
# DOS masks in the directory listing offered for a missing input file, in a scripted run
# of the real program: the name and the extension of a mask are matched apart.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

# The masks name the directory "disk", away from the files of the run itself.
mkdir disk
touch disk/a.txt disk/ab.txt disk/xb.txt disk/noext
# The mask line keeps the letter case of the host's names and of the mask.
mask_directory="C:${work//\//\\}\\DISK\\"

# The names listed under the mask, one blank between two, and the count line after them.
listed() {
  HEAD="Directory using mask $mask_directory$1" awk '
    $0 == ENVIRON["HEAD"] { listing = 1; next }
    listing && / files, / { print; exit }
    listing { $1 = $1; printf "%s ", $0 }' screen.txt
}
expect_listed() {
  local mask=$1 names=$2 files=$3
  local count="   $files files, 0 directories"
  case "$(listed "$mask")" in
    "$names $count"*) ;;
    *) fail "$mask lists \"$(listed "$mask")\", expected \"$names\" and $files files" ;;
  esac
}

run_program 'Y\nmissing.dat\nY\ndisk\\*\ndisk\\A?.TXT\ndisk\\*b.txt\ndisk\\*.*\n0\nN\n'
expect_line "DIRECTORY (N,y)? Y"
expect_listed '*' "noext" 1
expect_listed 'A?.TXT' "a.txt ab.txt" 2
expect_listed '*B.TXT' "a.txt ab.txt xb.txt" 3
expect_listed '*.*' "a.txt ab.txt noext xb.txt" 4
expect_closing_line
expect_status 0
echo PASS

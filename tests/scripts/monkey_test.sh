#!/usr/bin/env bash
# A monkey at the keyboard: the program fed long random key sequences (answers, file
# names of random data files, "?", Ctrl-C, Tab, escape sequences, stray bytes) in a
# working directory of its own. Every run ends within its time bound with exit code 0
# and the closing line, writes nothing to standard error (where the sanitizers report),
# and changes nothing outside its working directory.
#
# MONKEY_RUNS (default 100) and MONKEY_SEED (default 1) make longer or other runs; a
# failure names the run and the seed, and the same seed repeats it.
set -euo pipefail
source "$2/tests/scripts/run_lib.sh"

runs=${MONKEY_RUNS:-100}
RANDOM=${MONKEY_SEED:-1}

# Outside the working directory: a sentinel directory whose listing must not change.
mkdir -p sentinel/inner monkey
echo untouched >sentinel/data.dat
echo untouched >sentinel/inner/out.txt
listing_outside() {
  find "$work" -path "$work/monkey" -prune -o -printf '%P %y %s %T@ %m\n' | sort
}
before=$(listing_outside)
cd monkey

# Sets $key to one of the arguments, at random.
pick() { key=${*:RANDOM % $# + 1:1}; }

# A data file of random content: names, observations with missing values, comments,
# a title, continuation marks, mostly an END, and in one file of four a faulty line.
write_data_file() {
  local variables=$((1 + RANDOM % 5)) rows=$((RANDOM % 30)) faulty=$((RANDOM % 4)) line i j
  {
    ((RANDOM % 2)) && echo "!! monkey data $RANDOM"
    ((RANDOM % 3)) || echo "! a comment"
    line=""
    for ((j = 1; j <= variables; j++)); do line+=" V$j"; done
    echo "$line"
    for ((i = 1; i <= rows; i++)); do
      line=""
      for ((j = 1; j <= variables; j++)); do
        case $((RANDOM % 12)) in
          0) line+=" #" ;;
          1) line+=" -$((RANDOM % 100))" ;;
          2) line+=" $((RANDOM % 9)) &"$'\n' ;;
          3) line+=" $RANDOM$RANDOM.$RANDOM" ;;
          *) line+=" $((RANDOM % 50)).$((RANDOM % 10))" ;;
        esac
      done
      if ((!faulty && i == rows / 2)); then
        pick x 1e5 '1 2 &3' '\\' '!!!'
        line+=" $key"
      fi
      echo "$line"
    done
    if ((RANDOM % 4)); then
      pick END end LOPPU 'END of data'
      echo "$key"
    fi
  } >"$1"
}

# Sets $key to one key or answer, in the escapes of printf's %b.
random_key() {
  case $((RANDOM % 20)) in
    0 | 1 | 2) pick 'Y\n' 'Y\n' 'Y\n' 'y\n' '\n' '\n' 'N\n' 'n\n' ;;
    3) pick '?\n' '?' ;;
    4) pick '\x03' '\t' ;;
    5) pick 'END\n' 'end\n' 'V1\n' 'V2\n' 'V3\n' 'N\n' ;;
    6 | 7) key="d$((1 + RANDOM % 4)).dat\\n" ;;
    8) key="o$((1 + RANDOM % 3)).txt\\n" ;;
    9) pick 'nul\n' 'con\n' 'missing.dat\n' '*.*\n' 'd*.dat\n' ;;
    10) key="$((RANDOM % 30 - 5))\\n" ;;
    11) pick '1 2 3\n' '# 4\n' '5.5 & \n' '!! t\n' 'X1 X2\n' ;;
    12 | 13) pick '\e[A' '\e[B' '\e[C' '\e[D' '\e[H' '\e[F' '\e[1~' '\e[4~' '\e[2~' \
      '\e[3~' '\e[5~' '\e[6~' '\eOP' '\eOS' '\e[15~' '\e' '\e\e[A' '\b' '\x7f' ;;
    14) pick 'a' 'Z' '.' '#' ' ' '-' '&' '!' '*' ;;
    *)
      # A stray byte; never a path separator or a drive colon, so that every name
      # the monkey types stays relative.
      local byte=$((RANDOM % 256))
      case $byte in 47 | 58 | 92) byte=63 ;; esac
      printf -v key '\\x%02x' "$byte"
      ;;
  esac
}

for ((run = 1; run <= runs; run++)); do
  rm -f ./*
  for k in 1 2 3 4; do write_data_file "d$k.dat"; done
  arguments=()
  ((RANDOM % 4)) || arguments+=("/c$((1 + RANDOM % 15))")
  ((RANDOM % 6)) || arguments+=("/id$((1 + RANDOM % 4)).dat")
  ((RANDOM % 6)) || arguments+=("/oo$((1 + RANDOM % 3)).txt")
  keys=""
  for ((n = 300 + RANDOM % 300; n > 0; n--)); do
    random_key
    keys+=$key
  done
  printf '%b' "$keys" >keys.bin

  status=0
  timeout -k 5 20 "$program" "${arguments[@]}" <keys.bin >transcript.txt 2>stderr.txt ||
    status=$?
  tr -d '\a' <transcript.txt >screen.txt
  what="run $run of seed ${MONKEY_SEED:-1} (arguments: ${arguments[*]:-none})"
  [ "$status" -ne 124 ] || fail "$what hung"
  [ "$status" -eq 0 ] || fail "$what: exit code $status; $(cat stderr.txt)"
  [ ! -s stderr.txt ] || fail "$what wrote to standard error: $(cat stderr.txt)"
  expect_closing_line
  [ "$(listing_outside)" == "$before" ] || fail "$what changed files outside its directory"
done
echo PASS

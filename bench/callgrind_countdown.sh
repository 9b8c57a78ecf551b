#!/bin/sh
# Instructions counted by callgrind per frame of the timer screen while its
# countdown runs (countdown_bench.cpp): the passes up to and including one
# screen update, alone on the root and over the application's background.
# Counted from the entry of CountedCountdownFrame over a fixed number of
# frames; the simulated board's own code (everything below soc::CallPoint)
# is left out, as in callgrind_update.sh.
# Usage: bench/callgrind_countdown.sh [build folder]
set -e
build=${1:-build/sim}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Largest inclusive count of the functions matching $1.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 --auto=no \
    "$out/callgrind.out" 2>/dev/null |
    awk -v name="$1" 'index($0, name) {
        n = $1; gsub(",", "", n); if (n + 0 > max) max = n + 0 }
      END { print max + 0 }'
}

# Runs the counted benchmark with argument $2 and prints its line, $1.
frame() {
  # Without address randomisation the SDRAM's board address stays free.
  setarch -R valgrind --tool=callgrind \
    --callgrind-out-file="$out/callgrind.out" \
    --toggle-collect='CountedCountdownFrame*' \
    "$build/bench/tempix_bench" \
    --benchmark_filter="BM_CountdownFrameCounted/background:$2" \
    >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
  sed -i 's/\x1b\[[0-9;]*m//g' "$out/log"
  frames=$(sed -n 's/.*iterations:\([0-9]*\).*/\1/p' "$out/log" | head -1)
  if [ -z "$frames" ] || grep -q 'ERROR OCCURRED' "$out/log"; then
    cat "$out/log"
    exit 1
  fi
  total=$(inclusive 'PROGRAM TOTALS')
  model=$(inclusive 'soc::CallPoint()')
  echo "countdown, $1: $(((total - model) / frames)) instructions per frame" \
    "(board model left out: $((model / frames)); $frames frames)"
}

frame "screen alone       " 0
frame "over the background" 1

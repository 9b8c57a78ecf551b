#!/bin/sh
# Instructions counted by callgrind for the class library, each figure with
# its ratio to a baseline of the same run:
#  - per tick of the shared effect timer with 1, 10 and 100 running effects
#    (effects_bench.cpp), against the tick with one, with the cost each
#    added effect brings and the heap allocations per tick;
#  - laying out a wrapped text of ten rows once, and per redraw of one
#    row's area, against the redraw of the whole text (views_bench.cpp,
#    each draw with its tasks flushed);
#  - per frame of a buffered stroked path, against the same path stroked
#    directly.
# Each is counted from the entry of its Counted function over a fixed
# number of calls; the simulated board's own code (everything below
# soc::CallPoint), where it runs, is left out as in callgrind_update.sh.
# Usage: bench/callgrind_library.sh [build folder]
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

# Runs benchmark $1 with collection inside function $2; sets calls and
# count, the firmware's instructions per call.
run() {
  # Without address randomisation the SDRAM's board address stays free.
  setarch -R valgrind --tool=callgrind \
    --callgrind-out-file="$out/callgrind.out" --toggle-collect="$2*" \
    "$build/bench/tempix_bench" --benchmark_filter="$1" \
    >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
  sed -i 's/\x1b\[[0-9;]*m//g' "$out/log"
  calls=$(sed -n 's/.*iterations:\([0-9]*\).*/\1/p' "$out/log" | head -1)
  if [ -z "$calls" ] || grep -q 'ERROR OCCURRED' "$out/log"; then
    cat "$out/log"
    exit 1
  fi
  total=$(inclusive 'PROGRAM TOTALS')
  model=$(inclusive 'soc::CallPoint()')
  count=$(((total - model) / calls))
  if [ -n "$VERBOSE" ]; then
    callgrind_annotate --inclusive=no "$out/callgrind.out" | head -30
  fi
}

# $1 as a multiple of $2, two decimals.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

for effects in 1 10 100; do
  run "BM_EffectTickCounted/effects:$effects/" CountedEffectTick
  # The counter is the row's last column.
  allocations=$(awk '/^BM_EffectTickCounted/ { print $NF }' "$out/log")
  eval "tick$effects=$count"
  echo "effect tick, $effects running: $count instructions" \
    "($(ratio "$count" "$tick1") x one effect;" \
    "heap allocations per tick: ${allocations:-?}; $calls ticks)"
done
echo "each added effect: $(((tick10 - tick1) / 9)) instructions from 1 to 10," \
  "$(((tick100 - tick10) / 90)) from 10 to 100" \
  "($(ratio $((tick100 - tick10)) $((10 * (tick10 - tick1)))) x)"

run 'BM_TextRedrawWholeCounted' CountedViewsDraw
whole=$count
run 'BM_TextLayoutWrappedCounted' CountedTextLayout
echo "ten-row text, layout once: $count instructions" \
  "($(ratio "$count" "$whole") x the whole text's redraw)"
run 'BM_TextRedrawOneRowCounted' CountedViewsDraw
echo "ten-row text, one row's area redrawn: $count instructions" \
  "($(ratio "$count" "$whole") x the whole text's $whole; $calls redraws)"

run 'BM_StrokePathDirectCounted' CountedViewsDraw
direct=$count
echo "stroked path, direct: $direct instructions per frame ($calls frames)"
run 'BM_StrokePathBufferedCounted' CountedViewsDraw
echo "stroked path, buffered: $count instructions per frame" \
  "($(ratio "$count" "$direct") x direct; $calls frames)"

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
. "$(dirname "$0")/callgrind_common.sh"

# Runs benchmark $1 with collection inside function $2; sets calls and
# count, the firmware's instructions per call.
run() {
  run_callgrind library "$1" "$2"
  calls=$(iterations library)
  count=$(firmware_per_call library)
  show_profile library
}

# $1 as a multiple of $2, two decimals.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

for effects in 1 10 100; do
  run "BM_EffectTickCounted/effects:$effects/" CountedEffectTick
  # The counter is the row's last column.
  allocations=$(awk '/^BM_EffectTickCounted/ { print $NF }' "$out/library.log")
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

#!/bin/sh
# Instructions counted by callgrind per frame of a flung time-picker column
# (picker_bench.cpp): the main loop's passes from one screen update to the
# next while the minute column runs on and snaps, from the entry of
# CountedPickerFrame. The simulated board's own code (everything below
# soc::CallPoint) is left out, as in callgrind_update.sh; the time the
# processor would wait is not counted either.
# Usage: bench/callgrind_picker.sh [build folder]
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

# Without address randomisation the SDRAM's board address stays free.
setarch -R valgrind --tool=callgrind \
  --callgrind-out-file="$out/callgrind.out" \
  --toggle-collect="CountedPickerFrame*" \
  "$build/bench/tempix_bench" --benchmark_filter=BM_Picker \
  --benchmark_out="$out/result.json" --benchmark_out_format=json \
  >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
sed -i 's/\x1b\[[0-9;]*m//g' "$out/log"
frames=$(sed -n 's/.*iterations:\([0-9]*\).*/\1/p' "$out/log" | head -1)
if [ -z "$frames" ] || grep -q 'ERROR OCCURRED' "$out/log"; then
  cat "$out/log"
  exit 1
fi
total=$(inclusive 'PROGRAM TOTALS')
model=$(inclusive 'soc::CallPoint()')
drawing=$(($(inclusive 'CoreRoot_UpdateGE20') + $(inclusive 'VqEndUpdate')))
# Counter $1 of the $2nd benchmark's result, with printf format $3.
counter() {
  sed -n "s/.*\"$1\": \([0-9.e+-]*\).*/\1/p" "$out/result.json" |
    sed -n "$2p" | awk -v format="$3" '{ printf format, $1 }'
}
echo "flung picker column: $(((total - model) / frames)) instructions per frame" \
  "(of them drawing $((drawing / frames)); $frames frames)"
echo "  $(counter item_views 1 %d) item views in all," \
  "$(counter loads_per_frame 1 %.2f) items loaded per frame," \
  "$(counter allocations_per_frame 1 %.1f) heap allocations per frame" \
  "($(counter allocations_per_frame_without_loads 1 %.1f) in frames that load" \
  "nothing, $(counter allocations_per_frame 2 %.1f) with the column standing still)"

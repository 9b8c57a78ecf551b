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
. "$(dirname "$0")/callgrind_common.sh"

run_callgrind picker BM_Picker CountedPickerFrame \
  --benchmark_out="$out/result.json" --benchmark_out_format=json
frames=$(iterations picker)
firmware=$(firmware_per_call picker)
drawing=$(($(inclusive picker 'CoreRoot_UpdateGE20') + $(inclusive picker 'VqEndUpdate')))
# Counter $1 of the $2nd benchmark's result, with printf format $3.
counter() {
  sed -n "s/.*\"$1\": \([0-9.e+-]*\).*/\1/p" "$out/result.json" |
    sed -n "$2p" | awk -v format="$3" '{ printf format, $1 }'
}
echo "flung picker column: $firmware instructions per frame" \
  "(of them drawing $((drawing / frames)); $frames frames)"
echo "  $(counter item_views 1 %d) item views in all," \
  "$(counter loads_per_frame 1 %.2f) items loaded per frame," \
  "$(counter allocations_per_frame 1 %.1f) heap allocations per frame" \
  "($(counter allocations_per_frame_without_loads 1 %.1f) in frames that load" \
  "nothing, $(counter allocations_per_frame 2 %.1f) with the column standing still)"

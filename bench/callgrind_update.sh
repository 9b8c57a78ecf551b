#!/bin/sh
# Instructions per full-screen update of the clock (background copy and four
# translucent panels), with and without the accelerator, and per memcpy of
# the bytes the background copy moves; counted by callgrind from the entry
# of CountedScreenUpdate or CountedBackgroundMemcpy over a fixed number of
# frames. The simulated board's own code runs inside the frame on the host
# CPU: everything below its call points (soc::CallPoint, inclusive), which
# holds the PXP's pixel work (soc::PxpComplete), is taken off, so the figure
# is the CPU's work. The benchmark makes sure no PXP operation was started
# over another, the one path that completes one outside a call point. Then,
# through bench/callgrind_pixels.sh, the fill on its own per blended pixel
# beside memset of the same bytes.
# Usage: bench/callgrind_update.sh [build folder]
set -e
build=${1:-build/sim}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Largest inclusive count of the functions matching $2 in profile $1.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 --auto=no "$1" 2>/dev/null |
    awk -v name="$2" 'index($0, name) {
        n = $1; gsub(",", "", n); if (n + 0 > max) max = n + 0 }
      END { print max + 0 }'
}

# Runs benchmark $2 with collection inside function $3; prints the
# instructions per frame with caption $1.
count() {
  # Without address randomisation the SDRAM's board address stays free.
  setarch -R valgrind --tool=callgrind \
    --callgrind-out-file="$out/callgrind.out" --toggle-collect="$3*" \
    "$build/bench/tempix_bench" --benchmark_filter="$2" \
    >"$out/log" 2>&1 || { echo "valgrind failed:" >&2; cat "$out/log" >&2; exit 1; }
  frames=$(sed -n 's/.*iterations:\([0-9]*\).*/\1/p' "$out/log" | head -1)
  if [ -z "$frames" ] || grep -q 'ERROR OCCURRED' "$out/log"; then
    cat "$out/log" >&2
    exit 1
  fi
  total=$(inclusive "$out/callgrind.out" 'PROGRAM TOTALS')
  model=$(inclusive "$out/callgrind.out" 'soc::PxpComplete()')
  calls=$(inclusive "$out/callgrind.out" 'soc::CallPoint()')
  echo "$1: $(((total - calls) / frames)) instructions per frame" \
    "(board model left out: $((calls / frames)), of which the PXP's" \
    "pixel work $((model / frames)); $frames frames)"
  if [ -n "$VERBOSE" ]; then
    callgrind_annotate --inclusive=no "$out/callgrind.out" | head -30
  fi
}

count "update, accelerator on " 'BM_GfxScreenUpdateCounted/accelerator:1' \
  CountedScreenUpdate
count "update, accelerator off" 'BM_GfxScreenUpdateCounted/accelerator:0' \
  CountedScreenUpdate
count "memcpy of the copy's bytes" 'BM_GfxBackgroundMemcpyCounted' \
  CountedBackgroundMemcpy

# The translucent fill on its own: the panels' rows straight through the
# fill worker, and memset of the same bytes.
echo "fill blend of the panels' rows:" \
  "$(bench/callgrind_pixels.sh "$build" BM_GfxPanelBlendCounted CountedPanelBlend)"
echo "memset of the same bytes:" \
  "$(bench/callgrind_pixels.sh "$build" BM_GfxPanelMemsetCounted CountedPanelMemset)"

#!/bin/sh
# Instructions counted by callgrind for the clock's six digit strokes:
#  - rasterising and blending six prepared outlines once (one frame's
#    digits), from the entry of RenderSixOutlines;
#  - the whole stroke frame: the six paths rebuilt, stroked with
#    VqStrokePath into the 480 x 272 screen and the tasks flushed, per
#    frame over the fixed number of frames CountedStrokeFrames runs;
#  - bench/callgrind_pixels.sh: the rasteriser on its own, per covered
#    pixel, beside memset of as many bytes.
# Usage: bench/callgrind_outlines.sh [build folder]
set -e
build=${1:-build/sim}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs benchmark $1 with collection inside function $2; prints the
# program total of the collected instructions.
collect() {
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
    --toggle-collect="$2*" \
    "$build/bench/tempix_bench" --benchmark_filter="$1" \
    >"$out/log" 2>&1 || { echo "valgrind failed:" >&2; cat "$out/log" >&2; exit 1; }
  callgrind_annotate "$out/callgrind.out" 2>/dev/null |
    awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
  if [ -n "$VERBOSE" ]; then
    callgrind_annotate --inclusive=no "$out/callgrind.out" | head -30 >&2
  fi
}

total=$(collect 'BM_GfxSixOutlinesOnce' RenderSixOutlines)
echo "six stroked outlines, one frame: $total instructions"

total=$(collect 'BM_PathDigitsStrokeFrameCounted' CountedStrokeFrames)
frames=$(sed 's/\x1b\[[0-9;]*m//g' "$out/log" \
  | awk '/StrokeFrameCounted/ { n = $NF } END { print n }')
[ -n "$frames" ] || { cat "$out/log" >&2; exit 1; }
echo "six digits rebuilt, stroked and flushed: $((total / frames))" \
  "instructions per frame ($frames frames)"

# The rasteriser on its own: the six digits' outlines into coverage areas,
# per pixel they cover, and memset of as many bytes.
echo "rasterising the six outlines:" \
  "$(bench/callgrind_pixels.sh "$build" BM_GfxDigitRasterCounted CountedDigitRaster)"
echo "memset of the covered bytes:" \
  "$(bench/callgrind_pixels.sh "$build" BM_GfxCoverageMemsetCounted CountedCoverageMemset)"

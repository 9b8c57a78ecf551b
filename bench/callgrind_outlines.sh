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
. "$(dirname "$0")/callgrind_common.sh"

run_callgrind outlines 'BM_GfxSixOutlinesOnce' RenderSixOutlines
show_profile outlines
total=$(inclusive outlines 'PROGRAM TOTALS')
echo "six stroked outlines, one frame: $total instructions"

run_callgrind strokes 'BM_PathDigitsStrokeFrameCounted' CountedStrokeFrames
show_profile strokes
total=$(inclusive strokes 'PROGRAM TOTALS')
# The frames are the benchmark's counter, its row's last column.
frames=$(awk '/^BM_PathDigitsStrokeFrameCounted/ { n = $NF } END { print n }' "$out/strokes.log")
[ -n "$frames" ] || { cat "$out/strokes.log" >&2; exit 1; }
echo "six digits rebuilt, stroked and flushed: $((total / frames))" \
  "instructions per frame ($frames frames)"

# The rasteriser on its own: the six digits' outlines into coverage areas,
# per pixel they cover, and memset of as many bytes.
raster=$(bench/callgrind_pixels.sh "$build" BM_GfxDigitRasterCounted CountedDigitRaster)
echo "rasterising the six outlines: $raster"
memset=$(bench/callgrind_pixels.sh "$build" BM_GfxCoverageMemsetCounted CountedCoverageMemset)
echo "memset of the covered bytes: $memset"

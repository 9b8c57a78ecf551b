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
. "$(dirname "$0")/callgrind_common.sh"

# Runs benchmark $2 with collection inside function $3; prints the
# instructions per frame with caption $1.
count() {
  run_callgrind update "$2" "$3"
  frames=$(iterations update)
  firmware=$(firmware_per_call update)
  model=$(inclusive update 'soc::CallPoint()')
  pxp=$(inclusive update 'soc::PxpComplete()')
  echo "$1: $firmware instructions per frame" \
    "(board model left out: $((model / frames)), of which the PXP's" \
    "pixel work $((pxp / frames)); $frames frames)"
  show_profile update
}

count "update, accelerator on " 'BM_GfxScreenUpdateCounted/accelerator:1' \
  CountedScreenUpdate
count "update, accelerator off" 'BM_GfxScreenUpdateCounted/accelerator:0' \
  CountedScreenUpdate
count "memcpy of the copy's bytes" 'BM_GfxBackgroundMemcpyCounted' \
  CountedBackgroundMemcpy

# The translucent fill on its own: the panels' rows straight through the
# fill worker, and memset of the same bytes.
blend=$(bench/callgrind_pixels.sh "$build" BM_GfxPanelBlendCounted CountedPanelBlend)
echo "fill blend of the panels' rows: $blend"
memset=$(bench/callgrind_pixels.sh "$build" BM_GfxPanelMemsetCounted CountedPanelMemset)
echo "memset of the same bytes: $memset"

#!/bin/sh
# Instructions to rasterise and blend the clock's six stroked digit outlines
# once (one frame's digits), counted by callgrind from the entry of
# RenderSixOutlines. Usage: bench/callgrind_outlines.sh [build folder]
set -e
build=${1:-build/sim}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
  --toggle-collect='RenderSixOutlines*' \
  "$build/bench/tempix_bench" --benchmark_filter='BM_GfxSixOutlinesOnce' \
  >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
total=$(callgrind_annotate "$out/callgrind.out" 2>/dev/null |
  awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
echo "six stroked outlines, one frame: $total instructions"
if [ -n "$VERBOSE" ]; then
  callgrind_annotate --inclusive=no "$out/callgrind.out" | head -30
fi

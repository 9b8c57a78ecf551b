#!/bin/sh
# Instructions per pixel counted by callgrind from the entry of a function
# of tempix_bench: the benchmark runs it a fixed number of rounds
# (iterations:N in its name) over the pixels its label gives ("N pixels").
# Usage: bench/callgrind_pixels.sh build-folder benchmark function
set -e
build=$1
. "$(dirname "$0")/callgrind_common.sh"

run_callgrind pixels "$2" "$3"
rounds=$(iterations pixels)
pixels=$(sed -n 's/.* \([0-9][0-9]*\) pixels.*/\1/p' "$out/pixels.log" | head -1)
[ -n "$pixels" ] || { cat "$out/pixels.log" >&2; exit 1; }
total=$(inclusive pixels 'PROGRAM TOTALS')
awk -v t="$total" -v r="$rounds" -v p="$pixels" \
  'BEGIN { printf "%.2f instructions per pixel (%d pixels)\n", t / r / p, p }'

#!/bin/sh
# Instructions per pixel counted by callgrind from the entry of a function
# of tempix_bench: the benchmark runs it a fixed number of rounds
# (iterations:N in its name) over the pixels its label gives ("N pixels").
# Usage: bench/callgrind_pixels.sh build-folder benchmark function
set -e
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
  --toggle-collect="$3*" "$build/bench/tempix_bench" --benchmark_filter="$2" \
  >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
log=$(sed 's/\x1b\[[0-9;]*m//g' "$out/log")
rounds=$(echo "$log" | sed -n 's/.*iterations:\([0-9]*\).*/\1/p' | head -1)
pixels=$(echo "$log" | sed -n 's/.* \([0-9][0-9]*\) pixels.*/\1/p' | head -1)
if [ -z "$rounds" ] || [ -z "$pixels" ] || echo "$log" | grep -q 'ERROR'; then
  echo "$log" >&2
  exit 1
fi
total=$(callgrind_annotate "$out/callgrind.out" 2>/dev/null |
  awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
awk -v t="$total" -v r="$rounds" -v p="$pixels" \
  'BEGIN { printf "%.2f instructions per pixel (%d pixels)\n", t / r / p, p }'

#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets from the host compressor.
#   fuzz/make_corpus.sh [BUILD_DIR]   (default build/sim: it has tempix_lzw)
set -eu
cd "$(dirname "$0")/.."
lzw="${1:-build/sim}/Tools/lzw/tempix_lzw"
[ -x "$lzw" ] || { echo "make_corpus.sh: no $lzw; build the sim preset first" >&2; exit 2; }

raw=fuzz/corpus/fuzz_lzw_roundtrip
sized=fuzz/corpus/fuzz_decompress
rm -rf "$raw" "$sized"
mkdir -p "$raw" "$sized"

# Plain data for the round trip.
: > "$raw/empty"
printf 'a' > "$raw/one"
printf 'abababababababab' > "$raw/pairs"
head -c 6000 /dev/zero | tr '\0' 'x' > "$raw/equal"
yes 'the clock shows hours, minutes and seconds as six large digits.' | head -c 5000 > "$raw/text"
# A strip of an RGB565 gradient: little-endian pixels red = x, blue = y.
for y in $(seq 0 7); do
  for x in $(seq 0 63); do
    pixel=$(( (x / 2) | ((x + y) << 5) | ((y * 4) << 11) ))
    printf "\\x$(printf %02x $((pixel & 255)))\\x$(printf %02x $((pixel >> 8)))"
  done
done > "$raw/gradient"
# Incompressible bytes, fixed so that the seeds do not change between runs.
for i in $(seq 1 64); do printf '%s' "$i" | sha256sum | head -c 64; done | xxd -r -p > "$raw/noise"

# The decoder's input: the same data as sized streams.
for file in "$raw"/*; do
  "$lzw" --sized "$file" > "$sized/$(basename "$file")"
done
# Rows mode: 3 bytes per row, 2 bytes of padding (size word bits 24..31).
size=$(stat -c %s "$raw/text")
{
  printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8 & 255)))\\x00\\x23"
  "$lzw" "$raw/text"
} > "$sized/text_rows"

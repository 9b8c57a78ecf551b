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

# Text seeds for the 16-bit string targets: what random bytes rarely build
# in a short run (deep embeddings, isolates without partners, unpaired
# surrogates), as one leading byte of options and then the characters.
python3 - <<'PY'
import os

def utf16(text):
    return b"".join(bytes((ord(c) & 255, ord(c) >> 8)) for c in text)

RLE, LRE, PDF, RLO = "\u202b", "\u202a", "\u202c", "\u202e"
LRI, RLI, FSI, PDI = "\u2066", "\u2067", "\u2068", "\u2069"
texts = {
    "deep_embeddings": RLE * 70 + LRE * 70 + "a\u05d1c" + PDF * 150 + "d",
    "deep_isolates": RLI * 130 + "x\u0628" + PDI * 3,
    "unmatched": PDI + PDF + "a" + LRI + "\u05d0 " + FSI + RLO + "12" + PDI * 2,
    "surrogates": "\ud800a\udc00\udc00\ud83d\ude00\ud800\u0627",
    "mixed": "Tempix [\u05e9\u05e2\u05d5\u05df] \u0633\u0627\u0639\u0629 7:30 (a(b)c)",
    "paragraph": "The alarm\u00adclock wakes you gently\u00a0with a "
                 "brighten\u00ading screen.\n\u05d4\u05e9\u05e2\u05d5\u05df\u2029end",
}
# fuzz_bidi: direction and row length; fuzz_text: width, row limit and
# orientation with justification.
# The text target reads its characters through an alphabet of the font's
# characters and bidi's controls: the first others are escaped (0xFFFF).
options = {"fuzz_bidi": b"\x29", "fuzz_text": b"\x30\x03\x09"}
escaped = {"fuzz_bidi": False, "fuzz_text": True}
for target, head in options.items():
    os.makedirs(f"fuzz/corpus/{target}", exist_ok=True)
    for name, text in texts.items():
        if escaped[target]:
            direct = lambda c: " " <= c <= "~" or c in "\u200e\u200f" or \
                "\u202a" <= c <= "\u202e" or "\u2066" <= c <= "\u2069"
            text = "".join(c if direct(c) else "\uffff" + c for c in text)[:160]
        with open(f"fuzz/corpus/{target}/{name}", "wb") as f:
            f.write(head + utf16(text))

# fuzz_string_parse: the leading byte picks the radix (0 binary, 1 octal,
# 2 decimal, 3 hexadecimal, 4 from the prefix); numbers at their limits,
# signs, exponents and what stops a number.
numbers = {
    "decimal": (2, "  -2147483648"), "overflow": (2, "+4294967296999"),
    "hex": (3, "0x7fffFFFF"), "prefixed": (4, "0X1a2B"), "octal": (1, "0777"),
    "binary": (0, "-1011z"), "float": (2, "-1.25e-3"), "huge": (2, "9.9e99999"),
    "fraction": (2, ".5e+1x"), "tiny": (2, "1e-99999 "),
}
os.makedirs("fuzz/corpus/fuzz_string_parse", exist_ok=True)
for name, (radix, text) in numbers.items():
    with open(f"fuzz/corpus/fuzz_string_parse/{name}", "wb") as f:
        f.write(bytes((radix,)) + utf16(text))

# fuzz_string_utf8: every sequence length, the surrogate and overlong forms
# a decoder must refuse, and sequences cut short.
utf8 = {
    "ascii": b"Tempix 12:30",
    "lengths": "a\u00e9\u20ac\U0001f600".encode(),
    "hebrew": "\u05e9\u05e2\u05d5\u05df".encode(),
    "surrogate": b"\xed\xa0\x80\xed\xbf\xbf",
    "overlong": b"\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf",
    "cut": b"ab\xe2\x82",
    "beyond": b"\xf4\x90\x80\x80\xf8\x88\x80\x80\x80",
    "stray": b"\x80\xbf\xfe\xff",
}
os.makedirs("fuzz/corpus/fuzz_string_utf8", exist_ok=True)
for name, data in utf8.items():
    with open(f"fuzz/corpus/fuzz_string_utf8/{name}", "wb") as f:
        f.write(data)

# fuzz_svg: the leading byte 0 reads one byte per character at scale 1.
paths = {
    "lines": "M10 10 L20 20 H5 V30 Z m5 5 l10 0 z l5 5",
    "curves": "M0 0 C10 0 20 10 20 20 S30 40 40 40 Q50 30 60 40 T80 40",
    "arcs": "M0 0 A10 5 30 1 0 20 0 a5 5 0 0 1 10 10 A0 5 0 0 0 1 1",
    "numbers": "M1.5.5-3+4 .25,,\t1e3",
}
os.makedirs("fuzz/corpus/fuzz_svg", exist_ok=True)
for name, text in paths.items():
    with open(f"fuzz/corpus/fuzz_svg/{name}", "wb") as f:
        f.write(b"\x00" + text.encode())
# fuzz_firmware_touch: steps of a pause (bits 7..2, 5 ms each) and a kind
# (bits 1..0): 0 the 33 register bytes, 1 a contact (id << 4 | action, then
# x and y, low byte first), 2 and 3 the controller stops and starts
# answering.
import struct

def step(pause_units, kind, payload=b""):
    return bytes((pause_units << 2 | kind,)) + payload

def contact(pause, cid, action, x, y):
    return step(pause, 1, bytes((cid << 4 | action,)) + struct.pack("<HH", x, y))

def registers(pause, count, points):
    regs = bytearray(33)
    regs[2] = count
    for i, (event, cid, px, py) in enumerate(points[:5]):
        regs[3 + 6 * i:7 + 6 * i] = bytes((event << 6 | px >> 8, px & 255,
                                          cid << 4 | py >> 8, py & 255))
    return step(pause, 0, bytes(regs))

drag = contact(0, 3, 0, 100, 200) + b"".join(
    contact(1, 3, 1, 100 + 12 * i, 200 - 5 * i) for i in range(20)) + \
    contact(2, 3, 2, 0, 0)
seeds = {
    "tap": contact(0, 1, 0, 240, 136) + contact(20, 1, 2, 0, 0),
    "drag": drag,
    "five_fingers": b"".join(contact(1, i, 0, 60 * i, 30 * i) for i in range(6))
                    + b"".join(contact(4, i, 2, 0, 0) for i in range(6)),
    # The count register says 15 with five records; ids repeat unreleased.
    "crowded": registers(0, 15, [(2, 7, 10 * i, 40 * i) for i in range(5)])
               + registers(10, 12, [(0, 7, 100, 100)] * 5),
    "beyond_the_screen": contact(0, 2, 0, 481, 100) + contact(1, 2, 1, 4095, 4095)
                         + registers(3, 1, [(0, 4, 4095, 4095)]),
    "no_answer_while_held": contact(0, 5, 0, 300, 100) + step(10, 2)
                            + contact(10, 5, 1, 320, 110) + step(40, 3)
                            + contact(5, 5, 2, 0, 0),
}
os.makedirs("fuzz/corpus/fuzz_firmware_touch", exist_ok=True)
for name, data in seeds.items():
    with open(f"fuzz/corpus/fuzz_firmware_touch/{name}", "wb") as f:
        f.write(data)
PY

#!/usr/bin/env python3
"""Generates the bidirectional character tables of the graphics engine.

Reads the Unicode Character Database of Debian's unicode-data package and
writes PlatformPackage/RT/RGB565/text/vqbiditables.h: the Basic Multilingual
Plane as ranges of one property byte each, the mirror pairs and the Arabic
shaping rows. The firmware's tables hold the contents of version 10.0, so
characters assigned after 10.0 (DerivedAge.txt) get the values an unassigned
code point had in 10.0.

  python3 Tools/unicode/gen_bidi_tables.py           write the header
  python3 Tools/unicode/gen_bidi_tables.py --check   exit 1 if it is stale
  python3 Tools/unicode/gen_bidi_tables.py --counts  print the table sizes
"""

import os
import re
import sys

import ucd

OUTPUT = os.path.join(ucd.ROOT, "PlatformPackage", "RT", "RGB565", "text", "vqbiditables.h")

VERSION = (10, 0)

# Bidi classes in the order of the character entries (1 to 23).
CLASSES = ("L R AL EN ES ET AN CS NSM BN B S WS ON LRE LRO RLE RLO PDF "
           "LRI RLI FSI PDI").split()
# Class AL with Joining_Type R, L, D or C becomes one of these table classes.
JOINING_CLASSES = {"R": 24, "L": 25, "D": 26, "C": 27}

# Defaults of unassigned code points in 10.0 (DerivedBidiClass.txt).
DEFAULT_RANGES = (
    (0x0590, 0x05FF, "R"), (0x07C0, 0x089F, "R"), (0xFB1D, 0xFB4F, "R"),
    (0x0600, 0x07BF, "AL"), (0x08A0, 0x08FF, "AL"), (0xFB50, 0xFDCF, "AL"),
    (0xFDF0, 0xFDFF, "AL"), (0xFE70, 0xFEFF, "AL"), (0x20A0, 0x20CF, "ET"),
)

LAM = 0x0644
ALEFS = (0x0622, 0x0623, 0x0625, 0x0627)
FORMS = ("initial", "medial", "final")


def read_ages(data_dir):
    """Code points assigned up to VERSION."""
    known = set()
    for first, last, fields in ucd.read_ranges(os.path.join(data_dir, "DerivedAge.txt")):
        if tuple(int(x) for x in fields[0].split(".")) <= VERSION:
            known.update(range(first, last + 1))
    return known


def read_property(data_dir, name, value):
    codes = set()
    for first, last, fields in ucd.read_ranges(os.path.join(data_dir, name)):
        if fields[0] == value:
            codes.update(range(first, last + 1))
    return codes


def read_categories(data_dir):
    """General category and decomposition per code point."""
    category, decomposition = {}, {}
    previous = None
    for code, fields in ucd.read_unicode_data(data_dir):
        if code > 0xFFFF:
            break
        if fields[1].endswith("Last>"):
            for inner in range(previous + 1, code):
                category[inner] = fields[2]
        category[code] = fields[2]
        decomposition[code] = fields[5]
        previous = code
    return category, decomposition


class Database:
    def __init__(self, data_dir):
        self.known = read_ages(data_dir)
        self.classes = {}
        for first, last, fields in ucd.read_ranges(
                os.path.join(data_dir, "extracted", "DerivedBidiClass.txt")):
            for code in range(first, last + 1):
                self.classes[code] = fields[0]
        self.ignorable = read_property(data_dir, "DerivedCoreProperties.txt",
                                       "Default_Ignorable_Code_Point")
        self.ignorable |= read_property(data_dir, "PropList.txt",
                                        "Noncharacter_Code_Point")
        self.category, self.decomposition = read_categories(data_dir)
        self.joining = {}
        for first, last, fields in ucd.read_ranges(os.path.join(data_dir, "ArabicShaping.txt")):
            for code in range(first, last + 1):
                self.joining[code] = fields[1]
        self.mirrors = {}
        for first, _, fields in ucd.read_ranges(os.path.join(data_dir, "BidiMirroring.txt")):
            mirror = int(fields[0], 16)
            if first in self.known and mirror in self.known:
                self.mirrors[first] = mirror
        self.brackets = {}
        for first, _, fields in ucd.read_ranges(os.path.join(data_dir, "BidiBrackets.txt")):
            if first in self.known:
                self.brackets[first] = fields[1]

    def bidi_class(self, code):
        if code in self.known:
            return self.classes.get(code, "L")
        if code in self.ignorable:
            return "BN"
        for first, last, value in DEFAULT_RANGES:
            if first <= code <= last:
                return value
        return "L"

    def joining_type(self, code):
        if code not in self.known:
            return "U"
        if code in self.joining:
            return self.joining[code]
        return "T" if self.category.get(code) in ("Mn", "Me", "Cf") else "U"

    def byte(self, code):
        cls = self.bidi_class(code)
        joining = self.joining_type(code)
        value = CLASSES.index(cls) + 1
        if cls == "AL" and joining in JOINING_CLASSES:
            value = JOINING_CLASSES[joining]
        if code in self.brackets:
            value |= (1 if self.brackets[code] == "o" else 2) << 5
        elif code in self.mirrors:
            value |= 3 << 5
        if joining == "T":
            value |= 0x80
        return value


def make_ranges(db):
    ranges = []
    for code in range(0x10000):
        value = db.byte(code)
        if not ranges or ranges[-1][1] != value:
            ranges.append((code, value))
    return ranges


def make_mirrors(db):
    # A bracket's mirror must be its partner: pairing relies on it.
    for code, kind in db.brackets.items():
        assert code in db.mirrors, f"bracket {code:04X} has no mirror"
    return sorted(db.mirrors.items())


def make_shaping(db):
    """Rows (letter, initial, medial, final) from the presentation forms."""
    rows = {}
    for form, decomposition in db.decomposition.items():
        match = re.fullmatch(r"<(isolated|initial|medial|final)> ([0-9A-F ]+)", decomposition)
        if not match or form not in db.known:
            continue
        tag, chars = match.group(1), [int(c, 16) for c in match.group(2).split()]
        if len(chars) == 1:
            key = chars[0]
        elif len(chars) == 2 and chars[0] == LAM and chars[1] in ALEFS:
            key = ("lam-alef", chars[1])  # keyed by its isolated form below
        else:
            continue
        row = rows.setdefault(key, {})
        assert tag not in row, f"two {tag} forms for {key}"
        row[tag] = form
    result = []
    for key, row in rows.items():
        if isinstance(key, tuple):
            key = row["isolated"]
        result.append((key,) + tuple(row.get(tag, 0) for tag in FORMS))
    return sorted(result)


def render(db, version):
    ranges = make_ranges(db)
    mirrors = make_mirrors(db)
    shaping = make_shaping(db)
    firsts = [f"0x{first:04X}" for first, _ in ranges]
    values = [f"0x{value:02X}" for _, value in ranges]
    pairs = [f"{{0x{a:04X}, 0x{b:04X}}}" for a, b in mirrors]
    rows = ["{" + ", ".join(f"0x{c:04X}" for c in row) + "}" for row in shaping]
    return f"""\
// Generated by Tools/unicode/gen_bidi_tables.py from the Unicode Character
// Database {version}, restricted to the characters of {VERSION[0]}.{VERSION[1]}; do not edit.
// Regenerate with:
//   python3 Tools/unicode/gen_bidi_tables.py
// Character table: the BMP as ranges of one byte each (bits 0-4 class,
// 5-6 bracket or mirrored, 7 transparent for joining); mirror pairs; Arabic
// shaping rows (letter, initial, medial, final; 0 where none is encoded).
#pragma once

#include "vqtypes.h"

struct XBidiMirrorPair {{
  XChar Char;
  XChar Mirror;
}};
static_assert(sizeof(XBidiMirrorPair) == 4);

struct XBidiShapingRow {{
  XChar Char;
  XChar Initial;
  XChar Medial;
  XChar Final;
}};
static_assert(sizeof(XBidiShapingRow) == 8);

inline constexpr int VqBidiNoOfRanges = {len(ranges)};
inline constexpr int VqBidiNoOfMirrorPairs = {len(mirrors)};
inline constexpr int VqBidiNoOfShapingRows = {len(shaping)};

// clang-format off
{ucd.format_table("XChar VqBidiRangeFirst[VqBidiNoOfRanges]", firsts, 10)}

{ucd.format_table("XUInt8 VqBidiRangeValue[VqBidiNoOfRanges]", values, 12)}

{ucd.format_table("XBidiMirrorPair VqBidiMirrorPairs[VqBidiNoOfMirrorPairs]", pairs, 4)}

{ucd.format_table("XBidiShapingRow VqBidiShapingRows[VqBidiNoOfShapingRows]", rows, 2)}
// clang-format on
"""


def main():
    parser, group = ucd.argument_parser(__doc__, OUTPUT)
    group.add_argument("--counts", action="store_true",
                       help="print the number of ranges, mirror pairs, bracket pairs and shaping rows")
    args = parser.parse_args()

    db = Database(args.data)
    if args.counts:
        print(f"ranges {len(make_ranges(db))}")
        print(f"mirror pairs {len(make_mirrors(db))}")
        print(f"bracket pairs {sum(1 for k in db.brackets.values() if k == 'o')}")
        print(f"shaping rows {len(make_shaping(db))}")
        return 0

    text = render(db, ucd.read_version(args.data))
    return ucd.write_header(args.output, text, args.check)


if __name__ == "__main__":
    sys.exit(main())

"""What the Unicode table generators share: reading the Unicode Character
Database (Debian's unicode-data package), writing a C++ constant table and
writing or checking the generated header."""

import argparse
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA_DIR = "/usr/share/unicode"


def read_ranges(path):
    """(first, last, fields) of every data line of a UCD property file,
    limited to the Basic Multilingual Plane."""
    with open(path, encoding="utf-8") as data:
        for line in data:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = [f.strip() for f in line.split(";")]
            first, _, last = fields[0].partition("..")
            first = int(first, 16)
            last = int(last, 16) if last else first
            if first <= 0xFFFF:
                yield first, min(last, 0xFFFF), fields[1:]


def read_unicode_data(data_dir):
    """(code, fields) of every line of UnicodeData.txt, in code order; the
    fields are the line's, the code point's own among them."""
    with open(os.path.join(data_dir, "UnicodeData.txt"), encoding="utf-8") as data:
        for line in data:
            fields = line.rstrip("\n").split(";")
            yield int(fields[0], 16), fields


def read_version(data_dir):
    """The database's version, from the first line of DerivedAge.txt."""
    try:
        with open(os.path.join(data_dir, "DerivedAge.txt"), encoding="utf-8") as f:
            match = re.search(r"DerivedAge-([0-9.]+)\.txt", f.readline())
            return match.group(1) if match else "unknown"
    except OSError:
        return "unknown"


def format_table(declaration, items, per_line):
    """An inline constexpr array definition, per_line items to a line."""
    lines = [f"inline constexpr {declaration} = {{"]
    for start in range(0, len(items), per_line):
        chunk = items[start:start + per_line]
        lines.append("    " + " ".join(f"{item}," for item in chunk))
    lines.append("};")
    return "\n".join(lines)


def argument_parser(doc, output):
    """The options of every generator: --data, --output and, in the returned
    group of options that exclude each other, --check."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--data", default=DATA_DIR,
                        help="folder with the UCD files (default %(default)s)")
    parser.add_argument("--output", default=output)
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--check", action="store_true",
                       help="compare with the output file instead of writing it")
    return parser, group


def write_header(path, text, check):
    """Writes the header, or with check only compares it; the exit status."""
    if check:
        try:
            with open(path, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print(f"{path} is stale; run {sys.argv[0]}", file=sys.stderr)
            return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0

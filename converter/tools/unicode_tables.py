#!/usr/bin/env python3
"""Writes the Unicode properties the PDF reader needs, from the Unicode Character Database as
Debian's unicode-data ships it:

- each code point's bidirectional class (extracted/DerivedBidiClass.txt, which also gives the
  classes unassigned code points default to), as runs of code points of one class, each a byte:
  the class's number in BIDI_CLASSES in the low 5 bits and in the high 3 the run's distance from
  the start of the one before (the first's from U+0000): 0 to 4 as it is; 5, 6 or 7 for 1, 2 or
  3 bytes after it (little-endian) that hold the distance less 5;
- the mirrored character of each mirrored one (BidiMirroring.txt, whose pairs all hold both ways),
  as pairs, the lower first;
- the compatibility characters that fonts name in place of the letters they stand for: the Kangxi
  radicals, the Latin ligatures, the Hebrew presentation forms and both blocks of Arabic ones,
  each with its full decomposition (UnicodeData.txt, applied until nothing decomposes further) as
  UTF-8: the characters as ranges of consecutive code points, the length of each one's letters in
  bytes, and the letters one after another.

The classes, the mirrors and the presentation forms, which only right-to-left text needs, make the
table right_to_left_table.py writes (its layout is told there). The C++ table written here holds the
Kangxi radicals and Latin ligatures, and with --right-to-left also that table's bytes, built in (the
host's build, which reads no outside table for them; the page's module fetches it).

    unicode_tables.py UCD_FOLDER OUTPUT.cpp [--right-to-left]
"""
import os
import struct
import sys

# The order of bidi::Class in pdf/bidi.h.
BIDI_CLASSES = ["L", "R", "AL", "EN", "ES", "ET", "AN", "CS", "NSM", "BN", "B", "S", "WS", "ON",
                "LRE", "LRO", "RLE", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"]

COMPATIBILITY_BLOCKS = [
    (0x2F00, 0x2FDF),  # Kangxi radicals
    (0xFB00, 0xFB06),  # Latin ligatures
]
RIGHT_TO_LEFT_FORMS = [
    (0xFB1D, 0xFB4F),  # Hebrew presentation forms
    (0xFB50, 0xFDFF),  # Arabic presentation forms A
    (0xFE70, 0xFEFF),  # Arabic presentation forms B
]


def lines(path):
    with open(path, encoding="utf-8") as data:
        for line in data:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def bidi_runs(folder):
    classes = {}
    for fields in lines(os.path.join(folder, "extracted", "DerivedBidiClass.txt")):
        first, _, last = fields[0].partition("..")
        for code_point in range(int(first, 16), int(last or first, 16) + 1):
            classes[code_point] = BIDI_CLASSES.index(fields[1])
    runs = []
    for code_point in range(0x110000):
        value = classes.get(code_point, 0)
        if not runs or runs[-1][1] != value:
            runs.append((code_point, value))
    stream, previous = [], 0
    for start, value in runs:
        distance = start - previous
        previous = start
        if distance <= 4:
            stream.append(distance << 5 | value)
            continue
        rest = distance - 5
        length = 1 if rest < 0x100 else 2 if rest < 0x10000 else 3
        stream.append((4 + length) << 5 | value)
        stream.extend((rest >> (8 * k)) & 0xFF for k in range(length))
    return stream


def mirrors(folder):
    pairs = {(int(a, 16), int(b, 16)) for a, b in lines(os.path.join(folder, "BidiMirroring.txt"))}
    if any((b, a) not in pairs for a, b in pairs):
        sys.exit("unicode_tables.py: BidiMirroring.txt has a pair that does not hold both ways")
    values = [value for pair in sorted(pair for pair in pairs if pair[0] < pair[1]) for value in pair]
    if max(values) > 0xFFFF:
        sys.exit("unicode_tables.py: a mirrored character lies beyond the first plane")
    return values


def compatibility_letters(folder, blocks):
    """The characters of the blocks that decompose, as ranges of consecutive code points, the
    length in bytes of each one's letters, and the letters (UTF-8) one after another."""
    mapping = {}
    for fields in lines(os.path.join(folder, "UnicodeData.txt")):
        decomposition = fields[5].split()
        if decomposition and decomposition[0].startswith("<"):
            decomposition = decomposition[1:]
        if decomposition:
            mapping[int(fields[0], 16)] = [int(part, 16) for part in decomposition]

    def full(code_point):
        if code_point not in mapping:
            return [code_point]
        return [each for part in mapping[code_point] for each in full(part)]

    letters = {code_point: "".join(map(chr, full(code_point)))
               for first, last in blocks for code_point in range(first, last + 1) if code_point in mapping}
    keys = sorted(letters)
    if max(keys) > 0xFFFF:
        sys.exit("unicode_tables.py: a compatibility character lies beyond the first plane")
    lengths = [len(letters[key].encode("utf-8")) for key in keys]
    if max(lengths) > 0xFF:
        sys.exit("unicode_tables.py: a decomposition is longer than 255 bytes")
    ranges = []
    for key in keys:
        if ranges and ranges[-1][1] == key - 1:
            ranges[-1][1] = key
        else:
            ranges.append([key, key])
    return ranges, lengths, "".join(letters[key] for key in keys).encode("utf-8")


def right_to_left_table(folder):
    runs = bidi_runs(folder)
    pairs = mirrors(folder)
    ranges, lengths, text = compatibility_letters(folder, RIGHT_TO_LEFT_FORMS)
    return b"".join([
        struct.pack("<I", len(runs)), bytes(runs),
        struct.pack(f"<I{len(pairs)}H", len(pairs) // 2, *pairs),
        struct.pack(f"<I{2 * len(ranges)}H", len(ranges), *[v for r in ranges for v in r]),
        bytes(lengths),
        struct.pack("<I", len(text)), text,
    ])


def c_string_lines(data):
    escaped = ["\\x%02x" % byte for byte in data]
    return "\n".join('    "' + "".join(escaped[i:i + 24]) + '"' for i in range(0, len(escaped), 24)) or '    ""'


def rows(values, per_line, width):
    items = ["0x%0*X" % (width, value) for value in values]
    return "\n".join("    " + ", ".join(items[i:i + per_line]) + "," for i in range(0, len(items), per_line))


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["--right-to-left"]):
        sys.exit("usage: unicode_tables.py UCD_FOLDER OUTPUT.cpp [--right-to-left]")
    folder, output = sys.argv[1], sys.argv[2]
    ranges, lengths, text = compatibility_letters(folder, COMPATIBILITY_BLOCKS)
    built_in = right_to_left_table(folder) if sys.argv[3:] else b""
    text = (
        "// Written by converter/tools/unicode_tables.py from the Unicode Character Database (unicode-data).\n"
        '#include "pdf/unicode_tables.h"\n\n'
        "namespace pagemill::pdf::unicode {\n\n"
        f"const std::uint16_t compatibility_ranges[] = {{\n{rows([v for r in ranges for v in r], 10, 4)}\n}};\n"
        f"const std::size_t compatibility_range_count = {len(ranges)};\n"
        f"const std::uint8_t compatibility_lengths[] = {{\n{rows(lengths, 20, 1)}\n}};\n"
        f"const char compatibility_text[] =\n{c_string_lines(text)};\n\n"
        f"const std::string_view built_in_right_to_left(\n{c_string_lines(built_in)},\n    {len(built_in)});\n\n"
        "}  // namespace pagemill::pdf::unicode\n"
    )
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w") as out:
        out.write(text)


if __name__ == "__main__":
    main()

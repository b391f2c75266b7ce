#!/usr/bin/env python3
"""Writes the table the PDF reader puts right-to-left text in reading order with, from the Unicode
Character Database as Debian's unicode-data ships it (/usr/share/unicode): right-to-left.ucd, an
outside table of outside-tables.json. Layout, each count a 32-bit number little-endian:
  the count of bytes of the bidirectional classes' runs, then those bytes (as unicode_tables.py
  describes them);
  the count of mirrored pairs, then the pairs, each two 16-bit code points little-endian, the lower
  first, sorted by it;
  the count of ranges of the Hebrew and Arabic presentation forms, then the ranges (first and last
  code point, 16 bits each), the length in bytes of each form's letters (one byte each, in the
  order of the code points), the count of bytes of the letters, then the letters (UTF-8) one after
  another.
Usage: python3 right_to_left_table.py <output folder>"""
import os
import sys

from unicode_tables import right_to_left_table

UCD_FOLDER = "/usr/share/unicode"
NAME = "right-to-left.ucd"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python3 right_to_left_table.py <output folder>")
    os.makedirs(sys.argv[1], exist_ok=True)
    with open(os.path.join(sys.argv[1], NAME), "wb") as out:
        out.write(right_to_left_table(UCD_FOLDER))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the tables of Windows' double-byte code pages that Excel 5.0/95 workbooks keep their text
in (932 Shift-JIS, 936 GBK, 949 Korean UHC, 950 Big5), from Python's codecs, as the converter reads
them: cp932.dbcs and so on. Layout, each entry a UTF-16 unit little-endian:
  128 entries: bytes 0x80-0xFF alone; 0xFFFF for a byte that leads a pair, 0 for none
  126 x 192 entries: lead bytes 0x81-0xFE by trail bytes 0x40-0xFF; 0 for a pair the page leaves undefined
Private-use characters (Python gives some for bytes Windows reserves) count as undefined; 936's
0x80 is the euro sign, as Windows reads it. Usage: python3 code_pages.py <output folder>"""
import json
import os
import struct
import sys

# The pages are those of outside-tables.json; Python's codec of each.
MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "outside-tables.json")
PAGES = {932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950"}
FIRST_LEAD, LEADS, FIRST_TRAIL, TRAILS = 0x81, 126, 0x40, 192
LEAD = 0xFFFF


def character(codec, data):
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    if len(text) != 1 or 0xE000 <= ord(text) <= 0xF8FF:
        return 0
    if ord(text) > 0xFFFF:
        raise ValueError(f"{codec}: {data.hex()} lies beyond the first plane")
    return ord(text)


def table(page, codec):
    singles = []
    for byte in range(0x80, 0x100):
        alone = character(codec, bytes([byte]))
        singles.append(LEAD if alone is None and FIRST_LEAD <= byte < FIRST_LEAD + LEADS else alone or 0)
    if page == 936:
        singles[0] = 0x20AC
    pairs = []
    for lead in range(FIRST_LEAD, FIRST_LEAD + LEADS):
        for trail in range(FIRST_TRAIL, FIRST_TRAIL + TRAILS):
            pair = character(codec, bytes([lead, trail])) if singles[lead - 0x80] == LEAD else None
            pairs.append(pair or 0)
    return struct.pack(f"<{len(singles) + len(pairs)}H", *singles, *pairs)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python3 code_pages.py <output folder>")
    os.makedirs(sys.argv[1], exist_ok=True)
    with open(MANIFEST, encoding="utf-8") as manifest:
        group = next(each for each in json.load(manifest)["groups"] if each["name"] == "codePages")
    for name in group["tables"]:
        page = int(name.removeprefix("cp"))
        with open(os.path.join(sys.argv[1], name + group["suffix"]), "wb") as out:
            out.write(table(page, PAGES[page]))


if __name__ == "__main__":
    main()

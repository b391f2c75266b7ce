#!/usr/bin/env python3
"""Writes the table of the single-byte code pages that older Office files and RTF keep their text
in (Windows' 874 and 1250-1258, the Macintosh's Roman page as 10000), from Python's codecs, as
the header src/text/single_byte_pages.h the converter compiles in: for each page the characters of
bytes 0x80-0xFF, U+FFFD where the page defines none. Usage: python3 single_byte_pages.py <header>"""
import sys

PAGES = {874: "cp874", 1250: "cp1250", 1251: "cp1251", 1253: "cp1253", 1254: "cp1254", 1255: "cp1255",
         1256: "cp1256", 1257: "cp1257", 1258: "cp1258", 10000: "mac_roman"}
PER_LINE = 12


def upper_half(codec):
    out = []
    for byte in range(0x80, 0x100):
        try:
            out.append(ord(bytes([byte]).decode(codec)))
        except UnicodeDecodeError:
            out.append(0xFFFD)
    return out


def header():
    lines = [
        "#pragma once",
        "// Written by converter/tools/single_byte_pages.py from Python's codecs; run it again rather than edit.",
        "// Bytes 0x80-0xFF of each single-byte page by its number; U+FFFD where it defines nothing.",
        "#include <array>",
        "#include <cstdint>",
        "#include <utility>",
        "",
        "namespace pagemill {",
        "",
        "using UpperHalf = std::array<std::uint16_t, 128>;",
        "",
        f"inline constexpr std::array<std::pair<unsigned, UpperHalf>, {len(PAGES)}> single_byte_pages{{{{",
    ]
    for page, codec in PAGES.items():
        lines.append(f"    {{{page}, {{{{")
        values = [f"0x{c:04x}," for c in upper_half(codec)]
        for i in range(0, len(values), PER_LINE):
            lines.append("        " + " ".join(values[i:i + PER_LINE]))
        lines.append("    }}},")
    lines += ["}};", "", "}  // namespace pagemill", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python3 single_byte_pages.py <header>")
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(header())


if __name__ == "__main__":
    main()

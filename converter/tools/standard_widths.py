#!/usr/bin/env python3
"""Writes the advance widths of the fourteen standard PDF fonts as a C++ table, and the text of
Symbol's and ZapfDingbats' built-in encodings.

The widths come from the AFM files of Debian's fonts-urw-base35, whose faces are metric
copies of the standard fonts. The Latin faces are measured by WinAnsiEncoding code, Symbol
and ZapfDingbats by their own built-in encodings; codes 32 to 255, in 1/1000 em, 0 where the
face has no glyph. The Unicode characters of those two built-in encodings come from the
X11 encoding files of Debian's xfonts-encodings (adobe-symbol, adobe-dingbats), by the same
codes; 0 where the encoding has none.

    standard_widths.py AFM_FOLDER X11_ENCODINGS_FOLDER OUTPUT.cpp
"""
import gzip
import os
import sys

FACES = [  # standard name, AFM file, encoded by WinAnsiEncoding
    ("Courier", "NimbusMonoPS-Regular", True),
    ("Courier-Bold", "NimbusMonoPS-Bold", True),
    ("Courier-Oblique", "NimbusMonoPS-Italic", True),
    ("Courier-BoldOblique", "NimbusMonoPS-BoldItalic", True),
    ("Helvetica", "NimbusSans-Regular", True),
    ("Helvetica-Bold", "NimbusSans-Bold", True),
    ("Helvetica-Oblique", "NimbusSans-Italic", True),
    ("Helvetica-BoldOblique", "NimbusSans-BoldItalic", True),
    ("Times-Roman", "NimbusRoman-Regular", True),
    ("Times-Bold", "NimbusRoman-Bold", True),
    ("Times-Italic", "NimbusRoman-Italic", True),
    ("Times-BoldItalic", "NimbusRoman-BoldItalic", True),
    ("Symbol", "StandardSymbolsPS", False),
    ("ZapfDingbats", "D050000L", False),
]

ASCII = (
    "space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright asterisk plus comma "
    "hyphen period slash zero one two three four five six seven eight nine colon semicolon less equal greater "
    "question at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z bracketleft backslash bracketright "
    "asciicircum underscore grave a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft bar braceright "
    "asciitilde -"
)
HIGH = (
    "Euro - quotesinglbase florin quotedblbase ellipsis dagger daggerdbl circumflex perthousand Scaron guilsinglleft "
    "OE - Zcaron - - quoteleft quoteright quotedblleft quotedblright bullet endash emdash tilde trademark scaron "
    "guilsinglright oe - zcaron Ydieresis space exclamdown cent sterling currency yen brokenbar section dieresis "
    "copyright ordfeminine guillemotleft logicalnot hyphen registered macron degree plusminus twosuperior "
    "threesuperior acute mu paragraph periodcentered cedilla onesuperior ordmasculine guillemotright onequarter "
    "onehalf threequarters questiondown Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute "
    "Ecircumflex Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex Otilde Odieresis "
    "multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn germandbls agrave aacute acircumflex atilde "
    "adieresis aring ae ccedilla egrave eacute ecircumflex edieresis igrave iacute icircumflex idieresis eth ntilde "
    "ograve oacute ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex udieresis yacute thorn "
    "ydieresis"
)
WIN_ANSI = (ASCII + " " + HIGH).split()
assert len(WIN_ANSI) == 224


def metrics(path):
    by_name, by_code = {}, {}
    with open(path, encoding="latin-1") as afm:
        for line in afm:
            if not line.startswith("C "):
                continue
            fields = dict(part.strip().split(" ", 1) for part in line.split(";") if part.strip())
            width = round(float(fields["WX"]))
            by_name[fields["N"]] = width
            code = int(fields["C"])
            if 32 <= code <= 255:
                by_code[code] = width
    return by_name, by_code


SYMBOLIC_ENCODINGS = [("Symbol", "adobe-symbol"), ("ZapfDingbats", "adobe-dingbats")]


def unicode_by_code(path):
    """The code-to-Unicode mapping of an X11 encoding file, codes 32 to 255."""
    by_code, mapping = {}, False
    with gzip.open(path, "rt", encoding="latin-1") as enc:
        for line in enc:
            fields = line.split("#", 1)[0].split()
            if fields[:2] == ["STARTMAPPING", "unicode"]:
                mapping = True
            elif fields[:1] == ["ENDMAPPING"]:
                mapping = False
            elif mapping and len(fields) == 2 and fields[0].startswith("0x"):
                code = int(fields[0], 16)
                if 32 <= code <= 255:
                    by_code[code] = int(fields[1], 16)
    return [by_code.get(code, 0) for code in range(32, 256)]


def main():
    folder, encodings, output = sys.argv[1], sys.argv[2], sys.argv[3]
    # Faces of one set of widths (Courier's four, a Helvetica and its oblique) share its table.
    tables, rows = [], []
    for name, afm, win_ansi in FACES:
        by_name, by_code = metrics(os.path.join(folder, afm + ".afm"))
        if win_ansi:
            widths = [by_name.get(glyph, 0) for glyph in WIN_ANSI]
        else:
            widths = [by_code.get(code, 0) for code in range(32, 256)]
        if widths not in tables:
            tables.append(widths)
        rows.append('    {"%s", &widths_%d},' % (name, tables.index(widths)))
    shared = [
        "const std::array<std::uint16_t, 224> widths_%d{%s};" % (index, ", ".join(map(str, widths)))
        for index, widths in enumerate(tables)
    ]
    texts = [
        '    {"%s", {%s}},' % (name, ", ".join(map(str, unicode_by_code(os.path.join(encodings, file + ".enc.gz")))))
        for name, file in SYMBOLIC_ENCODINGS
    ]
    text = (
        "// Written by converter/tools/standard_widths.py from fonts-urw-base35's AFM files and\n"
        "// xfonts-encodings' files of the symbolic fonts' encodings.\n"
        '#include "pdf/standard_widths.h"\n\n'
        "namespace pagemill::pdf {\n\n"
        "namespace {\n\n"
        + "\n".join(shared)
        + "\n\n}  // namespace\n\n"
        "const std::array<StandardFontWidths, standard_font_count> standard_font_widths{{\n"
        + "\n".join(rows)
        + "\n}};\n\n"
        "const std::array<SymbolicFontText, symbolic_font_count> symbolic_font_text{{\n"
        + "\n".join(texts)
        + "\n}};\n\n}  // namespace pagemill::pdf\n"
    )
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w") as out:
        out.write(text)


main()

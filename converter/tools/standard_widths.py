#!/usr/bin/env python3
"""Writes the advance widths of the fourteen standard PDF fonts as a C++ table.

The widths come from the AFM files of Debian's fonts-urw-base35, whose faces are metric
copies of the standard fonts. The Latin faces are measured by WinAnsiEncoding code, Symbol
and ZapfDingbats by their own built-in encodings; codes 32 to 255, in 1/1000 em, 0 where the
face has no glyph.

    standard_widths.py AFM_FOLDER OUTPUT.cpp
"""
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


def main():
    folder, output = sys.argv[1], sys.argv[2]
    rows = []
    for name, afm, win_ansi in FACES:
        by_name, by_code = metrics(os.path.join(folder, afm + ".afm"))
        if win_ansi:
            widths = [by_name.get(glyph, 0) for glyph in WIN_ANSI]
        else:
            widths = [by_code.get(code, 0) for code in range(32, 256)]
        rows.append('    {"%s", {%s}},' % (name, ", ".join(map(str, widths))))
    text = (
        "// Written by converter/tools/standard_widths.py from fonts-urw-base35's AFM files.\n"
        '#include "pdf/standard_widths.h"\n\n'
        "namespace pagemill::pdf {\n\n"
        "const std::array<StandardFontWidths, standard_font_count> standard_font_widths{{\n"
        + "\n".join(rows)
        + "\n}};\n\n}  // namespace pagemill::pdf\n"
    )
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w") as out:
        out.write(text)


main()

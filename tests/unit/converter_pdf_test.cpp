/*
 * Runs PDFs through the converter and compares the result, which is either Markdown or an error
 * code followed by a colon. Many inputs are built in memory, so that a case controls glyph widths,
 * positions and object numbers; others are fixtures or files that qpdf and Chromium write during
 * the test. Fixtures from other programs are also read by pdftotext, and both readings become word
 * counts before they are compared. Helpers that run a program name their temporary files by
 * process id and remove them before checking the exit status, so a failed run leaves nothing
 * behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "converter_fixtures.h"
#include "pdf/text_layout.h"

namespace {

namespace fx = converter_fixtures;
using pagemill::Format;

// Codes 41 and 42 become the ideographs 中 and 文, and the range 61 to 63 maps to a, b and c, so
// <414261> followed by (bc) reads 中文abc.
const char* to_unicode = R"(/CIDInit /ProcSet findresource begin 12 dict begin begincmap
1 begincodespacerange <00> <FF> endcodespacerange
2 beginbfchar <41> <4E2D> <42> <6587> endbfchar
1 beginbfrange <61> <63> <0061> endbfrange
endcmap CMapName currentdict /CMap defineresource pop end end)";

TEST(ConverterPdf, TextOperatorsPagesAndToUnicodeMaps) {
    // The -300 in the TJ array opens a gap of 300/1000 × 12 = 3.6 units, which must read as a
    // space. On the second page no leading is set, so T* moves down by nothing, and a line break
    // is expected all the same. Octal 351 is é in the Windows code page, and a blank line parts
    // the two pages.
    std::string plain = fx::pdf({"BT /F1 12 Tf 72 700 Td (Hello \\(PDF\\)) Tj 0 -14 Td [(Wor) -300 (ld)] TJ ET",
                                 "BT /F1 12 Tf (Second page) Tj T* (\\351t\\351) Tj ET"});
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(plain)), Format::pdf);
    EXPECT_EQ(fx::converted(plain, Format::pdf), "Hello (PDF)\nWor ld\n\nSecond page\nété");
    std::string mapped = fx::pdf({"BT /F1 12 Tf <414261> Tj (bc) Tj ET"}, to_unicode);
    EXPECT_EQ(fx::converted(mapped, Format::pdf), "中文abc");
    // A simple font's codes are single bytes whatever code space its map declares, and those the
    // map leaves out read as the code page has them.
    const char* few_codes = R"(begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange
1 beginbfchar <008c> <00660069> endbfchar endcmap)";
    // Octal 214 is the byte 8C, which the map's two-byte entry <008c> turns into "fi"; the letters
    // after it have no entry. Reading two bytes per code, as the declared code space suggests,
    // would lose the whole string.
    EXPECT_EQ(fx::converted(fx::pdf({"BT /F1 12 Tf (\\214ve of them) Tj ET"}, few_codes), Format::pdf), "five of them");
}

// A simple font of 0.5 em glyphs and a 0.25 em space: 5 and 2.5 at size 10.
std::string even_widths(const std::string& kind = "/Subtype /TrueType /BaseFont /Even") {
    // /Widths starts at code 32, so its first entry, 250, is the space and the 224 entries run to
    // code 255. No /LastChar is given.
    std::string widths = kind + " /FirstChar 32 /Widths [250";
    for (int code = 33; code < 256; ++code) widths += " 500";
    return widths + "]";
}

// A composite font with Identity codes: 1 and 2 ideographs of the default 1 em, 3 to 5 letters of
// half an em, 6 a space of a quarter.
const char* cid_font =
    "/Subtype /Type0 /BaseFont /Mixed /Encoding /Identity-H /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2"
    " /W [3 [500 500 500] 6 6 250] >>]";
// In order, the six codes read 季, 度, E, n, g and a space.
const char* cid_to_unicode = R"(begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange
6 beginbfchar <0001> <5B63> <0002> <5EA6> <0003> <0045> <0004> <006E> <0005> <0067> <0006> <0020> endbfchar endcmap)";

// The cases pin the word gap from both sides. At size 10 a gap of 1 between "AB" and "C" must stay
// closed, while the 1.2 left between "is" and "not" must open, so for these fonts the threshold
// lies between 0.10 and 0.12 of the size. Moving it outside that range breaks one case or the
// other.
TEST(ConverterPdf, SpacesAndLineBreaksComeFromGapsOnThePage) {
    struct Case {
        const char* what;
        std::string font;
        std::string to_unicode;
        std::string content;
        const char* expected;
    };
    // With this font at size 10 a letter moves the pen by 5, so the positions below can be checked
    // by hand: "Hello" ends 25 after its start, and a Td of 27.5 leaves a gap of 2.5.
    const std::string even = even_widths();
    // Positions are chosen so that ignoring one operator opens or closes a gap. With 1 Tc the
    // letter a takes 5 + 1 = 6, with 5 Tw "a b" takes 5 + 2.5 + 5 + 5 = 17.5, and with 50 Tz "ab"
    // takes 5. The Type 3 width is 50 × 0.01 × 10 = 5, and "AZ" is 5 + 3 = 8 with the missing
    // width. In Helvetica "Illicit" is 19.44 wide, in its bold 22.79. A TJ number of 500 steps
    // back 5, one whole glyph, which puts an accent and its letter in the same place.
    const Case cases[] = {
        {"ideographs placed one by one", cid_font, cid_to_unicode, "BT /F1 16 Tf 8 58 Td <0001> Tj 16 0 Td <0002> Tj ET",
         "季度"},
        {"letters placed one by one", even, {},
         "BT /F1 10 Tf 72 700 Td (H) Tj 5 0 Td (e) Tj 5 0 Td (l) Tj 5 0 Td (l) Tj 5 0 Td (o) Tj ET", "Hello"},
        {"a word gap made by Td", even, {}, "BT /F1 10 Tf 72 700 Td (Hello) Tj 27.5 0 Td (World) Tj ET", "Hello World"},
        {"a word gap in TJ, kerning none", even, {}, "BT /F1 10 Tf [(Hel) 20 (lo) -300 (W) -60 (orld)] TJ ET", "Hello World"},
        {"a line change", even, {}, "BT /F1 10 Tf 72 700 Td (Hello) Tj 0 -12 Td (World) Tj ET", "Hello\nWorld"},
        {"Tm per glyph", even, {},
         "BT /F1 10 Tf 1 0 0 1 72 700 Tm (A) Tj 1 0 0 1 77 700 Tm (B) Tj 1 0 0 1 82 700 Tm (C) Tj ET", "ABC"},
        {"the size drawn is the text matrix's times the font's", even, {},
         "BT /F1 1 Tf 10 0 0 10 72 700 Tm (AB) Tj 10 0 0 10 83 700 Tm (C) Tj 10 0 0 10 100 700 Tm (D) Tj ET", "ABC D"},
        {"character spacing moves the pen", even, {}, "BT /F1 10 Tf 1 Tc (a) Tj 6 0 Td (b) Tj ET", "ab"},
        {"word spacing widens the space", even, {}, "BT /F1 10 Tf 5 Tw (a b) Tj 17.5 0 Td (c) Tj ET", "a bc"},
        {"horizontal scaling narrows the glyphs", even, {}, "BT /F1 10 Tf 50 Tz (ab) Tj 5 0 Td (c) Tj ET", "abc"},
        {"raised text stays on its line", even, {}, "BT /F1 10 Tf (x) Tj 5 3 Td (2) Tj ET", "x2"},
        {"T* and ' start lines", even, {}, "BT /F1 10 Tf 14 TL (a) Tj T* (b) Tj (c) ' ET", "a\nb\nc"},
        {"the page transform, restored by Q", even, {},
         "q 2 0 0 2 0 0 cm BT /F1 10 Tf 10 350 Td (ab) Tj ET Q BT /F1 10 Tf 40 700 Td (cd) Tj ET", "abcd"},
        {"two text objects at one place read apart", even, {}, "BT /F1 10 Tf (ab) Tj ET BT /F1 10 Tf (cd) Tj ET", "ab cd"},
        {"a browser's flipped page, a line in two text objects", cid_font, cid_to_unicode,
         "0.24 0 0 -0.24 0 792 cm q 3.125 0 0 3.125 115.625 115.625 cm BT /F1 16 Tf 1 0 0 -1 8 108 Tm <0001> Tj "
         "16.0000305 0 Td <0002> Tj ET BT /F1 16 Tf 1 0 0 -1 8 108 Tm 32.000061 0 Td <000600030004> Tj 20 0 Td <0005> Tj ET "
         "BT /F1 16 Tf 1 0 0 -1 8 130 Tm <0001> Tj ET Q",
         "季度 Eng\n季"},
        {"a Type 3 font's widths through its font matrix", "/Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FirstChar 65 /Widths [50 50 50]",
         {}, "BT /F1 10 Tf 72 700 Td (A) Tj 5 0 Td (B) Tj 5 0 Td (C) Tj ET", "ABC"},
        {"codes without a width take the descriptor's", "/Subtype /TrueType /FirstChar 65 /Widths [500] /FontDescriptor << /MissingWidth 300 >>",
         {}, "BT /F1 10 Tf (AZ) Tj 8 0 Td (A) Tj ET", "AZA"},
        {"character spacing that opens a word gap inside a string", even, {},
         "BT /F1 10 Tf (no) Tj 3.6 Tc 10 0 Td (wa) Tj 0 Tc 13.6 0 Td (vailable) Tj ET", "now available"},
        {"a kerning step back, a raised and smaller letter", even, {},
         "BT /F1 10 Tf (L) Tj 1.4 2 Td /F1 7 Tf (A) Tj 2 -2 Td /F1 10 Tf (T) Tj 4 -2 Td (E) Tj 4 2 Td (X) Tj ET", "LATEX"},
        {"text rise keeps a superscript on its line", even, {}, "BT /F1 10 Tf (x) Tj 4 Ts (2) Tj 0 Ts ( y) Tj ET", "x2 y"},
        {"an accent drawn before the letter it stands over", even, {}, "BT /F1 10 Tf [(k\\250) 500 (onnen Gr\\250) 500 (o\\337e)] TJ ET",
         "k\u00f6nnen Gr\u00f6\u00dfe"},
        {"an accent drawn back over its letter", even, {}, "BT /F1 10 Tf [(cafe) 500 (\\264) -500 ( nai) 500 (\\250) (ve)] TJ ET",
         "caf\u00e9 na\u00efve"},
        {"an accent beside a letter stays apart", even, {}, "BT /F1 10 Tf (a \\264 b) Tj ET", "a \u00b4 b"},
        {"a standard font named without widths has its own", "/Subtype /Type1 /BaseFont /Helvetica", {},
         "BT /F1 10 Tf (Illicit) Tj 19.44 0 Td (ly) Tj 10 0 Td (and) Tj ET", "Illicitly and"},
        {"a word gap of an eighth of the size made by Td", even, {}, "BT /F1 10 Tf (is) Tj 11.2 0 Td (not) Tj ET", "is not"},
        {"a line of text objects each moving to the next line after its word", even, {},
         "BT /F1 10 Tf 1 0 0 1 10 10 Tm (is) Tj T* ET BT /F1 10 Tf 1 0 0 1 21.5 10 Tm (not) Tj T* ET", "is not"},
        {"a glyph drawn again a little apart is seen once", even, {}, "BT /F1 10 Tf [(H) 480 (H) 20 (i)] TJ ET", "Hi"},
        {"a string drawn again over itself is seen once", even, {},
         "BT /F1 10 Tf 10 10 Td (Bold) Tj ET BT /F1 10 Tf 10.3 10 Td (Bold) Tj ET BT /F1 10 Tf 35 10 Td (text) Tj ET", "Bold text"},
        {"a standard font's alias and subset name", "/Subtype /TrueType /BaseFont /ABCDEF+Arial,Bold", {},
         "BT /F1 10 Tf (Illicit) Tj 22.79 0 Td (ly) Tj ET", "Illicitly"},
    };
    // The two text objects drawn with no position of their own both start at the origin, yet must
    // come out as separate words; the glyph redrawn 0.2 aside and the string redrawn 0.3 aside
    // must collapse into one.
    for (const auto& c : cases)
        EXPECT_EQ(fx::converted(fx::pdf({c.content}, c.to_unicode, {}, c.font), Format::pdf), c.expected) << c.what;
}

// A stream object: its dictionary's entries and its data.
std::string stream_object(const std::string& entries, const std::string& data) {
    // /Length counts the data alone, without the line breaks around it. The data is written as it
    // is, with no filter.
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// The box is 100 by 20, the same as most annotation rectangles below, so those appearances are
// drawn at their own size. Forms in these tests also draw text far outside the box, at y = 200 for
// example, and that text is still expected.
std::string form_object(const std::string& content, const std::string& entries = {}) {
    return stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 20] " + entries, content);
}

// A page of Helvetica text (font F1) whose resources name forms A to F, objects 6 to 11,
// followed by `more` objects from 12 on; `page` and `catalog` add entries to their dictionaries.
std::string page_with_forms(const std::string& content, const std::vector<std::string>& forms, const std::string& page = {},
                            const std::vector<std::string>& more = {}, const std::string& catalog = {}) {
    // References are written by number, so the order of this list is part of the file: catalog 1,
    // page tree 2, page 3, font 4, contents 5.
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R " + catalog + " >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Resources << /Font << /F1 4 0 R >> /XObject << /A 6 0 R "
        "/B 7 0 R /C 8 0 R /D 9 0 R /E 10 0 R /F 11 0 R >> >> /Contents 5 0 R " + page + " >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", stream_object("", content)};
    // Missing forms are filled with empty ones so that `more` starts at object 12 whatever number
    // of forms is given. Forms beyond the sixth would be dropped.
    for (std::size_t i = 0; i < 6; ++i) objects.push_back(i < forms.size() ? forms[i] : form_object(""));
    objects.insert(objects.end(), more.begin(), more.end());
    return fx::pdf_file(objects);
}

TEST(ConverterPdf, FormsDrawTheirTextWhereTheyAreDrawn) {
    // Forms drawn inside forms to a depth of 30, each naming the next in its own resources.
    std::vector<std::string> deep;
    // Form i becomes object 12 + i and names object 13 + i as /Next. The last one, object 41,
    // names an object 42 that is not in the file, but the depth bound stops the drawing long
    // before that.
    for (int i = 0; i < 30; ++i)
        deep.push_back(form_object("BT /F1 10 Tf 0 " + std::to_string(-12 * i) + " Td (" + std::to_string(i) + ") Tj ET /Next Do",
                                   "/Resources << /XObject << /Next " + std::to_string(13 + i) + " 0 R >> >>"));
    std::string nested = page_with_forms("1 0 0 1 10 290 cm /F Do", {}, {}, deep);
    // The page's resources reach object 11 at most, so /F is pointed at the first deep form
    // instead. Both strings are nine characters long, which keeps the byte offsets of the objects
    // after it right.
    nested.replace(nested.find("/F 11 0 R"), 9, "/F 12 0 R");
    // Forms 0 to 23 are expected, 24 levels in all. Form 24 would land at y = 290 - 288 = 2, still
    // on the page, so it is the depth bound and not the page's edge that leaves it out. A change
    // of the bound has to be made here too.
    std::string deepest = "0";
    for (int i = 1; i < 24; ++i) deepest += "\n" + std::to_string(i);
    struct Case {
        const char* what;
        std::string file;
        std::string expected;
    };
    // In the second case "one" ends at 10 + 16.68 = 26.68, and "two" starts at 13.34 × 2 = 26.68
    // at size 5 × 2 = 10. They join only if the form's extra Q, its scaling by 4 and its font size
    // are undone on return. In the third case the inner form has no resources and takes those of
    // the form that draws it, which name /Inner but not /C, so "page's" must not appear although
    // the page itself names /C.
    const Case cases[] = {
        {"a form placed by its matrix after the page's transform",
         page_with_forms("BT /F1 10 Tf 10 100 Td (left) Tj ET q 1 0 0 1 10 0 cm /A Do Q BT /F1 10 Tf 10 60 Td (below) Tj ET",
                         {form_object("BT /F1 10 Tf (right) Tj ET", "/Matrix [1 0 0 1 30 100]")}),
         "left right\nbelow"},
        {"a form leaves the graphics state it is drawn in as it was",
         page_with_forms("BT /F1 10 Tf 10 100 Td (one) Tj ET q 2 0 0 2 0 0 cm /A Do BT /F1 5 Tf 13.34 50 Td (two) Tj ET Q",
                         {form_object("q 0 0 1 1 0 0 cm Q Q Q 4 0 0 4 0 0 cm BT /F1 30 Tf 200 200 Td ET")}),
         "onetwo"},
        {"forms inside forms, with their own resources or those they are drawn with",
         page_with_forms("/A Do", {form_object("BT /F1 10 Tf 10 200 Td (outer) Tj ET /Inner Do", "/Resources << /XObject << /Inner 7 0 R >> >>"),
                                   form_object("BT /F1 10 Tf 10 180 Td (inner) Tj ET /C Do /D Do"),
                                   form_object("BT /F1 10 Tf 10 160 Td (page's) Tj ET")}),
         "outer\ninner"},
        {"a form that draws itself, or one that draws it, is drawn once",
         page_with_forms("/A Do", {form_object("BT /F1 10 Tf 10 200 Td (once) Tj ET /A Do /B Do"),
                                   form_object("BT /F1 10 Tf 10 180 Td (then) Tj ET /A Do")}),
         "once\nthen"},
        {"forms nested too deep stop at the bound", nested, deepest},
        {"images and forms that are no forms draw no text",
         page_with_forms("/A Do /B Do /Z Do BT /F1 10 Tf (text) Tj ET",
                         {stream_object("/Type /XObject /Subtype /Image /Width 1 /Height 1", "x"), "<< /Subtype /Form >>"}),
         "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(fx::converted(c.file, Format::pdf), c.expected) << c.what;
}

TEST(ConverterPdf, AnnotationsShowTheirNormalAppearanceUnlessHidden) {
    // The baseline of 105 matches the first annotation's: its rectangle starts at y = 100 and the
    // appearance draws 5 above that, so label and value read as one line.
    const std::string page = "BT /F1 10 Tf 150 105 Td (Name:) Tj ET";
    const std::string appearance = form_object("BT /F1 10 Tf 2 5 Td (Jane Roe) Tj ET");
    const std::string checked = form_object("BT /F1 10 Tf 2 5 Td (checked) Tj ET");
    const std::string unchecked = form_object("BT /F1 10 Tf 2 5 Td (unchecked) Tj ET");
    // The annotations are objects 12 to 17. The second picks its state by /AS, and the third has
    // no /AS but a single state, which is still shown, at twice the size because its rectangle is
    // 200 by 40. Flag 2 hides the fourth; 36 is 32 + 4, no view and print, which hides the fifth
    // on screen. The sixth is in state /Off, for which it has no appearance. Were the flags
    // ignored, "unchecked" would show up.
    const std::string file = page_with_forms(page, {appearance, checked, unchecked}, "/Annots [12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R]",
        {"<< /Type /Annot /Subtype /Widget /Rect [200 100 300 120] /AP << /N 6 0 R >> /F 4 >>",
         "<< /Type /Annot /Subtype /Widget /Rect [10 60 110 80] /AS /On /AP << /N << /On 7 0 R /Off 8 0 R >> >> >>",
         "<< /Type /Annot /Subtype /Stamp /Rect [10 30 210 70] /AP << /N << /Only 7 0 R >> >> >>",
         "<< /Type /Annot /Subtype /Widget /Rect [10 10 110 30] /F 2 /AP << /N 8 0 R >> >>",
         "<< /Type /Annot /Subtype /FreeText /Rect [10 10 110 30] /F 36 /AP << /N 8 0 R >> >>",
         "<< /Type /Annot /Subtype /Widget /Rect [10 10 110 30] /AS /Off /AP << /N << /On 7 0 R >> >> >>"});
    EXPECT_EQ(fx::converted(file, Format::pdf), "Name: Jane Roe\nchecked\nchecked");
}

TEST(ConverterPdf, OptionalContentThatIsOffIsHidden) {
    // Group 12 is off in the default configuration, 13 on; 14 asks for both on.
    const std::string layers = "/OCProperties << /OCGs [12 0 R 13 0 R] /D << /OFF [12 0 R] >> >>";
    // Form A is hidden by its own /OC entry. Form C hides text through marked content, whose names
    // are looked up in the form's /Properties: "both" sits inside the visible group 13, but group
    // 14 needs 12 on as well. The annotation would draw form A again and is hidden by group 14 in
    // turn.
    const std::string file = page_with_forms(
        "/A Do /B Do /C Do",
        {form_object("BT /F1 10 Tf 10 250 Td (watermark) Tj ET", "/OC 12 0 R"), form_object("BT /F1 10 Tf 10 200 Td (visible) Tj ET", "/OC 13 0 R"),
         form_object("BT /F1 10 Tf 10 100 Td /OC /Off BDC (layer) Tj EMC /OC /On BDC (shown) Tj /OC /Both BDC (both) Tj EMC EMC ET",
                     "/Resources << /Properties << /Off 12 0 R /On 13 0 R /Both 14 0 R >> >>")},
        "/Annots [15 0 R]",
        {"<< /Type /OCG /Name (Draft) >>", "<< /Type /OCG /Name (Text) >>", "<< /Type /OCMD /OCGs [12 0 R 13 0 R] /P /AllOn >>",
         "<< /Type /Annot /Subtype /Stamp /Rect [10 10 110 30] /OC 14 0 R /AP << /N 6 0 R >> >>"},
        layers);
    EXPECT_EQ(fx::converted(file, Format::pdf), "visible\nshown");
}

TEST(ConverterPdf, AnnotationsWithoutAppearancesShowTheirText) {
    // A note of free text and a field's value where the annotation has no appearance, or where the
    // file asks for its fields' appearances to be made anew (the one they have being stale).
    const std::string stale = form_object("BT /F1 10 Tf 2 5 Td (stale) Tj ET");
    // These become objects 12 to 16. Object 14 is a field and not an annotation, so it is missing
    // from /Annots; 13 takes its type, value and text style from it as its parent. The note is
    // UTF-16 with 000D between "Note" and "line", which must come out as a line break. The
    // button's value is a name, /On, and must give no text.
    const std::vector<std::string> annotations{
        "<< /Type /Annot /Subtype /FreeText /Rect [10 200 200 240] /DA (/Helv 10 Tf) /Contents <FEFF004E006F00740065000D006C0069006E0065> >>",
        "<< /Type /Annot /Subtype /Widget /Rect [10 150 200 170] /Parent 14 0 R >>",
        "<< /FT /Tx /V (Jane Roe) /DA (/Helv 0 Tf 0 g) >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /V (fresh) /Rect [10 100 200 120] /AP << /N 6 0 R >> >>",
        "<< /Type /Annot /Subtype /Widget /FT /Btn /V /On /Rect [10 50 30 70] >>",
    };
    const std::string annots = "/Annots [12 0 R 13 0 R 15 0 R 16 0 R]";
    // The two runs differ in /NeedAppearances alone. Without it the existing appearance wins and
    // "stale" is shown; with it the field's value, "fresh", takes its place, and the other
    // annotations read the same.
    EXPECT_EQ(fx::converted(page_with_forms("", {stale}, annots, annotations), Format::pdf), "Note\nline\nJane Roe\nstale");
    EXPECT_EQ(fx::converted(page_with_forms("", {stale}, annots, annotations, "/AcroForm << /NeedAppearances true >>"), Format::pdf),
              "Note\nline\nJane Roe\nfresh");
}

TEST(ConverterPdf, MarkedContentWithActualTextReadsAsThatText) {
    struct Case {
        const char* what;
        const char* content;
        const char* expected;
    };
    // FEFF marks UTF-16, and 0066 0069 is "fi", which replaces "xy" and joins "ne". Octal 204 is
    // an em dash in PDFDocEncoding but a low quotation mark in the Windows code page, so the
    // second case fails if the wrong table is used. The outer span's text wins over the inner
    // "no". A span without glyphs gives no text, and an EMC without an opening one is passed over.
    const Case cases[] = {
        {"a UTF-16 text in place of the glyphs", "BT /F1 10 Tf /Span << /ActualText <FEFF00660069> >> BDC (xy) Tj EMC (ne) Tj ET", "fine"},
        {"PDFDocEncoding, spans inside the span read as part of it",
         "BT /F1 10 Tf /Span << /ActualText (\\204) >> BDC /Span << /ActualText (no) >> BDC (--) Tj EMC (-) Tj EMC ET", "\u2014"},
        {"a span that draws nothing, stray ends", "EMC BT /F1 10 Tf /Span << /ActualText (gone) >> BDC EMC /P BMC (kept) Tj EMC EMC ET",
         "kept"},
    };
    for (const auto& c : cases) EXPECT_EQ(fx::converted(fx::pdf({c.content}), Format::pdf), c.expected) << c.what;
}

TEST(ConverterPdf, KangxiRadicalsAndLatinLigaturesReadAsWhatTheyStandFor) {
    // The ends of both ranges change; their neighbours, outside them, stay as they are.
    const char* map = R"(begincmap 1 begincodespacerange <00> <FF> endcodespacerange
8 beginbfchar <41> <2F00> <42> <2FD5> <43> <2EF3> <44> <2FF0> <45> <FB01> <46> <FB06> <47> <FB13> <48> <D840DC00>
endbfchar endcmap)";
    // A to H come out in order: 2F00 and 2FD5 as ordinary ideographs, 2EF3 and 2FF0 unchanged,
    // FB01 as "fi", FB06 as "st", FB13 unchanged. The last, D840 DC00, is a surrogate pair that
    // must join into the one character U+20000.
    EXPECT_EQ(fx::converted(fx::pdf({"BT /F1 12 Tf (ABCDEFGH) Tj ET"}, map), Format::pdf),
              "一龠\u2EF3\u2FF0fist\uFB13\U00020000");
}

// A file that cannot be opened gives an empty string and no error, so callers check for that or
// for the exit status of the program that should have written it.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

const std::filesystem::path fixtures = std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/fixtures/converter";

// The file that qpdf writes from `file` with the arguments given before the input's name.
std::string qpdf(const std::string& file, const std::string& arguments) {
    auto folder = std::filesystem::temp_directory_path() / ("pagemill-qpdf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "in.pdf", std::ios::binary) << file; }
    std::string command = "qpdf " + arguments + " '" + (folder / "in.pdf").string() + "' '" + (folder / "out.pdf").string() + "'";
    int status = std::system(command.c_str());
    // The output has to be read before the folder goes. The status is checked last, and with
    // EXPECT, because a function that returns a value cannot use ASSERT; a failed run is reported
    // and an empty string returned.
    std::string out = read_file(folder / "out.pdf");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0) << command;
    return out;
}

TEST(ConverterPdf, EncryptedFilesAreRecognised) {
    // The /Encrypt entry is enough for the file to be reported as encrypted, ahead of any
    // complaint about its contents.
    EXPECT_TRUE(fx::converted(fx::pdf({"BT (x) Tj ET"}, {}, "/Encrypt 9 0 R"), Format::pdf).starts_with("encrypted:"));
    // A file encrypted by qpdf, with object and cross-reference streams.
    std::string locked = qpdf(fx::pdf({"BT /F1 12 Tf (secret) Tj ET"}), "--object-streams=generate --encrypt user owner 256 --");
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(locked)), Format::pdf);
    EXPECT_TRUE(fx::converted(locked, Format::pdf).starts_with("encrypted:"));
}

TEST(ConverterPdf, FilesWithOnlyAnOwnerPasswordOpenWithTheEmptyUserPassword) {
    // Each way of encrypting, with printing restricted, by the owner password alone and with a
    // user password too: those that need one stay encrypted, whichever check their revision makes.
    struct Case {
        const char* what;
        const char* arguments;  // after the passwords
    };
    // The bare "--" ends qpdf's encryption options, which is why the last case can put the general
    // option --object-streams after it.
    const Case cases[] = {
        {"RC4 40-bit, revision 2", "40 --print=n --"},
        {"RC4 128-bit, revision 3", "128 --print=none --use-aes=n --"},
        {"RC4 128-bit through a crypt filter, revision 4", "128 --print=none --use-aes=n --force-V4 --"},
        {"AES-128, revision 4", "128 --print=none --use-aes=y --"},
        {"AES-128, metadata left in clear", "128 --print=none --use-aes=y --cleartext-metadata --"},
        {"AES-256, revision 5", "256 --print=none --force-R5 --"},
        {"AES-256, revision 6, in object streams", "256 --print=none -- --object-streams=generate"},
    };
    const std::string saved = read_file(fixtures / "text.pdf");
    ASSERT_FALSE(saved.empty());
    for (const auto& c : cases) {
        // The converter is given no password in either round. With an empty user password the file
        // must open; with "user" it must be reported as encrypted, so a check that accepts
        // everything fails here.
        for (const char* user : {"", "user"}) {
            // The quotes around the user password keep an empty one as an argument of its own;
            // without them the shell would drop it and qpdf would take "owner" for the user
            // password. --allow-weak-crypto is there for the RC4 cases.
            std::string file = qpdf(saved, std::string("--allow-weak-crypto --encrypt '") + user + "' owner " + c.arguments);
            std::string result = fx::converted(file, Format::pdf);
            if (*user) EXPECT_TRUE(result.starts_with("encrypted:")) << c.what << ", user password: " << result.substr(0, 200);
            else EXPECT_EQ(result, "Printing is restricted.") << c.what;
        }
    }
}

TEST(ConverterPdf, ObjectStreamsAreRead) {
    std::string packed = qpdf(fx::pdf({"BT /F1 12 Tf (packed text) Tj ET"}), "--object-streams=generate");
    // Makes sure qpdf did pack objects into a stream; otherwise the test could pass without
    // reading one.
    ASSERT_NE(packed.find("/ObjStm"), std::string::npos);
    EXPECT_EQ(fx::converted(packed, Format::pdf), "packed text");
}

TEST(ConverterPdf, ABrowserPrintedPageReadsAsWords) {
    // Chromium places every glyph with its own Td and names some ideographs by their radicals.
    auto folder = std::filesystem::temp_directory_path() / ("pagemill-print-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder / "page.html", std::ios::binary)
            << "<!doctype html><meta charset=utf-8><h1>季度计划</h1><p>这是第一段文字，包含中文与 English mixed text.</p>"
               "<p>Office files flow efficiently.</p>";
    }
    // The profile lives in the temporary folder, so the run does not touch or wait for a user's
    // own. Leaving out the header and footer keeps the print date and the file's address out of
    // the expected text.
    std::string command = "timeout 120 chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer --user-data-dir='" +
                          (folder / "profile").string() + "' --print-to-pdf='" + (folder / "page.pdf").string() + "' 'file://" +
                          (folder / "page.html").string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    std::string printed = read_file(folder / "page.pdf");
    std::filesystem::remove_all(folder);
    ASSERT_EQ(status, 0) << command;
    EXPECT_EQ(fx::converted(printed, Format::pdf),
              "季度计划\n这是第一段文字，包含中文与 English mixed text.\nOffice files flow efficiently.");
}

const std::filesystem::path layout_fixtures = std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/fixtures/pdf/layout";

// poppler's text of a file, an independent reading to hold ours against.
std::string pdftotext(const std::filesystem::path& file, const std::string& options = {}) {
    auto out = std::filesystem::temp_directory_path() / ("pagemill-pdftotext-" + std::to_string(::getpid()) + ".txt");
    std::string command = "pdftotext -enc UTF-8 " + options + " '" + file.string() + "' '" + out.string() + "' 2>/dev/null";
    int status = std::system(command.c_str());
    std::string text = read_file(out);
    std::filesystem::remove(out);
    EXPECT_EQ(status, 0) << command;
    return text;
}

// Text with each combining mark (U+0300 to U+036F) put over the character before it, as one
// character where Unicode has one: poppler writes an accent drawn apart as a combining mark.
std::string composed(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The first byte gives the length of the UTF-8 character: below 80 one byte, from F0 four,
        // from E0 three, otherwise two.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        std::string_view character = text.substr(i, length);
        i += length;
        // U+0300 to U+036F are the byte pairs CC 80 to CD AF, so a first byte of CC is enough,
        // while CD needs its second byte to be at most AF.
        bool mark = character.size() == 2 && (lead == 0xcc || (lead == 0xcd && static_cast<unsigned char>(character[1]) <= 0xaf));
        // After the loop, start stands just behind the first byte of the last character written,
        // and the --start below steps onto it. For é, bytes C3 A9, it goes from 2 to 1 and then to
        // 0; for a plain letter the loop does not move.
        std::size_t start = out.size();
        while (start > 0 && (static_cast<unsigned char>(out[start - 1]) & 0xc0) == 0x80) --start;
        // A mark with no character before it is kept as it is.
        if (!mark || start == 0) {
            out += character;
            continue;
        }
        std::string letter = out.substr(--start);
        out.resize(start);
        // The two bytes are put back together into a code point: CC 88 gives (0C << 6) | 08 =
        // 0308, the combining diaeresis.
        out += pagemill::pdf::with_mark(letter, ((lead & 0x1fu) << 6) | (static_cast<unsigned char>(character[1]) & 0x3fu));
    }
    return out;
}

// The words of a text, with the backslashes that keep Markdown from reading "#" or "<" dropped.
std::map<std::string, int> words(std::string_view text) {
    std::map<std::string, int> out;
    std::istringstream in{composed(text)};
    for (std::string word; in >> word;) {
        // A single leading backslash is dropped, so \# becomes # and \<package-version> becomes
        // <package-version>. The next line handles a \< that comes later in the word, and just the
        // first one.
        if (word.size() > 1 && word[0] == '\\' && std::ispunct(static_cast<unsigned char>(word[1]))) word.erase(0, 1);
        if (auto angle = word.find("\\<"); angle != std::string::npos) word.erase(angle, 1);
        ++out[word];
    }
    return out;
}

TEST(ConverterPdf, ProducersFilesReadWithEveryWordPopplerReads) {
    struct Case {
        const char* file;
        std::vector<std::string> shown;      // in our Markdown
        std::vector<std::string> not_shown;  // the faults of reading the pieces as the page draws them
        std::string area = {};               // pdftotext's options for the part of the page that shows
    };
    // The strings in the second list show how each file goes wrong when gaps, accents or repeated
    // drawing are misjudged: "no w" for "now", a loose diaeresis, or a bold line read twice. For
    // the cropped file pdftotext is limited to the visible part, since it would otherwise report
    // words that ours must leave out.
    const Case cases[] = {
        {"pdftex-ot1.pdf",
         {"The LATEX system is now available for this phase of the Problem set.", "AVAST,", "WAVE and Type are kerned;",
          "we k\u00f6nnen caf\u00e9 na\u00efve \u00eatre Gr\u00f6\u00dfe."},
         {"L A", "k \u00a8", "\u00a8"}},
        {"groff.pdf",
         {"Notes on the Problem", "The report is now available for this phase of the project. Our work plans vary,",
          "\\# You must remove the old \\<package-version> before you install."},
         {"P r", "no w"}},
        {"ghostscript.pdf", {"Notes on the Problem", "is now available for this phase", "the AVAST", "kerning shows WAVE and Type."}, {"nowa", "a vailable"}},
        {"damaged-deflate.pdf", {"The first page begins with words that read well.", "The second page is whole."}, {}},
        {"reportlab-cropped.pdf", {"The shown part of the page"}, {"Printer", "Slug", "beyond"}, "-x 0 -y 50 -W 300 -H 100"},
        {"reportlab-overprinted.pdf",
         {"Quarterly figures in bold\nThrice drawn summary line\nShadowed section title\nPlain words follow the headings."},
         {"bold Quarterly", "line Thrice", "title\nShadowed"}},
        {"chromium-math.pdf", {"{ 𝑎", "}", "[", "]", "end of the formulas"}, {"⎧", "⎨", "⎡", "⎢"}},
        {"reportlab-word-gaps.pdf", {"This is not what the tight line says\nThis is not what the tight line says"}, {"isnot"}},
    };
    for (const auto& c : cases) {
        std::string markdown = fx::converted(read_file(layout_fixtures / c.file), Format::pdf);
        for (const auto& text : c.shown) EXPECT_NE(markdown.find(text), std::string::npos) << c.file << " lacks: " << text << "\n" << markdown;
        for (const auto& text : c.not_shown) EXPECT_EQ(markdown.find(text), std::string::npos) << c.file << " shows: " << text << "\n" << markdown;
        // A word missing from ours is inserted with a count of 0 by the lookup below, so it fails
        // against poppler's count of at least 1.
        auto ours = words(markdown);
        for (const auto& [word, count] : words(pdftotext(layout_fixtures / c.file, c.area)))
            EXPECT_GE(ours[word], count) << c.file << ": poppler reads \"" << word << "\"\n" << markdown;
    }
}

// The nth stream of a file made by fx::pdf (0: the ToUnicode map, then each page's contents):
// where its data starts and ends.
std::pair<std::size_t, std::size_t> stream_span(const std::string& file, int nth) {
    std::size_t at = 0;
    // ">>\nstream\n" is ten characters, so adding 10 lands on the first byte of data. The file
    // must have more than nth streams, as a search that finds nothing is not caught.
    for (int i = 0; i <= nth; ++i) at = file.find(">>\nstream\n", at) + 10;
    return {at, file.find("\nendstream", at)};
}

TEST(ConverterPdf, DamagedStreamsGiveWhatTheyDecode) {
    std::string words = "BT /F1 12 Tf (first words) Tj";
    // The extra strings make the stream long enough that the half left after the cut still decodes
    // to readable text.
    for (int i = 0; i < 400; ++i) words += " ( more " + std::to_string(i) + ") Tj";
    words += " ET";
    std::string cut = fx::pdf({words, "BT /F1 12 Tf (second page) Tj ET"});
    auto [start, end] = stream_span(cut, 1);
    // Takes out about the second half of the first page's data. The dictionary's /Length is left
    // as it was and is now too large, and the second page's objects move forward from their
    // recorded offsets, yet that page must still be read.
    cut.erase(start + (end - start) / 2, (end - start) / 2);
    std::string bad_page = fx::pdf({"BT /F1 12 Tf (gone) Tj ET", "BT /F1 12 Tf (second page) Tj ET"});
    // The contents are deflated, and a zero first byte breaks the header of that format, so
    // nothing of this page can be decoded.
    bad_page[stream_span(bad_page, 1).first] = '\0';
    std::string only_bad = fx::pdf({"BT /F1 12 Tf (gone) Tj ET"});
    only_bad[stream_span(only_bad, 1).first] = '\0';
    struct Case {
        const char* what;
        std::string file;
        const char* starts;  // what the Markdown begins with
        const char* ends;
    };
    // The same damage gives two results: beside a page that reads, the broken one is left out
    // without an error, but when no page gives anything the file is malformed.
    const Case cases[] = {
        {"a stream cut short keeps its start", cut, "first words more 0 more 1", "second page"},
        {"a page that gives nothing, beside one that reads", bad_page, "second page", "second page"},
        {"no page gives anything", only_bad, "malformed:", ""},
    };
    for (const auto& c : cases) {
        std::string result = fx::converted(c.file, Format::pdf);
        EXPECT_TRUE(result.starts_with(c.starts) && result.ends_with(c.ends)) << c.what << ": " << result.substr(0, 300);
    }
}

TEST(ConverterPdf, HostileFilesEndInTheirCode) {
    struct Case {
        const char* what;
        std::string file;
        const char* code;
    };
    // The 100000 open brackets would exhaust the stack of a parser that recurses without a bound.
    // The last page is 80 MiB of spaces, which deflate to a small file, so the limit has to act on
    // the decoded size.
    const Case cases[] = {
        {"no objects", "%PDF-1.4\nnothing here\n", "malformed"},
        {"nested arrays", "%PDF-1.4\n1 0 obj\n" + std::string(100000, '[') + "\nendobj\n", "resourceLimit"},
        {"flate bomb", fx::pdf({std::string(80u << 20, ' ')}), "resourceLimit"},
    };
    for (const auto& c : cases) {
        std::string result = fx::converted(c.file, Format::pdf);
        EXPECT_TRUE(result.starts_with(std::string(c.code) + ":")) << c.what << ": " << result.substr(0, 200);
    }
}

TEST(ConverterPdf, FilesWithoutTextTellScansFromBrokenFiles) {
    // Pages that show no text are pictures, such as scans; a file whose pages cannot be reached
    // is broken. Cut short after its pages, a file still reads.
    const std::string saved = read_file(fixtures / "text.pdf");
    std::string missing_contents = fx::pdf({"BT /F1 12 Tf (gone) Tj ET"});
    // Object 6 holds the page's contents, and 9 is a number this one-page file does not use. The
    // replacement has the same 15 characters, so the recorded offsets stay right.
    missing_contents.replace(missing_contents.find("/Contents 6 0 R"), 15, "/Contents 9 0 R");
    struct Case {
        const char* what;
        std::string file;
        const char* expected;  // the Markdown, or the code and ":"
    };
    // What separates the two codes is whether a page's contents could be reached: a blank page or
    // one with pictures alone is unsupported, while lost contents or a page tree without pages
    // make the file malformed.
    const Case cases[] = {
        {"a scanned page", fx::pdf({"q 612 0 0 792 0 0 cm /Im1 Do Q", "BI /W 1 /H 1 /BPC 8 /CS /G ID \x01\x02 EI"}), "unsupported:"},
        {"a picture saved as PDF by the office suite", read_file(fixtures / "scanned.pdf"), "unsupported:"},
        {"a blank page", fx::pdf({""}), "unsupported:"},
        {"cut in a font, before any page", saved.substr(0, 4096), "malformed:"},
        {"a page whose contents are missing", missing_contents, "malformed:"},
        {"a page tree without pages",
         "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n",
         "malformed:"},
        {"cut before the cross-reference table", saved.substr(0, saved.rfind("xref")), "Printing is restricted."},
    };
    for (const auto& c : cases) {
        std::string result = fx::converted(c.file, Format::pdf);
        // An expected text that ends in a colon is an error code and is compared as a prefix, so
        // the message after it may change; other texts must match in full.
        if (std::string_view(c.expected).ends_with(':')) EXPECT_TRUE(result.starts_with(c.expected)) << c.what << ": " << result.substr(0, 200);
        else EXPECT_EQ(result, c.expected) << c.what;
    }
}

}  // namespace

// Fonts as the text reader decodes them: codes through ToUnicode maps, encodings, glyph names,
// CMaps, character collections and the font programs' own tables.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "converter_tables.h"
#include "converter_fixtures.h"

namespace {

namespace fx = converter_fixtures;
using pagemill::Format;

// Length counts the data alone: the line break before endstream is not part of it.
std::string stream(const std::string& data) {
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A one-page PDF that shows `content` with the font F1 (`font`, the dictionary's entries); the
// further objects are numbers 5, 6, … for the font to refer to.
std::string pdf_with_font(const std::string& content, const std::string& font, const std::vector<std::string>& further = {}) {
    // An object's number is its place in this list, starting at 1, so the order is fixed by the
    // references. The page's content comes last: with two further objects, they are 5 and 6 and
    // the content is 7, which is 5 + further.size().
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 4 0 R >> >> /Contents " +
            std::to_string(5 + further.size()) + " 0 R >>",
        "<< /Type /Font " + font + " >>",
    };
    objects.insert(objects.end(), further.begin(), further.end());
    objects.push_back(stream(content));
    return fx::pdf_file(objects);
}

// The tables are taken by reference because the conversion notes in them the names it lacked,
// which tests read afterwards. An error becomes its code, a colon and its message, so a case can
// be compared as one string either way.
std::string converted_with(const std::string& file, pagemill::OutsideTables& collections) {
    auto result = pagemill::convert(fx::bytes(file), Format::pdf, collections);
    if (result) return result.value();
    return std::string(pagemill::code_name(result.error().code)) + ": " + result.error().message;
}

// The default code space cuts strings into one-byte codes. A font with two-byte codes has to pass
// <0000> <FFFF>, or its codes would not match the map's entries.
std::string to_unicode(const std::string& entries, const char* space = "<00> <FF>") {
    return stream(std::string("begincmap 1 begincodespacerange ") + space + " endcodespacerange " + entries + " endcmap");
}

// The big-endian bytes of a number.
std::string be(std::uint32_t value, int size) {
    // The highest byte goes first: 0x4e2d in two bytes gives shifts of 8 and 0, so 4e and then 2d.
    // Bits above the size are dropped, and the size may be at most 4, as a 32-bit value cannot be
    // shifted by 32.
    std::string out;
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
    return out;
}

// A TrueType font with only a character map: one format 4 segment from `first` on to glyph 1, 2, …
std::string truetype_with_cmap(std::uint16_t first, std::uint16_t count) {
    // The header is 14 bytes, the code ranges below take 10 and the deltas and offsets 8, which
    // adds up to the length of 32 written here. Doubled segment count 4 means two segments: the
    // letters and the closing one at 0xffff that the format requires.
    std::string subtable = be(4, 2) + be(32, 2) + be(0, 2) + be(4, 2) + be(4, 2) + be(1, 2) + be(0, 2);
    // All end codes come before all start codes, with two bytes of padding between them.
    subtable += be(first + count - 1, 2) + be(0xffff, 2) + be(0, 2) + be(first, 2) + be(0xffff, 2);
    // The delta is added to a code modulo 65536 to give its glyph. With first 0x4e2d it is 0xb1d4,
    // so 0x4e2d becomes glyph 1 and 0x4e2e glyph 2. The closing segment's delta of 1 takes 0xffff
    // to glyph 0, the missing glyph.
    subtable += be(static_cast<std::uint16_t>(1 - first), 2) + be(1, 2) + be(0, 2) + be(0, 2);
    // The subtable starts at 12: four bytes of header and one eight-byte record, for platform 3
    // and encoding 1, Unicode on Windows.
    std::string cmap = be(0, 2) + be(1, 2) + be(3, 2) + be(1, 2) + be(12, 4) + subtable;
    // The table lies at 28, after the 12-byte font header and its single 16-byte table record. The
    // record's checksum is left at zero.
    return be(0x00010000, 4) + be(1, 2) + be(16, 2) + be(0, 2) + be(0, 2) + "cmap" + be(0, 4) + be(28, 4) +
           be(static_cast<std::uint32_t>(cmap.size()), 4) + cmap;
}

// A font program stream of the given subtype, as FontFile3 holds them.
std::string program_stream(const char* subtype, const std::string& data) {
    return "<< /Subtype /" + std::string(subtype) + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A file that cannot be opened reads as an empty string, so a machine without the font sees a
// mismatch in the expected text and not an error that names the file.
std::string file_text(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An OpenType font with CFF outlines that the build's standard fonts come from.
constexpr const char* opentype_cff_font = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// Nothing is embedded and there is no ToUnicode map. Identity-H makes each two-byte code the CID
// itself, so the letters can only come from the table for Adobe-GB1.
const char* gb1_font =
    "/Subtype /Type0 /BaseFont /Song /Encoding /Identity-H /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0"
    " /BaseFont /Song /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 5 >> >>]";

TEST(PdfFonts, CodesReadAsTheLettersTheFontShows) {
    // 中 and 文 are CIDs 4559 and 3795 of Adobe-GB1.
    struct Case {
        const char* what;
        std::string font;
        // These become objects 5, 6 and so on, which is what "5 0 R" in the font refers to.
        std::vector<std::string> further;
        std::string content;
        const char* expected;
    };
    // The encoding stands in the clear part before eexec, so the few bytes after it need not
    // decrypt to anything. The loop fills all 256 codes with .notdef, and the three dup lines then
    // name codes 1 to 3.
    const std::string type1_program =
        "%!PS-AdobeFont-1.0: Test 001\n/FontName /Test def\n/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
        "dup 1 /T put\ndup 2 /h put\ndup 3 /fi put\nreadonly def\ncurrentfile eexec\n\x8f\x12\x34";
    // Codes in the strings are octal, those in Differences decimal and those in the maps
    // hexadecimal: \014, 12 and <0C> are one code. A map entry can be passed over: \034 maps to
    // the control character U+001C, and the glyph name fi is used. Hexadecimal 11CF is CID 4559
    // and 0ED3 is 3795. In the TrueType cases CIDs 1 and 2 are glyphs, traced back through the
    // character map to U+4E2D and U+4E2E.
    const Case cases[] = {
        {"a ToUnicode map of the ligatures alone, the rest through the encoding",
         "/Subtype /Type1 /BaseFont /Times-Roman /Encoding << /Differences [12 /fi] >> /ToUnicode 5 0 R",
         {to_unicode("1 beginbfchar <0C> <FB01> endbfchar")}, "BT /F1 10 Tf (The \\014rst \\014le) Tj ET", "The first file"},
        {"a map to a control character, read through the glyph name",
         "/Subtype /Type1 /BaseFont /CMR10 /Encoding << /Differences [28 /fi] >> /ToUnicode 5 0 R",
         {to_unicode("1 beginbfchar <1C> <001C> endbfchar")}, "BT /F1 10 Tf (pro\\034les) Tj ET", "profiles"},
        {"control codes that name no glyph are left out", "/Subtype /Type1 /BaseFont /Helvetica", {},
         "BT /F1 10 Tf (a\\001b\\177c) Tj ET", "abc"},
        {"glyph names: ligatures, TeX's names, uni and u forms, variants",
         "/Subtype /Type1 /BaseFont /X /Encoding << /Differences [1 /f_f_i /ff /dotlessi 65 /uni00410042 /u1F600 /a.sc "
         "/germandbls /Germandbls] >>",
         {}, "BT /F1 10 Tf (\\001\\002\\003ABCDE) Tj ET", "ffiffıAB😀aßSS"},
        {"the names of Windows-1251's letters",
         "/Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /WinAnsiEncoding /Differences [184 /afii10071 192 "
         "/afii10017 /afii10018] >>",
         {}, "BT /F1 10 Tf (\\300\\301\\270 \\200) Tj ET", "АБё €"},
        {"MacRomanEncoding", "/Subtype /Type1 /BaseFont /Helvetica /Encoding /MacRomanEncoding", {},
         "BT /F1 10 Tf (caf\\216) Tj ET", "café"},
        {"StandardEncoding", "/Subtype /Type1 /BaseFont /Helvetica /Encoding /StandardEncoding", {},
         "BT /F1 10 Tf (It\\047s \\256ne) Tj ET", "It’s fine"},
        {"Symbol named without a program reads through its own encoding", "/Subtype /Type1 /BaseFont /Symbol", {},
         "BT /F1 10 Tf (abg \\273 \\245) Tj ET", "αβγ ≈ ∞"},
        {"ZapfDingbats likewise, also by its metric copy's name", "/Subtype /Type1 /BaseFont /D050000L", {},
         "BT /F1 10 Tf (34n) Tj ET", "✓✔■"},
        {"a Type 3 font's glyph names",
         "/Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 1 /Widths [500 500 500 500] /Encoding << "
         "/Differences [1 /P /a /i /d] >> /CharProcs << >>",
         {}, "BT /F1 10 Tf (\\001\\002\\003\\004) Tj ET", "Paid"},
        {"a Type 1 program's built-in encoding", "/Subtype /Type1 /BaseFont /Test /FontDescriptor << /FontFile 5 0 R >>",
         {stream(type1_program)}, "BT /F1 10 Tf (\\001\\002\\003) Tj ET", "Thfi"},
        {"a composite font whose codes are UCS-2",
         "/Subtype /Type0 /BaseFont /Song /Encoding /UniGB-UCS2-H /DescendantFonts [<< /Subtype /CIDFontType0 >>]", {},
         "BT /F1 10 Tf <4E2D6587> Tj ET", "中文"},
        {"Identity CIDs of Adobe-GB1", gb1_font, {}, "BT /F1 10 Tf <11CF0ED3> Tj ET", "中文"},
        {"an embedded CMap to CIDs of Adobe-GB1",
         "/Subtype /Type0 /BaseFont /Song /Encoding 5 0 R /DescendantFonts [<< /Subtype /CIDFontType0 /CIDSystemInfo << "
         "/Registry (Adobe) /Ordering (GB1) >> >>]",
         {stream("/CIDInit /ProcSet findresource begin begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
                 "2 begincidchar <41> 4559 <42> 3795 endcidchar endcmap")},
         "BT /F1 10 Tf (AB) Tj ET", "中文"},
        {"a ToUnicode map of some CIDs, the rest through the collection", std::string(gb1_font) + " /ToUnicode 5 0 R",
         {to_unicode("1 beginbfchar <0001> <0058> endbfchar", "<0000> <FFFF>")}, "BT /F1 10 Tf <000111CF> Tj ET", "X中"},
        {"CIDs of a TrueType program through its character map",
         "/Subtype /Type0 /BaseFont /Sans /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2 /CIDSystemInfo << "
         "/Registry (Adobe) /Ordering (Identity) >> /FontDescriptor << /FontFile2 5 0 R >> >>]",
         {stream(truetype_with_cmap(0x4e2d, 2))}, "BT /F1 10 Tf <00010002> Tj ET", "中丮"},
        {"CIDs of an OpenType program with TrueType outlines through its character map",
         "/Subtype /Type0 /BaseFont /Sans /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2 /CIDSystemInfo << "
         "/Registry (Adobe) /Ordering (Identity) >> /FontDescriptor << /FontFile3 5 0 R >> >>]",
         {program_stream("OpenType", truetype_with_cmap(0x4e2d, 2))}, "BT /F1 10 Tf <00010002> Tj ET", "中丮"},
        {"an OpenType program's CFF table and its built-in encoding",
         "/Subtype /Type1 /BaseFont /NimbusSans-Regular /FontDescriptor << /FontFile3 5 0 R >>",
         {program_stream("OpenType", file_text(opentype_cff_font))}, "BT /F1 10 Tf (It\\047s \\256ne) Tj ET", "It’s fine"},
    };
    pagemill::OutsideTables collections = built_tables();
    for (const auto& c : cases)
        EXPECT_EQ(converted_with(pdf_with_font(c.content, c.font, c.further), collections), c.expected) << c.what;
}

TEST(PdfFonts, ACollectionTheHostLacksIsReportedAndItsTextLeftOut) {
    // With no tables supplied, the CIDs have no way to letters.
    pagemill::OutsideTables none;
    std::string only_cjk = pdf_with_font("BT /F1 10 Tf <11CF0ED3> Tj ET", gb1_font);
    // The page's only text is left out, so the whole file counts as having none.
    EXPECT_TRUE(converted_with(only_cjk, none).starts_with("unsupported:"));
    EXPECT_EQ(none.wanted, (std::set<std::string, std::less<>>{"Adobe-GB1"}));
    // Once supplied, it is read and no longer wanted.
    none.tables["Adobe-GB1"] = built_tables().tables["Adobe-GB1"];
    // Clearing the set first makes the last check show that the second conversion did not ask
    // again.
    none.wanted.clear();
    EXPECT_EQ(converted_with(only_cjk, none), "中文");
    EXPECT_TRUE(none.wanted.empty());
}

// A composite font named with a predefined CMap and a collection, neither embedded.
std::string predefined_cmap_font(const char* cmap, const char* ordering) {
    // The encoding is pasted in as it stands, so it may be a name with its slash or a reference
    // such as "5 0 R". The widths give CIDs 1 to 95 half of the default 1000.
    return std::string("/Subtype /Type0 /BaseFont /CJK /Encoding ") + cmap +
           " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /CJK /CIDSystemInfo << /Registry (Adobe)"
           " /Ordering (" + ordering + ") /Supplement 2 >> /DW 1000 /W [1 95 500] >>]";
}

TEST(PdfFonts, PredefinedCMapsCutCodesByTheirCodeSpaces) {
    // Each string mixes the CMap's one-byte codes with its two-byte (and four-byte) ones.
    struct Case {
        const char* cmap;
        // The CMap only leads from codes to CIDs; this collection decides which letters the CIDs
        // are.
        const char* ordering;
        const char* shown;  // the text operators
        const char* expected;
    };
    // In <93FA967BB1B2> the lead bytes 93 and 96 take a second byte, while B1 and B2 stand alone
    // as half-width letters. <8139EE39BABA> is a four-byte code followed by a two-byte one, and
    // D842DFB7 is a surrogate pair for one letter. For "6 0 R", <41> is CID 34, and <8258> lies 9
    // past <824F>, so it is CID 17 + 9 = 26, the digit 9.
    const Case cases[] = {
        {"/GBK-EUC-H", "GB1", "<D6D0CEC4> Tj ( ) Tj <8140> Tj", "中文 丂"},
        {"/GBK2K-H", "GB1", "<8139EE39BABA> Tj", "㐀汉"},
        {"/GBK-EUC-V", "GB1", "<D6D0A1A2> Tj", "中︑"},  // the horizontal CMap it uses, its own vertical forms over it
        {"/90ms-RKSJ-H", "Japan1", "<93FA967BB1B2> Tj", "日本ｱｲ"},
        {"/EUC-H", "Japan1", "<C6FC8EB1> Tj", "日ｱ"},
        {"/KSCms-UHC-H", "Korea1", "<C7D18C63> Tj", "한똠"},
        {"/ETen-B5-H", "CNS1", "<A4A4A4E5> Tj", "中文"},
        {"/UniJIS-UTF16-H", "Japan1", "<D842DFB791CE> Tj", "𠮷野"},
        // An embedded CMap that uses a predefined one, with one code of its own.
        {"5 0 R", "GB1", "<D6D0CEC4> Tj", "中中"},
        // An embedded CMap of one- and two-byte codes.
        {"6 0 R", "Japan1", "<41824F418258> Tj", "A0A9"},
    };
    // Both streams go into every file as objects 5 and 6, also where the case names a predefined
    // CMap. The first gives CEC4 the CID of 中, which must win over the 文 that GBK-EUC-H has for
    // it; D6D0 still comes from the CMap it uses.
    const std::vector<std::string> embedded = {
        stream("/CIDInit /ProcSet findresource begin begincmap /GBK-EUC-H usecmap 1 begincidchar <CEC4> 4559 endcidchar endcmap"),
        stream("begincmap 2 begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange 1 begincidchar <41> 34 endcidchar "
               "1 begincidrange <824F> <8258> 17 endcidrange endcmap"),
    };
    pagemill::OutsideTables collections = built_tables();
    for (const auto& c : cases) {
        std::string file = pdf_with_font(std::string("BT /F1 10 Tf ") + c.shown + " ET", predefined_cmap_font(c.cmap, c.ordering), embedded);
        EXPECT_EQ(converted_with(file, collections), c.expected) << c.cmap << " " << c.shown;
    }
}

TEST(PdfFonts, APredefinedCMapTheHostLacksIsWantedWithItsCollection) {
    // The tables start out empty, so neither the CMap nor the collection can be found.
    pagemill::OutsideTables tables;
    std::string file = pdf_with_font("BT /F1 10 Tf <D6D0CEC4> Tj ET", predefined_cmap_font("/GBK-EUC-H", "GB1"));
    EXPECT_TRUE(converted_with(file, tables).starts_with("unsupported:"));
    // Both are asked for at once: the host supplies them and converts once more.
    EXPECT_EQ(tables.wanted, (std::set<std::string, std::less<>>{"Adobe-GB1", "GBK-EUC-H"}));
    pagemill::OutsideTables built = built_tables();
    // Only the names asked for are copied, so reading the text afterwards proves that the list was
    // complete.
    for (const auto& name : tables.wanted) tables.tables[name] = built.tables[name];
    tables.wanted.clear();
    EXPECT_EQ(converted_with(file, tables), "中文");
    EXPECT_TRUE(tables.wanted.empty());
}

TEST(PdfFonts, OnlyPredefinedCMapsAreWanted) {
    // A name no predefined CMap has is no table the host could supply, and without the CMap its
    // collection gives nothing: nothing is wanted.
    pagemill::OutsideTables tables;
    // The collection is the same GB1 as above; only the CMap's name differs, and that alone must
    // keep both out of the list.
    std::string file = pdf_with_font("BT /F1 10 Tf <D6D0CEC4> Tj ET", predefined_cmap_font("/Custom-EUC-H", "GB1"));
    (void)converted_with(file, tables);
    EXPECT_TRUE(tables.wanted.empty());
}

TEST(PdfFonts, APdfIsUnsupportedOnlyWhenNoPageHasText) {
    // The first page shows no text; the second, letters of a font whose map has only a ligature.
    std::string file = fx::pdf({"q 10 0 0 10 0 0 cm Q", "BT /F1 12 Tf (leaf) Tj ET"}, "1 begincodespacerange <00> <FF> endcodespacerange "
                               "1 beginbfchar <0C> <FB01> endbfchar",
                               {}, "/Subtype /Type1 /BaseFont /Times-Roman /Encoding << /Differences [12 /fi] >>");
    // The map covers only code 0C, so l, e, a and f are read through the font's encoding. The page
    // without text leaves no blank lines or mark before them.
    EXPECT_EQ(fx::converted(file, Format::pdf), "leaf");
}

}  // namespace

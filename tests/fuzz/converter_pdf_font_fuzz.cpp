// The font readers on arbitrary bytes: as a CFF, Type 1 and TrueType font program (its character
// maps and glyph names), as a CMap (its code spaces cutting the bytes themselves into codes), a
// predefined CMap's table and as glyph names; then as the embedded programs and CMaps of a PDF's
// fonts, with a collection's table and a predefined CMap's table of those bytes. Each must end,
// whatever it reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_fixtures.h"
#include "pagemill/pagemill.h"
#include "pdf/cid_encoding.h"
#include "pdf/cmap.h"
#include "pdf/fonts/cff.h"
#include "pdf/fonts/glyph_names.h"
#include "pdf/fonts/truetype.h"
#include "pdf/fonts/type1.h"

namespace {

// A PDF whose font F1 (object 3) embeds the input (object 4, also its ToUnicode map).
std::string with_program(const std::string& font, const std::string& input) {
    namespace fx = converter_fixtures;
    return fx::pdf({"BT /F1 12 Tf <0041004200430044> Tj (ABCD) Tj ET"}, input, {}, font);
}

// Cuts `bytes` into codes as the encoding does and looks up each one's CID.
void cut(const pagemill::pdf::CidEncoding& encoding, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t length = encoding.code_length(bytes);
        std::uint32_t code = 0;
        for (unsigned char c : bytes.substr(0, length)) code = (code << 8) | c;
        (void)encoding.cid(length, code);
        bytes.remove_prefix(length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fonts = pagemill::pdf::fonts;
    namespace fx = converter_fixtures;
    std::string input(reinterpret_cast<const char*>(data), size);
    (void)fonts::read_cff(input);
    (void)fonts::read_type1_encoding(input);
    (void)fonts::read_truetype_cmap(input);
    (void)fonts::read_truetype_code_glyphs(input);
    (void)fonts::read_truetype_glyph_names(input);
    pagemill::pdf::CMap cmap = pagemill::pdf::read_cmap(input);
    cut(cmap.cids, input);
    pagemill::pdf::CidEncoding predefined = pagemill::pdf::read_predefined_cmap(input);
    cut(predefined, input);
    cmap.cids.use_base(predefined);
    cut(cmap.cids, input);
    (void)fonts::glyph_text(input);
    pagemill::OutsideTables collections;
    collections.tables["Adobe-GB1"] = input;
    collections.tables["GBK-EUC-H"] = input;
    const std::string cid_font = "/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType";
    const std::string fonts_using_it[] = {
        "/Subtype /Type1 /FontDescriptor << /FontFile 4 0 R >>",
        "/Subtype /Type1 /FontDescriptor << /FontFile3 4 0 R >>",
        cid_font + "0 /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) >> /FontDescriptor << /FontFile3 4 0 R >> >>]",
        cid_font + "2 /CIDToGIDMap 4 0 R /FontDescriptor << /FontFile2 4 0 R >> >>]",
        "/Subtype /TrueType /FontDescriptor << /Flags 4 /FontFile2 4 0 R >>",
        "/Subtype /Type0 /Encoding 4 0 R /DescendantFonts [<< /Subtype /CIDFontType0 >>]",
        "/Subtype /Type0 /Encoding /GBK-EUC-H /DescendantFonts [<< /Subtype /CIDFontType0 /CIDSystemInfo << /Registry (Adobe)"
        " /Ordering (GB1) >> >>]",
    };
    for (const std::string& font : fonts_using_it) {
        std::string file = with_program(font, input);
        (void)pagemill::convert(fx::bytes(file), pagemill::Format::pdf, collections);
    }
    return 0;
}

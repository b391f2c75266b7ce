#pragma once
// A page's font as the text reader needs it: its character codes as Unicode and how far each
// code moves the pen. A code reads through the font's ToUnicode map; one the map leaves out (or
// maps to no letter) through the font's encoding: for a simple font its Differences, its base
// encoding or the font program's own, glyph names read as the letters they stand for; for a
// composite font its CMap to a CID, then the CID's character collection or the font program's
// glyph names and character map. A composite font's CMap also cuts its strings into codes of
// one to four bytes.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/cid_encoding.h"
#include "pdf/pdf_document.h"

namespace pagemill::pdf {

// Advance widths by code, in units of the font size (1000 glyph units of most fonts = 1).
class GlyphWidths {
public:
    void set(std::uint32_t first, std::uint32_t last, double width);
    void set_missing(double width) { missing_ = width; }
    double of(std::uint32_t code) const;

private:
    std::map<std::uint32_t, std::pair<std::uint32_t, double>> ranges_;  // first code: last code, width
    double missing_ = 0;
};

// One code of a shown string: its value and its bytes.
struct ShownCode {
    std::uint32_t code = 0;
    std::string_view bytes;
};

struct Font {
    std::map<std::uint32_t, std::string> to_unicode;
    bool has_map = false;
    bool composite = false;
    GlyphWidths widths;

    // Simple fonts: each code's text by the encoding.
    std::array<std::string, 256> by_code;
    // Composite fonts: codes to CIDs through `encoding` (all two-byte codes are CIDs when
    // `identity_cids`), or the codes are UTF-16 (the Uni…-UCS2 and -UTF16 encodings), cut by
    // `encoding`'s code spaces and taken as CIDs for their widths.
    bool identity_cids = true;
    bool utf16_codes = false;
    CidEncoding encoding;
    std::map<std::uint32_t, std::string> by_cid;  // from the font program
    std::string collection;                       // "Adobe-GB1", when the CIDs are that collection's
    OutsideTables* outside_tables = nullptr;      // its table, or where its want is noted

    // The string's codes one by one, into `out` (cleared first).
    void codes(std::string_view bytes, std::vector<ShownCode>& out) const;
    std::string text(const ShownCode& code) const;
    double width(const ShownCode& code) const;

private:
    std::optional<std::uint32_t> cid_of(const ShownCode& code) const;
    void append_collection_text(std::string& out, std::uint32_t cid) const;
};

// The font a font dictionary describes; a null dictionary gives a plain single-byte font.
Font load_font(Document& document, const Dict* font_dict);

}  // namespace pagemill::pdf

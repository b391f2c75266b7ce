#pragma once
// A CFF font program (FontFile3 of subtype Type1C or CIDFontType0C): its glyphs' names or CIDs
// (the charset), its built-in encoding and, for a CID-keyed font, the collection it draws from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/fonts/glyph_names.h"

namespace pagemill::pdf::fonts {

struct CffFont {
    bool cid_keyed = false;
    std::string collection;  // "Adobe-GB1" from a CID-keyed font's ROS
    std::vector<std::string> glyph_names;  // by glyph number (name-keyed fonts)
    std::vector<std::uint32_t> glyph_cids;  // by glyph number (CID-keyed fonts)
    EncodingNames encoding;  // the built-in encoding (name-keyed fonts)
};

// The first font of a CFF font set; std::nullopt when the data is not one.
std::optional<CffFont> read_cff(std::string_view data);

}  // namespace pagemill::pdf::fonts

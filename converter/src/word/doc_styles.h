#pragma once
// The paragraph styles of a legacy Word document's stylesheet: what makes a style a heading
// or a list, following each style's base styles.
#include <cstdint>
#include <string_view>
#include <vector>

#include "word/doc_paragraph_properties.h"

namespace pagemill {

class WordStyles {
public:
    // A damaged stylesheet gives the styles read before the damage.
    explicit WordStyles(std::string_view stylesheet, WordVersion version = WordVersion::word97);

    // The paragraph's properties with what it leaves open taken from its style and the style's bases.
    ParagraphProperties resolve(ParagraphProperties direct) const;

private:
    struct Style {
        std::uint16_t base = 0x0fff;
        ParagraphProperties properties;
    };
    std::vector<Style> styles_;
};

}  // namespace pagemill

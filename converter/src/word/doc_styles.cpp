/*
 * Parses a stylesheet once into a list indexed by style number, then fills the gaps in a
 * paragraph's direct properties from it. The constructor keeps for each style its base and what
 * its own modifiers set, without merging the two. Resolving walks from the paragraph's style
 * through the bases, so nearer settings win over farther ones.
 */
#include "word/doc_styles.h"

#include <string>

#include "word/heading_styles.h"
#include "containers/little_endian.h"

namespace pagemill {
namespace {

constexpr std::uint16_t no_style = 0x0fff;
constexpr int paragraph_style = 1;
// Bounds the walk through base styles, which would not end if damaged styles named each other as
// base.
constexpr std::size_t max_base_steps = 16;

// The style's name (UTF-16 units, or bytes when `narrow`) as ASCII (other characters as '?'),
// enough to recognise "heading n".
std::string ascii_name(std::string_view units, bool narrow) {
    std::string name;
    for (std::size_t i = 0; i + (narrow ? 0 : 1) < units.size(); i += narrow ? 1 : 2) {
        std::uint32_t unit = narrow ? static_cast<unsigned char>(units[i]) : u16le(units, i);
        name.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return name;
}

}  // namespace

WordStyles::WordStyles(std::string_view sheet, WordVersion version) {
    if (sheet.size() < 6) return;
    std::size_t header = u16le(sheet, 0);
    std::size_t count = u16le(sheet, 2);
    std::size_t base_size = u16le(sheet, 4);
    bool narrow = version == WordVersion::word6;  // names of bytes, counted in a byte
    if (base_size < (narrow ? 8 : 10)) return;
    std::size_t at = 2 + header;
    for (std::size_t i = 0; i < count; ++i) {
        if (at + 2 > sheet.size()) return;
        std::size_t size = u16le(sheet, at);
        at += 2;
        // Damage ends the reading here, but the styles already stored stay usable.
        if (size > sheet.size() - at) return;
        std::string_view std_bytes = sheet.substr(at, size);
        at += size;
        Style style;
        // A record too short for a name still gets an empty entry below, since paragraphs and
        // bases refer to styles by position.
        if (std_bytes.size() >= base_size + 2) {
            std::uint32_t built_in = u16le(std_bytes, 0) & 0x0fff;
            std::uint32_t kind_and_base = u16le(std_bytes, 2);
            std::size_t property_sets = u16le(std_bytes, 4) & 0x0f;
            style.base = static_cast<std::uint16_t>(kind_and_base >> 4);
            // The name, counted, then a terminating zero.
            std::size_t name_at = base_size;
            std::size_t name_units = narrow ? static_cast<unsigned char>(std_bytes[name_at]) : u16le(std_bytes, name_at);
            std::size_t unit = narrow ? 1 : 2;
            // The 2 covers the count and the terminating zero: a wide name of 9 units at 10 ends
            // at 10 + 11 * 2 = 32.
            std::size_t upx_at = name_at + (name_units + 2) * unit;
            if (upx_at > std_bytes.size()) {
                styles_.push_back(style);
                continue;
            }
            std::string name = ascii_name(std_bytes.substr(name_at + unit, name_units * unit), narrow);
            // A paragraph style's first property set is its paragraph properties: a style number, then modifiers.
            if ((kind_and_base & 0x0f) == paragraph_style && property_sets > 0) {
                // Property sets start at even offsets within the record, so 31 becomes 32.
                std::size_t upx = upx_at + (upx_at & 1);
                if (upx + 2 <= std_bytes.size()) {
                    std::size_t upx_size = u16le(std_bytes, upx);
                    if (upx_size >= 2 && upx_size <= std_bytes.size() - upx - 2)
                        apply_paragraph_modifiers(std_bytes.substr(upx + 4, upx_size - 2), style.properties, version);
                }
            }
            // An outline level set by the style's own modifiers wins. Otherwise built-in style 2
            // gives level 1, which is written as a second-level heading.
            if (!style.properties.outline_level) {
                int level = built_in >= 1 && built_in <= 9 ? static_cast<int>(built_in) : heading_level(name);
                if (level > 0) style.properties.outline_level = level - 1;
            }
        }
        styles_.push_back(style);
    }
}

ParagraphProperties WordStyles::resolve(ParagraphProperties direct) const {
    std::uint16_t style = direct.style;
    for (std::size_t step = 0; step < max_base_steps && style != no_style && style < styles_.size(); ++step) {
        inherit(direct, styles_[style].properties);
        style = styles_[style].base;
    }
    return direct;
}

}  // namespace pagemill

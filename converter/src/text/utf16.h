#pragma once
// UTF-16 text as UTF-8, surrogate pairs joined into the characters beyond the first plane.
#include <string>
#include <string_view>

#include "containers/little_endian.h"
#include "containers/xml.h"

namespace pagemill {

// A lone surrogate becomes U+FFFD.
inline void append_utf16(std::string& out, std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t unit = units[i];
        if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < units.size() && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000)
            unit = 0x10000 + ((unit - 0xd800) << 10) + (units[++i] - 0xdc00);
        append_utf8(out, unit);
    }
}

// UTF-16LE units (or, not `wide`, one byte per character) as UTF-8.
inline void append_utf16(std::string& out, std::string_view bytes, bool wide) {
    std::u16string units;
    if (wide)
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) units.push_back(static_cast<char16_t>(u16le(bytes, i)));
    else
        for (unsigned char c : bytes) units.push_back(c);
    append_utf16(out, units);
}

}  // namespace pagemill

#pragma once
// Cell values the binary workbooks (.xls, .xlsb) store alike: UTF-16 text, booleans, error codes.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "containers/little_endian.h"
#include "containers/xml.h"
#include "text/utf16.h"

namespace pagemill {

// A little-endian IEEE double at `at`; the caller checks the bounds.
inline double float64le(std::string_view body, std::size_t at) {
    std::uint64_t bits = std::uint64_t{u32le(body, at)} | (std::uint64_t{u32le(body, at + 4)} << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// An RK number: a 30-bit integer or the top of a double, optionally in hundredths.
inline double rk_number(std::uint32_t rk) {
    double value;
    if (rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        std::uint64_t bits = std::uint64_t{rk & 0xfffffffc} << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

inline std::string boolean_text(bool value) { return value ? "TRUE" : "FALSE"; }

inline std::string error_text(unsigned code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0f: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1d: return "#NAME?";
        case 0x24: return "#NUM!";
        case 0x2a: return "#N/A";
        default: return "#ERROR!";
    }
}

}  // namespace pagemill

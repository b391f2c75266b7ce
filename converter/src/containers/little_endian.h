/*
 * Builds little-endian integers byte by byte, so the host's byte order and alignment do not
 * matter; the text overloads view the same memory as bytes.
 */
#pragma once
// Little-endian integers read from bytes; the caller checks the bounds.
#include <cstdint>
#include <string_view>

#include "pagemill/pagemill.h"

namespace pagemill {

// Bytes 0x34, 0x12 give 0x1234.
inline std::uint32_t u16le(Bytes d, std::size_t at) { return d[at] | (d[at + 1] << 8); }
inline std::uint32_t u32le(Bytes d, std::size_t at) { return u16le(d, at) | (u16le(d, at + 2) << 16); }

inline Bytes as_bytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }
inline std::uint32_t u16le(std::string_view d, std::size_t at) { return u16le(as_bytes(d), at); }
inline std::uint32_t u32le(std::string_view d, std::size_t at) { return u32le(as_bytes(d), at); }

}  // namespace pagemill

#pragma once
// Code page 936 (GBK), the Simplified Chinese page of Windows: its two-byte characters.
#include <cstdint>

namespace pagemill {

// The character of a lead byte (0x81-0xFE) and a trail byte (0x40-0xFE); 0 for a pair the page
// leaves undefined.
std::uint32_t gbk_to_unicode(unsigned lead, unsigned trail);

}  // namespace pagemill

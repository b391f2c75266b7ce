#pragma once
// CMaps as fonts carry them: a ToUnicode map (codes to text) and an embedded encoding CMap
// (codes to CIDs), both read from their code space ranges and bfchar, bfrange, cidchar and
// cidrange entries.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "pdf/cid_encoding.h"

namespace pagemill::pdf {

struct CMap {
    std::map<std::uint32_t, std::string> text;  // code: UTF-8
    CidEncoding cids;
    std::string base;  // the CMap it uses ("/90ms-RKSJ-H usecmap"), empty for none
};

CMap read_cmap(std::string_view program);

// UTF-16BE bytes as UTF-8 text, ligatures and compatibility forms as their letters.
std::string utf16_to_text(std::string_view bytes);

// A big-endian code of up to four bytes.
std::uint32_t big_endian(std::string_view bytes);

}  // namespace pagemill::pdf

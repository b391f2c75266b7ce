/*
 * Runs a CMap program as a stack of operands: values pile up until a keyword arrives, and a
 * section's closing keyword decides what they mean. Text entries are stored under the code's
 * big_endian number after utf16_to_text has converted them; CID entries and code spaces go to the
 * CidEncoding. The name given to usecmap is only recorded, and the font loader joins that encoding
 * in afterwards.
 */
#include "pdf/cmap.h"

#include <vector>

#include "pdf/unicode_compatibility.h"
#include "pdf/pdf_objects.h"

namespace pagemill::pdf {

std::uint32_t big_endian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (unsigned char c : bytes.substr(0, 4)) value = (value << 8) | c;
    return value;
}

// Bytes are taken in pairs, so an odd last byte is dropped. A surrogate without its partner goes
// to append_text_character as it is.
std::string utf16_to_text(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t unit = (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
        if (unit >= 0xd800 && unit < 0xdc00 && i + 3 < bytes.size()) {
            std::uint32_t low = (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
            if (low >= 0xdc00 && low < 0xe000) {
                // D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = U+1D400. The extra step of two
                // below passes over the low half, which would otherwise be read again as a unit of
                // its own.
                append_text_character(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                i += 2;
                continue;
            }
        }
        append_text_character(out, unit);
    }
    return out;
}

namespace {

// A bfrange's text for the next code: its UTF-16 as a number one higher, carried across its bytes
// (a range that runs from U+CDFF on to U+CE00).
void next_text(std::string& utf16) {
    for (std::size_t i = utf16.size(); i-- > 0;)
        if (++reinterpret_cast<unsigned char&>(utf16[i]) != 0) return;
}

}  // namespace

CMap read_cmap(std::string_view program) {
    CMap map;
    Parser parser(program);
    std::vector<Object> operands;
    constexpr std::size_t max_range = 65536;
    // Both helpers dereference string() unchecked, so they may be used only after the operand has
    // been tested to be a string.
    auto code_of = [&](std::size_t i) { return big_endian(operands[i].string()->bytes); };
    auto length_of = [&](std::size_t i) { return operands[i].string()->bytes.size(); };
    while (auto next = parser.next()) {
        if (!*next) break;
        Object object = std::move(next->value());
        const Keyword* keyword = object.keyword();
        if (!keyword) {
            operands.push_back(std::move(object));
            continue;
        }
        const std::string& op = keyword->text;
        if (op == "endcodespacerange") {
            for (std::size_t i = 0; i + 1 < operands.size(); i += 2)
                if (operands[i].string() && operands[i + 1].string())
                    map.cids.add_code_space(operands[i].string()->bytes, operands[i + 1].string()->bytes);
        } else if (op == "usecmap" && !operands.empty() && operands.back().name()) {
            map.base = operands.back().name()->text;
        } else if (op == "endbfchar" || op == "endcidchar") {
            for (std::size_t i = 0; i + 1 < operands.size(); i += 2) {
                if (!operands[i].string()) continue;
                if (op == "endbfchar" && operands[i + 1].string())
                    map.text[code_of(i)] = utf16_to_text(operands[i + 1].string()->bytes);
                else if (auto cid = operands[i + 1].number(); cid && *cid >= 0)
                    map.cids.add_cids(length_of(i), code_of(i), code_of(i), static_cast<std::uint32_t>(*cid));
            }
        } else if (op == "endbfrange" || op == "endcidrange") {
            for (std::size_t i = 0; i + 2 < operands.size(); i += 3) {
                if (!operands[i].string() || !operands[i + 1].string()) continue;
                std::uint32_t low = code_of(i), high = code_of(i + 1);
                // The order is tested first because the subtraction is unsigned and would wrap. A
                // range from 0000 to FFFF, a difference of 65535, still passes.
                if (high < low || high - low > max_range) continue;
                if (op == "endcidrange") {
                    if (auto cid = operands[i + 2].number(); cid && *cid >= 0)
                        map.cids.add_cids(length_of(i), low, high, static_cast<std::uint32_t>(*cid));
                } else if (const StringBytes* start = operands[i + 2].string()) {
                    // A copy, since next_text changes it in place: <20> <7E> <0020> gives code
                    // 0x20 a space, then 0x21 the text of 0021, "!".
                    std::string base = start->bytes;
                    for (std::uint32_t code = low; code <= high; ++code) {
                        map.text[code] = utf16_to_text(base);
                        next_text(base);
                    }
                } else if (const Array* list = operands[i + 2].array()) {
                    // The shorter of range and list decides: <05> <07> [<0041> <0042>] gives 5 "A"
                    // and 6 "B", and 7 gets nothing.
                    for (std::uint32_t code = low; code <= high && code - low < list->size(); ++code)
                        if (const StringBytes* s = (*list)[code - low].string()) map.text[code] = utf16_to_text(s->bytes);
                }
            }
        }
        // Clearing at "begin" drops the entry count written before it, as in "2 beginbfchar"; left
        // in place, it would shift every pair after it by one. This has to follow the branches
        // above, which still read the operands.
        if (op.starts_with("begin") || op.starts_with("end") || op == "def" || op == "usecmap") operands.clear();
    }
    return map;
}

}  // namespace pagemill::pdf

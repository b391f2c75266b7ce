// Code pages to UTF-8: the upper halves of the single-byte pages (tools/single_byte_pages.py writes
// them from Python's codecs), Windows-1252 shared with the other readers, and the double-byte pages
// through their tables.
#include "text/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "containers/xml.h"
#include "text/cp1252.h"
#include "text/single_byte_pages.h"

namespace pagemill {
namespace {

// Workbooks name the Macintosh's Roman page by 32768.
constexpr unsigned macintosh_roman = 10000, macintosh_in_workbooks = 32768;

// A double-byte page's table: bytes 0x80-0xFF alone (lead bytes marked), then the pairs of lead
// bytes 0x81-0xFE and trail bytes 0x40-0xFF; UTF-16 units, little-endian, 0 for none.
constexpr std::size_t single_entries = 128, first_lead = 0x81, first_trail = 0x40, trails = 192;
constexpr std::uint16_t lead_mark = 0xffff;

std::uint16_t entry(std::string_view table, std::size_t index) {
    if (2 * index + 1 >= table.size()) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(table[2 * index]) | static_cast<unsigned char>(table[2 * index + 1]) << 8);
}

// Calls `visit(index, character)` for each character of a double-byte page's text, at the index
// of its first byte.
template <class Visit>
void each_double_byte(std::string_view bytes, std::string_view table, Visit visit) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            visit(i, byte);
            continue;
        }
        unsigned next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (table.empty()) {
            // Without the table, a byte past ASCII is taken to lead a pair: both are left out.
            if (next >= first_trail) ++i;
            continue;
        }
        std::size_t at = i;
        std::uint16_t alone = entry(table, byte - 0x80);
        if (alone != lead_mark) {
            visit(at, alone ? alone : 0xfffd);
        } else if (std::uint16_t pair = next >= first_trail ? entry(table, single_entries + (byte - first_lead) * trails + next - first_trail) : 0) {
            visit(at, pair);
            ++i;
        } else {
            // An undefined pair is one U+FFFD; a lead byte before an ASCII byte stands alone.
            visit(at, 0xfffd);
            if (next >= 0x80) ++i;
        }
    }
}

template <class Visit>
void each_character(std::string_view bytes, unsigned page, std::string_view table, Visit visit) {
    if (!double_byte_table(page).empty()) return each_double_byte(bytes, table, visit);
    if (page == macintosh_in_workbooks) page = macintosh_roman;
    auto single = std::find_if(single_byte_pages.begin(), single_byte_pages.end(), [&](const auto& entry) { return entry.first == page; });
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) visit(i, byte);
        else visit(i, single != single_byte_pages.end() ? single->second[byte - 0x80] : cp1252_to_unicode(byte));
    }
}

}  // namespace

std::string_view double_byte_table(unsigned page) {
    switch (page) {
        case 932: return "cp932";
        case 936: return "cp936";
        case 949: return "cp949";
        case 950: return "cp950";
        default: return {};
    }
}

std::string_view code_page_table(unsigned page, Collections& collections) {
    std::string_view name = double_byte_table(page);
    if (name.empty()) return {};
    if (auto table = collections.tables.find(name); table != collections.tables.end()) return table->second;
    collections.wanted.emplace(name);
    return {};
}

void append_code_page(std::string& out, std::string_view bytes, unsigned page, std::string_view table) {
    each_character(bytes, page, table, [&](std::size_t, std::uint32_t c) { append_utf8(out, c); });
}

std::vector<std::uint32_t> code_page_characters(std::string_view bytes, unsigned page, std::string_view table) {
    std::vector<std::uint32_t> out(bytes.size(), no_character);
    each_character(bytes, page, table, [&](std::size_t at, std::uint32_t c) { out[at] = c; });
    return out;
}

unsigned code_page_of_language(unsigned language) {
    struct Page {
        unsigned primary;
        unsigned page;
    };
    // By the language's primary id; Chinese by its region, Serbian by its script.
    static constexpr Page pages[] = {
        {0x01, 1256}, {0x02, 1251}, {0x05, 1250}, {0x08, 1253}, {0x0d, 1255}, {0x0e, 1250}, {0x11, 932}, {0x12, 949},
        {0x15, 1250}, {0x18, 1250}, {0x19, 1251}, {0x1b, 1250}, {0x1c, 1250}, {0x1e, 874},  {0x1f, 1254}, {0x20, 1256},
        {0x22, 1251}, {0x23, 1251}, {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2a, 1258},
        {0x2f, 1251},
    };
    if (language == 0x0804 || language == 0x1004) return 936;
    if ((language & 0x3ff) == 0x04) return 950;
    if (language == 0x0c1a) return 1251;
    if ((language & 0x3ff) == 0x1a) return 1250;
    for (const Page& p : pages)
        if (p.primary == (language & 0x3ff)) return p.page;
    return 1252;
}

}  // namespace pagemill

// Lines of drawn text in reading order: the bidirectional algorithm against Unicode's own test
// cases, and lines as pages draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "containers/xml.h"
#include "pdf/bidi.h"
#include "pdf/right_to_left_table.h"
#include "pdf/unicode_compatibility.h"

namespace {

using pagemill::pdf::bidi::Class;
namespace bidi = pagemill::pdf::bidi;

std::vector<std::string> fields(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, separator);) out.push_back(field);
    return out;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// BidiTest.txt's cases that use the classes drawn text has: the implicit rules and the line's
// separators and white space, without explicit embeddings, isolates or paragraph breaks.
TEST(PdfBidi, AgreesWithUnicodesTestCasesForImplicitText) {
    const char* names[] = {"L", "R", "AL", "EN", "ES", "ET", "AN", "CS", "NSM", "BN", "B", "S", "WS", "ON"};
    std::ifstream in(std::string(PAGEMILL_UCD_FOLDER) + "/BidiTest.txt");
    ASSERT_TRUE(in) << "unicode-data's BidiTest.txt";
    std::vector<std::string> levels, order;
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("@Levels:")) {
            levels = words(line.substr(8));
            continue;
        }
        if (line.starts_with("@Reorder:")) {
            order = words(line.substr(9));
            continue;
        }
        auto parts = fields(line, ';');
        ASSERT_EQ(parts.size(), 2u) << line;
        std::vector<Class> classes;
        bool implicit = true;
        for (const std::string& name : words(parts[0])) {
            auto found = std::find(std::begin(names), std::end(names), name);
            if (found == std::end(names) || name == "B" || name == "BN") implicit = false;
            else classes.push_back(static_cast<Class>(found - std::begin(names)));
        }
        if (!implicit) continue;
        int paragraphs = std::stoi(parts[1]);
        for (int bit = 0; bit < 3; ++bit) {
            if (!(paragraphs & (1 << bit))) continue;
            std::optional<std::uint8_t> paragraph;
            if (bit == 1) paragraph = 0;
            if (bit == 2) paragraph = 1;
            auto got = bidi::levels(classes, paragraph);
            std::vector<std::string> shown;
            for (auto level : got) shown.push_back(std::to_string(level));
            ASSERT_EQ(shown, levels) << line << " (paragraph bit " << bit << ")";
            std::vector<std::string> placed;
            for (std::size_t at : bidi::reordered(got)) placed.push_back(std::to_string(at));
            ASSERT_EQ(placed, order) << line << " (paragraph bit " << bit << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

// Each code point's class as Unicode's data gives it; those it leaves out are L.
TEST(PdfBidi, ClassesAreUnicodes) {
    const std::string names[] = {"L", "R", "AL", "EN", "ES", "ET", "AN", "CS", "NSM", "BN", "B", "S",
                                 "WS", "ON", "LRE", "LRO", "RLE", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"};
    std::vector<Class> expected(0x110000, Class::L);
    std::ifstream in(std::string(PAGEMILL_UCD_FOLDER) + "/extracted/DerivedBidiClass.txt");
    ASSERT_TRUE(in) << "unicode-data's DerivedBidiClass.txt";
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        auto parts = fields(line, ';');
        if (parts.size() != 2) continue;
        auto range = words(parts[0])[0];
        auto dots = range.find("..");
        std::uint32_t first = std::stoul(range.substr(0, dots), nullptr, 16);
        std::uint32_t last = dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
        auto name = words(parts[1])[0];
        auto found = std::find(std::begin(names), std::end(names), name);
        ASSERT_NE(found, std::end(names)) << line;
        for (std::uint32_t c = first; c <= last; ++c) expected[c] = static_cast<Class>(found - std::begin(names));
    }
    for (std::uint32_t c = 0; c < expected.size(); ++c)
        if (bidi::class_of(c) != expected[c]) FAIL() << std::hex << "U+" << c;
}

// The letters of each compatibility character are its full decomposition in Unicode's data: the
// right-to-left presentation forms' in the right-to-left table.
TEST(PdfBidi, CompatibilityLettersAreUnicodesDecompositions) {
    std::map<std::uint32_t, std::vector<std::uint32_t>> decompositions;
    std::ifstream in(std::string(PAGEMILL_UCD_FOLDER) + "/UnicodeData.txt");
    ASSERT_TRUE(in) << "unicode-data's UnicodeData.txt";
    for (std::string line; std::getline(in, line);) {
        auto parts = fields(line, ';');
        if (parts.size() < 6) continue;
        std::vector<std::uint32_t> into;
        for (const std::string& part : words(parts[5]))
            if (part[0] != '<') into.push_back(std::stoul(part, nullptr, 16));
        if (!into.empty()) decompositions[std::stoul(parts[0], nullptr, 16)] = into;
    }
    std::function<void(std::uint32_t, std::string&)> decompose = [&](std::uint32_t c, std::string& out) {
        auto found = decompositions.find(c);
        if (found == decompositions.end()) return pagemill::append_utf8(out, c);
        for (std::uint32_t part : found->second) decompose(part, out);
    };
    const std::pair<std::uint32_t, std::uint32_t> blocks[] = {
        {0x2F00, 0x2FDF}, {0xFB00, 0xFB06}, {0xFB1D, 0xFB4F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
        auto in_block = [&](auto block) { return c >= block.first && c <= block.second; };
        bool listed = std::any_of(std::begin(blocks), std::end(blocks), in_block);
        std::string expected;
        if (listed && decompositions.contains(c)) decompose(c, expected);
        bool form = (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
        auto letters = form ? pagemill::pdf::RightToLeftTable::built_in().form_letters(c) : pagemill::pdf::compatibility_letters(c);
        ASSERT_EQ(letters, expected) << std::hex << "U+" << c;
    }
}

// The module asks for the right-to-left table only for text holding a character of the ranges
// may_read_right_to_left checks: every character whose class reads right to left, or is dropped
// as a formatting one, and every presentation form lies in them.
TEST(PdfBidi, EveryRightToLeftCharacterIsInTheRangesThatAskForTheTable) {
    const auto& table = pagemill::pdf::RightToLeftTable::built_in();
    for (std::uint32_t c = 0; c < 0x110000; ++c) {
        Class k = bidi::class_of(c);
        bool reads_right_to_left = k == Class::R || k == Class::AL || k == Class::AN || k >= Class::LRE;
        if ((reads_right_to_left || !table.form_letters(c).empty()) && !pagemill::pdf::may_read_right_to_left(c))
            FAIL() << std::hex << "U+" << c;
    }
}

TEST(PdfBidi, DrawnLinesReadInReadingOrder) {
    struct Case {
        const char* drawn;  // as a page shows it, left to right
        const char* read;
    };
    const Case cases[] = {
        // Arabic as Chromium draws it: presentation forms, the last letter leftmost.
        {"\uFEE5\uFE8E\uFEC4\uFEE0\uFEB3 \uFEF2\uFEE4\uFEB3\uFE8D", "اسمي سلطان"},
        {"םלוע םולש", "שלום עולם"},
        // Numbers keep their own order inside right-to-left text.
        {"2024 םלוע םולש", "שלום עולם 2024"},
        // A right-to-left name inside a left-to-right line.
        {"The guest named ناطلس arrived", "The guest named سلطان arrived"},
        // Brackets drawn in a right-to-left run are its mirrored characters.
        {"(2024) םולש", "שלום (2024)"},
        // A joined lam and alef keeps its letters' order; a mark stays after its letter.
        {"\uFEFB\u0645", "م\u0644\u0627"},
        {"\u05DC\u05B8\u05E9", "\u05E9\u05DC\u05B8"},
        {"plain text stays", "plain text stays"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(bidi::line_in_reading_order(c.drawn), c.read) << c.drawn;
    EXPECT_EQ(bidi::in_reading_order("םולש\nplain\n\nםלוע\n"), "שלום\nplain\n\nעולם\n");
}

// A line is left as it is when it holds nothing that reads right to left; the full algorithm
// over it must agree. Lines drawn from characters of every class, few of them right to left.
TEST(PdfBidi, LinesWithoutRightToLeftTextAgreeWithTheAlgorithm) {
    const std::uint32_t alphabet[] = {'a', 'Z', '1', '9', '+', '-', '$', '%', ',', '.', ':', ' ', '\t', '(', ')', '!',
                                      0xE9, 0x300, 0x301, 0x200B, 0x00AD, 0x4E2D, 0x0660, 0x05D0, 0x0627, 0xFEB3,
                                      0x202B, 0x2067, 0x2069, 0x06F1, 0x20AC, 0x2212};
    std::mt19937 random(53);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1), length(0, 12);
    for (int round = 0; round < 5000; ++round) {
        std::string line;
        for (std::size_t n = length(random); n > 0; --n) pagemill::append_utf8(line, alphabet[pick(random)]);
        std::vector<Class> classes;
        bool right_to_left = false;
        // Decoded again only to know whether the shortcut applies.
        for (std::size_t at = 0; at < line.size();) {
            auto lead = static_cast<unsigned char>(line[at]);
            std::size_t size = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
            std::uint32_t value = size == 1 ? lead : lead & (0x7f >> size);
            for (std::size_t k = 1; k < size; ++k) value = (value << 6) | (static_cast<unsigned char>(line[at + k]) & 0x3f);
            Class c = bidi::class_of(value);
            right_to_left = right_to_left || c == Class::R || c == Class::AL || c == Class::AN || c >= Class::LRE;
            at += size;
        }
        std::string read = bidi::line_in_reading_order(line);
        if (!right_to_left) {
            EXPECT_EQ(read, line);
        }
        EXPECT_EQ(read, bidi::reordered_line(line)) << line;
    }
}

}  // namespace

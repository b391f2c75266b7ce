// PDFs that other programs wrote, read beside poppler's pdftotext as an independent reader:
// every word it finds must be among ours.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "converter_tables.h"
#include "pagemill/pagemill.h"

namespace {

const std::filesystem::path producers = std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/fixtures/pdf/producers";

// What pdftotext prints for the file, or std::nullopt when it could not run.
std::optional<std::string> pdftotext(const std::filesystem::path& file) {
    std::string command = "timeout 60 pdftotext -q -enc UTF-8 '" + file.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    if (pclose(pipe.release()) != 0) return std::nullopt;
    return out;
}

// The words of a text: runs between white space, with the Latin ligatures as their letters and
// Markdown's backslash escapes taken off. pdftotext marks each run of right-to-left text with
// embedding characters (U+202A to U+202C), which count as white space, and writes a code it finds
// no text for as that control character, which is left out.
std::vector<std::string> words(std::string text) {
    const std::pair<const char*, const char*> ligatures[] = {
        {"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}, {"\uFB03", "ffi"}, {"\uFB04", "ffl"},
        {"\u202A", " "},  {"\u202B", " "},  {"\u202C", " "}};
    for (const auto& [ligature, letters] : ligatures)
        for (std::size_t at; (at = text.find(ligature)) != std::string::npos;) text.replace(at, 3, letters);
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::string plain;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (!(word[i] == '\\' && i + 1 < word.size() && std::ispunct(static_cast<unsigned char>(word[i + 1]))) &&
                static_cast<unsigned char>(word[i]) >= 0x20)
                plain += word[i];
        if (!plain.empty()) found.push_back(plain);
    }
    return found;
}

TEST(PdfProducers, OurWordsCoverPopplers) {
    struct Case {
        const char* file;
        const char* phrase;        // a line we must give whole
        const char* absent = nullptr;  // text the page hides
    };
    const Case cases[] = {
        {"groff.pdf", "The first file offers efficient fluffy profiles — fine."},
        {"xetex-chinese.pdf", "关于 tlmgr 使用方法的简介"},
        {"pdftex.pdf", "The first file offers efficient fluffy profiles —"},
        {"dvipdfmx.pdf", "The first file offers efficient fluffy profiles —"},
        {"ps2pdf.pdf", "The first file offers efficient fluffy profiles —"},
        {"ghostscript-ligatures.pdf", "The Office file offers efficient fluffy profiles — a fine flow."},
        {"generated.pdf", "Съешь же ещё этих мягких французских булок"},
        {"chromium-truetype.pdf", "季度报告 Quarterly report"},
        {"ghostscript-cjk.pdf", "四半期報告 Report ｶﾀｶﾅ"},
        {"cjk-cmaps.pdf", "香港 嘅 增補字符集"},
        {"chromium-rtl.pdf", "اسمي سلطان"},
        {"chromium-rtl.pdf", "שלום עולם 2024"},
        {"chromium-rtl.pdf", "The guest named سلطان arrived in room 12"},
        {"hangul-ranges.pdf", "침하게 흐린 날"},
        {"chromium-type3.pdf", "Total: 1234567890"},
        {"truetype-post.pdf", "Glyph names tell 42 words"},
        {"truetype-symbolic.pdf", "Symbolic codes read 37 times"},
        {"filters.pdf", "Flate listed alone, its parameters beside the list"},
        {"reportlab-ascii85.pdf", "The report library writes its pages through ASCII85."},
        {"reportlab-forms.pdf", "Northwind Trading Company"},
        {"reportlab-fields.pdf", "A free text note", "Kept from view"},
        {"qpdf-overlay.pdf", "CONFIDENTIAL DRAFT COPY"},
        {"qpdf-flattened.pdf", "Jane Roe", "Kept from view"},
    };
    pagemill::OutsideTables collections = built_tables();
    for (const auto& c : cases) {
        std::string file = read_file(producers / c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        auto theirs = pdftotext(producers / c.file);
        ASSERT_TRUE(theirs) << "pdftotext failed on " << c.file;
        auto result = pagemill::convert({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, pagemill::Format::pdf, collections);
        ASSERT_TRUE(result) << c.file << ": " << result.error().message;
        const std::string& ours = result.value();
        EXPECT_NE(ours.find(c.phrase), std::string::npos) << c.file << " gave:\n" << ours;
        if (c.absent) {
            EXPECT_EQ(ours.find(c.absent), std::string::npos) << c.file << " shows what it hides:\n" << ours;
        }
        std::map<std::string, int> our_words, their_words;
        for (const auto& word : words(ours)) ++our_words[word];
        for (const auto& word : words(*theirs)) ++their_words[word];
        for (const auto& [word, count] : their_words)
            EXPECT_GE(our_words[word], count) << c.file << ": \"" << word << "\" missing; we gave:\n" << ours;
    }
}

}  // namespace

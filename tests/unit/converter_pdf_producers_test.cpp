// PDFs that other programs wrote, read beside poppler's pdftotext as an independent reader:
// every word it finds must be among ours.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "converter_collections.h"
#include "pagemill/pagemill.h"

namespace {

const std::filesystem::path producers = std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/fixtures/pdf/producers";

// What pdftotext prints for the file, or std::nullopt when it could not run.
std::optional<std::string> pdftotext(const std::filesystem::path& file) {
    // timeout ends a run that hangs after 60 seconds with a failing status, and the lone dash
    // sends the text to standard output, where the pipe picks it up. The path stands between
    // single quotes for the shell, so it must hold none itself.
    std::string command = "timeout 60 pdftotext -q -enc UTF-8 '" + file.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    // release() hands the pipe over so that the unique_ptr does not close it a second time.
    // Closing it here is what yields the exit status: after a failure or a timeout the text read
    // so far is dropped instead of returned in part.
    if (pclose(pipe.release()) != 0) return std::nullopt;
    return out;
}

// The words of a text: runs between white space, with the Latin ligatures as their letters and
// Markdown's backslash escapes taken off.
std::map<std::string, int> words(std::string text) {
    // These ligatures take three bytes each in UTF-8, which is the length the replacement below
    // cuts out; an entry of another length would need that 3 changed.
    const std::pair<const char*, const char*> ligatures[] = {
        {"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}, {"\uFB03", "ffi"}, {"\uFB04", "ffl"}};
    for (const auto& [ligature, letters] : ligatures)
        for (std::size_t at; (at = text.find(ligature)) != std::string::npos;) text.replace(at, 3, letters);
    std::map<std::string, int> counted;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::string plain;
        // A backslash goes only when punctuation follows it, so \# counts as # while a backslash
        // before a letter or at the end of the word stays.
        for (std::size_t i = 0; i < word.size(); ++i)
            if (!(word[i] == '\\' && i + 1 < word.size() && std::ispunct(static_cast<unsigned char>(word[i + 1])))) plain += word[i];
        ++counted[plain];
    }
    return counted;
}

// The ASSERT checks end the whole test at the first file that cannot be read, run through
// pdftotext or converted; the EXPECT checks let the remaining files run.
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
        {"filters.pdf", "Flate listed alone, its parameters beside the list"},
        {"reportlab-ascii85.pdf", "The report library writes its pages through ASCII85."},
        {"reportlab-forms.pdf", "Northwind Trading Company"},
        {"reportlab-fields.pdf", "A free text note", "Kept from view"},
        {"qpdf-overlay.pdf", "CONFIDENTIAL DRAFT COPY"},
        {"qpdf-flattened.pdf", "Jane Roe", "Kept from view"},
    };
    pagemill::Collections collections = built_collections();
    for (const auto& c : cases) {
        std::string file = read_file(producers / c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        auto theirs = pdftotext(producers / c.file);
        ASSERT_TRUE(theirs) << "pdftotext failed on " << c.file;
        auto result = pagemill::convert({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, pagemill::Format::pdf, collections);
        ASSERT_TRUE(result) << c.file << ": " << result.error().message;
        const std::string& ours = result.value();
        EXPECT_NE(ours.find(c.phrase), std::string::npos) << c.file << " gave:\n" << ours;
        // Null except for the reportlab-fields and qpdf-flattened cases, the two whose pages hide
        // text.
        if (c.absent) {
            EXPECT_EQ(ours.find(c.absent), std::string::npos) << c.file << " shows what it hides:\n" << ours;
        }
        auto our_words = words(ours);
        // Indexing gives 0 for a word we lack, so a word poppler finds twice fails if we have it
        // once. Words we have beyond poppler's are not checked.
        for (const auto& [word, count] : words(*theirs))
            EXPECT_GE(our_words[word], count) << c.file << ": \"" << word << "\" missing; we gave:\n" << ours;
    }
}

}  // namespace

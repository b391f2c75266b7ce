#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "converter_fixtures.h"

namespace {

namespace fx = converter_fixtures;
using pagemill::Format;

const char* to_unicode = R"(/CIDInit /ProcSet findresource begin 12 dict begin begincmap
1 begincodespacerange <00> <FF> endcodespacerange
2 beginbfchar <41> <4E2D> <42> <6587> endbfchar
1 beginbfrange <61> <63> <0061> endbfrange
endcmap CMapName currentdict /CMap defineresource pop end end)";

TEST(ConverterPdf, TextOperatorsPagesAndToUnicodeMaps) {
    std::string plain = fx::pdf({"BT /F1 12 Tf 72 700 Td (Hello \\(PDF\\)) Tj 0 -14 Td [(Wor) -300 (ld)] TJ ET",
                                 "BT /F1 12 Tf (Second page) Tj T* (\\351t\\351) Tj ET"});
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(plain)), Format::pdf);
    EXPECT_EQ(fx::converted(plain, Format::pdf), "Hello (PDF)\nWor ld\n\nSecond page\nété");
    std::string mapped = fx::pdf({"BT /F1 12 Tf <414261> Tj (bc) Tj ET"}, to_unicode);
    EXPECT_EQ(fx::converted(mapped, Format::pdf), "中文abc");
}

TEST(ConverterPdf, AnImageOnlyPdfHasNoText) {
    std::string scanned = fx::pdf({"q 612 0 0 792 0 0 cm /Im1 Do Q", "BI /W 1 /H 1 /BPC 8 /CS /G ID \x01\x02 EI"});
    EXPECT_EQ(fx::converted(scanned, Format::pdf), "");
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(ConverterPdf, EncryptedFilesAreRecognised) {
    EXPECT_TRUE(fx::converted(fx::pdf({"BT (x) Tj ET"}, {}, "/Encrypt 9 0 R"), Format::pdf).starts_with("encrypted:"));
    // A file encrypted by qpdf, with object and cross-reference streams.
    auto folder = std::filesystem::temp_directory_path() / ("pagemill-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "plain.pdf", std::ios::binary) << fx::pdf({"BT /F1 12 Tf (secret) Tj ET"}); }
    std::string command = "qpdf --object-streams=generate --encrypt user owner 256 -- '" + (folder / "plain.pdf").string() +
                          "' '" + (folder / "locked.pdf").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string locked = read_file(folder / "locked.pdf");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(locked)), Format::pdf);
    EXPECT_TRUE(fx::converted(locked, Format::pdf).starts_with("encrypted:"));
}

TEST(ConverterPdf, ObjectStreamsAreRead) {
    auto folder = std::filesystem::temp_directory_path() / ("pagemill-os-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "plain.pdf", std::ios::binary) << fx::pdf({"BT /F1 12 Tf (packed text) Tj ET"}); }
    std::string command = "qpdf --object-streams=generate '" + (folder / "plain.pdf").string() + "' '" +
                          (folder / "packed.pdf").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string packed = read_file(folder / "packed.pdf");
    std::filesystem::remove_all(folder);
    ASSERT_NE(packed.find("/ObjStm"), std::string::npos);
    EXPECT_EQ(fx::converted(packed, Format::pdf), "packed text");
}

TEST(ConverterPdf, HostileFilesEndInTheirCode) {
    struct Case {
        const char* what;
        std::string file;
        const char* code;
    };
    const Case cases[] = {
        {"no objects", "%PDF-1.4\nnothing here\n", "malformed"},
        {"nested arrays", "%PDF-1.4\n1 0 obj\n" + std::string(100000, '[') + "\nendobj\n", "resourceLimit"},
        {"flate bomb", fx::pdf({std::string(80u << 20, ' ')}), "resourceLimit"},
    };
    for (const auto& c : cases) {
        std::string result = fx::converted(c.file, Format::pdf);
        EXPECT_TRUE(result.starts_with(std::string(c.code) + ":")) << c.what << ": " << result.substr(0, 200);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "converter_fixtures.h"

namespace {

namespace fx = converter_fixtures;
using pagemill::Format;

TEST(ConverterText, SeparatedValuesBecomeOneTable) {
    struct Case {
        std::string input;
        std::string markdown;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFname,qty\r\n\"a, \"\"b\"\"\",2\r\n", "| name | qty |\n| --- | --- |\n| a, \"b\" | 2 |"},
        {"a;b;c\n1;2|3;\n", "| a | b | c |\n| --- | --- | --- |\n| 1 | 2\\|3 |  |"},
        {"x\ty\n\"多\n行\"\t2", "| x | y |\n| --- | --- |\n| 多 行 | 2 |"},
        {"", ""},
        {"名称,数量\n苹果,3\n", "| 名称 | 数量 |\n| --- | --- |\n| 苹果 | 3 |"},
        // Text in another encoding (here GBK) is refused, not passed on as broken characters.
        {"\xc3\xfb\xb3\xc6,\xca\xfd\xc1\xbf\n\xc6\xbb\xb9\xfb,3\n", "unsupported: csv: the text is not UTF-8"},
        {"a\xed\xa0\x80,b\n", "unsupported: csv: the text is not UTF-8"},
        {"a\xc0\xaf,b\n", "unsupported: csv: the text is not UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(fx::converted(c.input, Format::csv), c.markdown) << c.input;
}

TEST(ConverterText, RichTextParagraphsUnicodeAndSkippedGroups) {
    std::string rtf =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Times;}}{\colortbl;\red0\green0\blue0;})"
        R"({\*\generator Writer;}\pard Hello \b world\b0\par)"
        R"(\uc1\u20013?\u25991?\'e9\par {\pict 0102}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}\par)"
        R"(\trowd\intbl A\cell B\cell\row\pard after\par})";
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(rtf)), Format::rtf);
    EXPECT_EQ(fx::converted(rtf, Format::rtf), "Hello world\n\n中文é\n\n[图片]link\n\n| A | B |\n| --- | --- |\n\nafter");
    std::string deep = "{\\rtf1 " + std::string(5000, '{') + "x";
    EXPECT_TRUE(fx::converted(deep, Format::rtf).starts_with("resourceLimit:"));
    EXPECT_TRUE(fx::converted("plain text", Format::rtf).starts_with("malformed:"));
}

TEST(ConverterText, FormatsFromTheNameWhenTheBytesSayNothing) {
    struct Case {
        const char* name;
        Format format;
    };
    const Case cases[] = {
        {"表格.CSV", Format::csv},  {"a/b/report.docm", Format::docx}, {"deck.ppsx", Format::pptx},
        {"old.pps", Format::ppt},   {"sheet.xlsm", Format::xlsx},      {"book.xls", Format::xls},
        {"book.xlsb", Format::xlsb}, {"notes", Format::unknown},    {"c:\\x\\y.odp", Format::odp},
    };
    for (const auto& c : cases) EXPECT_EQ(pagemill::detect_from_name(c.name), c.format) << c.name;
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes("a,b\n1,2")), Format::unknown);
    EXPECT_TRUE(fx::converted("x", Format::unknown).starts_with("unsupported:"));
}

}  // namespace

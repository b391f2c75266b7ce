#include <gtest/gtest.h>

#include "converter_collections.h"
#include "converter_fixtures.h"
#include "text/markdown.h"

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

// Bytes written as \'xx are read in their font's character set, else in the document's \ansicpg,
// a double-byte character from two of them, as WordPad and other writers of 8-bit RTF save them.
TEST(ConverterText, RichTextBytesReadInTheirCodePage) {
    struct Case {
        std::string header;  // \ansicpg and the font table
        std::string body;
        std::string text;
    };
    const std::string fonts = R"({\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f2\fswiss\fcharset204 Arial;}})";
    const Case cases[] = {
        {R"(\ansicpg936\deff1)" + fonts, R"(\'c4\'e3\'ba\'c3\'a3\'ac\'ca\'c0\'bd\'e7)", "你好，世界"},
        {R"(\ansicpg1252\deff0)" + fonts, R"(caf\'e9 {\f1\'d6\'d0\'ce\'c4} \f2\'cf\'f0\'e8\'e2\'e5\'f2)", "café 中文 Привет"},
        // A writer's line break may fall between the two bytes of a character.
        {R"(\ansicpg936)", "\\'c4\r\n\\'e3", "你"},
        {R"(\ansicpg932)", R"(\'82\'a0\'b1)", "あｱ"},
        // A Unicode character's fallback bytes are dropped, two of them after \uc2.
        {R"(\ansicpg936)", R"(\uc2\u20013\'d6\'d0\'ce\'c4)", "中文"},
        {"", R"(\'e9t\'e9)", "été"},
    };
    pagemill::Collections tables = built_collections();
    for (const auto& c : cases) {
        std::string rtf = R"({\rtf1\ansi)" + c.header + R"(\pard )" + c.body + R"(\par})";
        auto result = pagemill::convert(fx::bytes(rtf), Format::rtf, tables);
        ASSERT_TRUE(result) << rtf;
        EXPECT_EQ(result.value(), c.text) << rtf;
    }
    // Without its page's table the host is asked for it, and the characters past ASCII wait for it.
    pagemill::Collections none;
    auto result = pagemill::convert(fx::bytes(R"({\rtf1\ansi\ansicpg936 ok \'c4\'e3\par})"), Format::rtf, none);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value(), "ok");
    const std::set<std::string, std::less<>> wanted{"cp936"};
    EXPECT_EQ(none.wanted, wanted);
}

// Control characters other than tabs and line feeds never reach the Markdown, whichever reader
// met them: an RTF's NUL after its last brace and its \'00 and \'01 bytes, a document's
// numeric references to them, a CSV's bytes; a line that only a control character kept from
// looking like Markdown still reads as text.
TEST(ConverterText, ControlCharactersNeverReachTheMarkdown) {
    struct Case {
        const char* what;
        std::string file;
        Format format;
        std::string markdown;
    };
    const Case cases[] = {
        {"rich text", std::string(R"({\rtf1\ansi\pard a\'00b\'01c\par})") + std::string(1, '\0'), Format::rtf, "abc"},
        {"rich text line", R"({\rtf1\ansi\pard \'01# not a heading\par})", Format::rtf, "\\# not a heading"},
        {"word", fx::docx("<w:p><w:r><w:t>x&#1;y&#x1f;z&#9;w</w:t></w:r></w:p>"), Format::docx, "xyz w"},
        {"e-book", fx::epub({"<pre>a&#2;\tb\nc&#27;</pre><h2>&#7;</h2>"}), Format::epub, "```\na\tb\nc\n```"},
        {"separated values", std::string("a\x01,b\n1,\x1b" "2\n"), Format::csv, "| a | b |\n| --- | --- |\n| 1 | 2 |"},
    };
    for (const auto& c : cases) EXPECT_EQ(fx::converted(c.file, c.format), c.markdown) << c.what;
}

// The text as a PDF string and as XML text.
std::string pdf_string(const std::string& text) {
    std::string out = "(";
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + ")";
}

std::string xml_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out.push_back(c);
    }
    return out;
}

TEST(ConverterText, TextThatLooksLikeMarkdownReadsAsText) {
    struct Case {
        std::string text;
        std::string line;  // as a paragraph or a line of a page
        std::string cell;  // as a table cell, where only inline syntax counts
    };
    const Case cases[] = {
        {"# You must remove it", "\\# You must remove it", "# You must remove it"},
        {"###### six", "\\###### six", "###### six"},
        {"use <package-version> here", "use \\<package-version> here", "use \\<package-version> here"},
        {"</div> and <!-- and <?x", "\\</div> and \\<!-- and \\<?x", "\\</div> and \\<!-- and \\<?x"},
        {"- not a list", "\\- not a list", "- not a list"},
        {"+ nor this", "\\+ nor this", "+ nor this"},
        {"* nor that", "\\* nor that", "* nor that"},
        {"2024. A year", "2024\\. A year", "2024. A year"},
        {"3) a step", "3\\) a step", "3) a step"},
        {"> not a quote", "\\> not a quote", "> not a quote"},
        {"```sh", "\\```sh", "```sh"},
        {"~~~", "\\~~~", "~~~"},
        {"---", "\\---", "---"},
        {"* * *", "\\* * *", "* * *"},
        {"===", "\\===", "==="},
        {"--- | :---:", "\\--- | :---:", "--- \\| :---:"},
        {"[note]: text", "\\[note]: text", "[note]: text"},
        // Text that Markdown reads as it is stays as it is.
        {"C# and a < b, 3 > 2 #1", "C# and a < b, 3 > 2 #1", "C# and a < b, 3 > 2 #1"},
        {"#hashtag -dash 1.5 10x", "#hashtag -dash 1.5 10x", "#hashtag -dash 1.5 10x"},
        {"x_y * z [a] (b) ***bold***", "x_y * z [a] (b) ***bold***", "x_y * z [a] (b) ***bold***"},
        {"1234567890. ten digits", "1234567890. ten digits", "1234567890. ten digits"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fx::converted(fx::pdf({"BT /F1 12 Tf " + pdf_string(c.text) + " Tj ET"}), Format::pdf), c.line) << "pdf: " << c.text;
        EXPECT_EQ(fx::converted(fx::docx("<w:p><w:r><w:t xml:space=\"preserve\">" + xml_text(c.text) + "</w:t></w:r></w:p>"), Format::docx),
                  c.line)
            << "docx: " << c.text;
        EXPECT_EQ(fx::converted("{\\rtf1\\ansi " + c.text + "\\par}", Format::rtf), c.line) << "rtf: " << c.text;
        EXPECT_EQ(fx::converted("head\n\"" + c.text + "\"\n", Format::csv), "| head |\n| --- |\n| " + c.cell + " |") << "csv: " << c.text;
    }
}

TEST(ConverterText, TheWritersOwnMarkdownStaysMarkdown) {
    pagemill::MarkdownWriter writer;
    writer.heading(1, "Title <b>");
    writer.heading(2, "Notes #");
    writer.heading(2, "C#");
    writer.list_item("- dash");
    writer.list_item("step", pagemill::ListKind::numbered, 1);
    writer.paragraph(pagemill::link("the site", "https://a.example/<x>") + " " + pagemill::picture("a <b>") + writer.note("a <note>"));
    writer.lines("# first\nsecond\n---");
    writer.table({{"a", "b"}, {"<c>", "- d"}});
    auto markdown = writer.finish();
    ASSERT_TRUE(markdown);
    EXPECT_EQ(markdown.value(),
              "# Title \\<b>\n\n## Notes \\#\n\n## C#\n\n- \\- dash\n  1. step\n\n"
              "[the site](https://a.example/%3Cx%3E) [图片：a \\<b>][^1]\n\n\\# first\nsecond\n\\---\n\n"
              "| a | b |\n| --- | --- |\n| \\<c> | - d |\n\n[^1]: a \\<note>");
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

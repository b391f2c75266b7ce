// The legacy Office and rich-text readers on files saved by an office suite (tests/fixtures/converter).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "converter_collections.h"
#include "converter_fixtures.h"
#include "converter_saved_files.h"

namespace {

namespace fx = converter_fixtures;
using converter_fixtures::saved_file;
using pagemill::Format;

// legacy.fodt saved as Word 97 and as rich text reads as the OpenDocument reader reads the original.
const std::string document_markdown =
    "# 季度报告\n\n"
    "这是第一段，含 English words。\n\n"
    "## 要点\n\n"
    "- 第一项\n- 第二项\n1. 准备\n2. 执行\n\n"
    "| 名称 | 数量 |\n| --- | --- |\n| 苹果 | 3 |\n| 梨 （小） | 5 |\n\n"
    "结束。";

TEST(ConverterLegacy, WordAndRichTextKeepHeadingsListsAndTables) {
    const std::pair<const char*, Format> cases[] = {{"legacy.doc", Format::doc}, {"legacy.rtf", Format::rtf}};
    for (const auto& [name, format] : cases) {
        std::string file = saved_file(name);
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(file)), format) << name;
        EXPECT_EQ(fx::converted(file, format), document_markdown) << name;
    }
}

// A Word 6.0 document (no piece table: its text one run in the document's code page, here
// Windows-1252 for German) reads with its headings by their styles, its paragraphs and its
// bulleted lists, as the office suite shows it.
TEST(ConverterLegacy, Word6DocumentReadsInItsCodePage) {
    std::string file = saved_file("word6-mkfax.doc");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(file)), Format::doc);
    std::string markdown = fx::converted(file, Format::doc);
    EXPECT_TRUE(markdown.starts_with(
        "# MKFAX 1.0: WinWord6.x FAX-Makro\n\n"
        "(verwendet auf PC-Seite: Windows PS-Druckertreiber, NetWare-NFS „NetWare to UNIX Printgateway“; auf UNIX(AIX)-Seite: SED, "
        "AWK, GoScript und MGETTY von Gert Döring)\n\n"
        "### Voraussetzungen auf PC-Seite:\n\n"
        "- Dokumentvorlage MKFAX.DOT geladen und aktiv. (z. Zt. zu finden im Verzeichnis: UET1:WIN\\MSOFFICE\\WINWORD\\VORLAGEN\\MKFAX\\. "
        "Installieren über das WinWord Datei-Menü: Datei/Dokumentvorlage.../Hinzufügen...\n"
        "- Environment-Variable TEMP definiert.\n"))
        << markdown.substr(0, 600);
    // The headings in order, each of them once.
    std::vector<std::string> headings;
    for (std::size_t at = 0; (at = markdown.find("\n### ", at)) != std::string::npos; ++at)
        headings.push_back(markdown.substr(at + 5, markdown.find('\n', at + 1) - at - 5));
    const std::vector<std::string> expected{"Voraussetzungen auf PC-Seite:", "Funktionsweise des Macros", "Weitere Verarbeitung (nur ÜT/EA)",
                                            "Optionen", "Zu beachten", "Mögliche Erweiterungen/Optionen/Änderungen"};
    EXPECT_EQ(headings, expected);
    EXPECT_TRUE(markdown.ends_with("FAX : 0(049) 6151 / 16-5545\n\n\\===========================================================================")) << markdown.substr(markdown.size() - 200);
}

// Headings by a style's name or a paragraph's own outline level; list marks by the list table,
// the fallback list text left out.
TEST(ConverterLegacy, RichTextHeadingsAndListsAsOtherWritersPutThem) {
    const std::string header =
        R"({\rtf1\ansi{\stylesheet{\ql Normal;}{\s1\ql heading 1;}{\s2 Heading 2;}{\*\cs10 Default Paragraph Font;}})"
        R"({\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}}{\listlevel\levelnfc4}\listid7}})"
        R"({\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}})";
    const std::pair<std::string, std::string> cases[] = {
        {R"(\pard\s1 Title A\par\pard\s2 Sub\par\pard\outlinelevel2 Third\par})", "# Title A\n\n## Sub\n\n### Third"},
        {R"(\pard{\listtext\f1 \'b7\tab}\ls1 one\par{\listtext a)\tab}\ilvl1\ls1 two\par\pard\ls9 three\par\pard four\par})",
         "- one\n  1. two\n- three\n\nfour"},
    };
    for (const auto& [body, markdown] : cases) EXPECT_EQ(fx::converted(header + body, Format::rtf), markdown) << body;
}

TEST(ConverterLegacy, PowerPointSlidesKeepTheTextOfTheirDrawings) {
    std::string deck = saved_file("slides.ppt.gz");
    ASSERT_FALSE(deck.empty());
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(deck)), Format::ppt);
    EXPECT_EQ(fx::converted(deck, Format::ppt),
              "## 幻灯片 1\n\n季度回顾\n\n- 收入增长 12%\n- 新客户 30 家\n\n"
              "## 幻灯片 2\n\n下一步\n\n- 扩大团队\n\n备注框 Notes box\n\n"
              "## 幻灯片 3\n\n谢谢");
}

// A numbered list, a character beyond the first plane (a surrogate pair in the text atom) and a
// table with cells merged over columns and over rows, read as the suite's .pptx and .odp exports
// of the same deck read.
TEST(ConverterLegacy, PowerPointNumberedListsCharactersBeyondTheFirstPlaneAndMergedCells) {
    std::string deck = saved_file("goals.ppt.gz");
    ASSERT_FALSE(deck.empty());
    EXPECT_EQ(fx::converted(deck, Format::ppt),
              "## 幻灯片 1\n\n### 核心目标 Goals\n\n1. 确定范围\n2. 交付 𠮟 版本\n\n"
              "## 幻灯片 2\n\n### 进度\n\n| 阶段 | 负责人 | 状态 |\n| --- | --- | --- |\n| 设计 |  | 完成 |\n\n"
              "## 幻灯片 3\n\n### 谢谢 Thanks\n\n问答环节\n\n"
              "## 幻灯片 4\n\n| 合并 |  | 三 | 四 |\n| --- | --- | --- | --- |\n| a | b | c | d |\n| 纵 | f |  | h |\n| 纵 | j | k | l |");
}

// A compound file cut short within its last sector reads as far as it goes: here the cut takes
// only the padding after the streams, so the text is the whole file's.
TEST(ConverterLegacy, CompoundFilesCutShortInTheirLastSector) {
    const std::pair<const char*, Format> cases[] = {
        {"legacy.doc", Format::doc}, {"structure.doc", Format::doc}, {"excel95-cyrillic.xls", Format::xls}};
    for (const auto& [name, format] : cases) {
        std::string file = saved_file(name);
        ASSERT_FALSE(file.empty()) << name;
        std::string whole = fx::converted(file, format);
        ASSERT_FALSE(whole.starts_with("malformed:")) << name << ": " << whole;
        for (std::size_t cut : {1u, 100u}) {
            std::string cut_file = file.substr(0, file.size() - cut);
            EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(cut_file)), format) << name << " less " << cut;
            EXPECT_EQ(fx::converted(cut_file, format), whole) << name << " less " << cut;
        }
    }
}

std::string utf16(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += {static_cast<char>(c & 0xff), static_cast<char>(c >> 8)};
    return out;
}
std::string le32(std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A Word 95 WordDocument stream of a language's code page whose text lies in a piece table:
// `text` stored after the file information block, the table after it; then, when `runs` are
// given (each a count of bytes of text and its paragraphs' property modifiers), one page of
// paragraph properties and its bin table.
std::string word95(std::uint16_t language, const std::string& text, const std::vector<std::pair<std::size_t, std::string>>& runs = {}) {
    constexpr std::size_t text_at = 0x180;
    std::string stream(text_at, '\0');
    auto put = [&](std::string& to, std::size_t at, std::uint32_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) to[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(stream, 0, 0xa5dc, 2);
    put(stream, 2, 104, 2);
    put(stream, 6, language, 2);
    put(stream, 10, 0x0004, 2);  // the text is in pieces
    put(stream, 0x34, static_cast<std::uint32_t>(text.size()), 4);
    stream += text;
    // One piece: its first and last positions, then its descriptor (flags, offset, modifier).
    std::string table(16, '\0');
    put(table, 4, static_cast<std::uint32_t>(text.size()), 4);
    put(table, 10, text_at, 4);
    put(stream, 0x160, static_cast<std::uint32_t>(stream.size()), 4);
    put(stream, 0x164, static_cast<std::uint32_t>(table.size() + 5), 4);
    stream += std::string(1, '\2') + le32(static_cast<std::uint32_t>(table.size())) + table;
    if (runs.empty()) return fx::compound_file({{"WordDocument", stream}});
    // The page: the runs' offsets, an entry of 7 bytes each (the word its properties start at),
    // the properties (a count of words, the style, the modifiers); the count of runs last.
    std::string page(512, '\0');
    std::size_t offset = text_at, properties_at = 0x80;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        put(page, i * 4, static_cast<std::uint32_t>(offset), 4);
        offset += runs[i].first;
        if (runs[i].second.empty()) continue;
        std::string papx = std::string(2, '\0') + runs[i].second;
        if (papx.size() % 2) papx.push_back('\0');
        page[(runs.size() + 1) * 4 + i * 7] = static_cast<char>(properties_at / 2);
        page[properties_at] = static_cast<char>(papx.size() / 2);
        page.replace(properties_at + 1, papx.size(), papx);
        properties_at += (papx.size() + 2) & ~std::size_t{1};
    }
    put(page, runs.size() * 4, static_cast<std::uint32_t>(offset), 4);
    page[511] = static_cast<char>(runs.size());
    std::string bin_table = le32(text_at) + le32(static_cast<std::uint32_t>(offset)) + std::string(2, '\0');
    put(stream, 0xc0, static_cast<std::uint32_t>(stream.size()), 4);
    put(stream, 0xc4, static_cast<std::uint32_t>(bin_table.size()), 4);
    stream += bin_table;
    std::size_t page_number = (stream.size() + 511) / 512;
    put(bin_table, 8, static_cast<std::uint32_t>(page_number), 2);
    stream.replace(stream.size() - bin_table.size(), bin_table.size(), bin_table);
    stream.resize(page_number * 512, '\0');
    stream += page;
    return fx::compound_file({{"WordDocument", stream}});
}

// Word 95 paragraphs numbered automatically are list items: numbers where the numbering's
// description has a number format, bullets for its symbol formats, and without a description as
// the kind of list says; table cells and row ends as Word 97's.
TEST(ConverterLegacy, Word95ListsAndTables) {
    auto numbering = [](char format) { return std::string("\x0d\x0a\x0c\x54", 4) + format + std::string(83, '\0'); };
    const std::string in_table("\x18\x01", 2), row_end("\x18\x01\x19\x01", 4);
    std::string file = word95(0x0409, "alpha\rbeta\rgamma\rdelta\ra\x07" "b\x07\x07" "c\x07" "d\x07\x07" "end\r",
                              {{11, numbering('\x17')}, {12, numbering('\0')}, {4, in_table}, {1, row_end}, {4, in_table}, {1, row_end}, {4, std::string("\x0d\x0b", 2)}});
    EXPECT_EQ(fx::converted(file, Format::doc), "- alpha\n- beta\n1. gamma\n2. delta\n\n| a | b |\n| --- | --- |\n| c | d |\n\n- end");
}

// Word 95 text in the code page of the document's language, through the piece table; a
// double-byte page reads its pairs as one character each.
TEST(ConverterLegacy, Word95TextInTheLanguagesCodePage) {
    const std::tuple<const char*, std::uint16_t, std::string, const char*> cases[] = {
        {"Simplified Chinese", 0x0804, "\xd6\xd0\xce\xc4\r\xb5\xda\xb6\xfe\r", "中文\n\n第二"},
        {"Traditional Chinese", 0x0404, "\xa4\xa4\xa4\xe5\r", "中文"},
        {"Russian", 0x0419, "\xcf\xf0\xe8\xe2\xe5\xf2\r", "Привет"},
        {"Greek", 0x0408, "\xe1\xe2\xe3\r", "αβγ"},
        {"French", 0x040c, "caf\xe9 \x80\r", "café €"},
    };
    pagemill::Collections tables = built_collections();
    for (const auto& [what, language, text, markdown] : cases) {
        std::string file = word95(language, text);
        auto result = pagemill::convert(fx::bytes(file), Format::doc, tables);
        ASSERT_TRUE(result) << what << ": " << result.error().message;
        EXPECT_EQ(result.value(), markdown) << what;
    }
}
// A shape with its client data (a placeholder's atom, or none) and its text box's atoms.
std::string shape(const std::string& atoms, const std::string& client_data = {}) {
    return fx::ppt_record(0x0f, 0xf004, (client_data.empty() ? "" : fx::ppt_record(0x0f, 0xf011, client_data)) + fx::ppt_record(0x0f, 0xf00d, atoms));
}
std::string slide_drawing(const std::string& shapes) {
    return fx::ppt_record(0x0f, 0x03ee, fx::ppt_record(0x0f, 0x040c, fx::ppt_record(0x0f, 0xf002, fx::ppt_record(0x0f, 0xf003, shapes))));
}
// A presentation whose slide list holds `listed` (each slide's persist atom and texts); the
// slides follow in the stream in the order given, each with its persist id, found through the
// persist directory of the current edit.
std::string presentation(const std::string& listed, const std::vector<std::pair<std::uint32_t, std::string>>& slides) {
    std::string stream = fx::ppt_record(0x0f, 0x03e8, fx::ppt_record(0x0f, 0x0ff0, listed));
    std::vector<std::uint32_t> offsets(slides.size() + 1, 0);
    for (const auto& [id, drawing] : slides) {
        offsets[id - 1] = static_cast<std::uint32_t>(stream.size());
        stream += drawing;
    }
    std::size_t directory_at = stream.size();
    std::string entries = le32(1 | (static_cast<std::uint32_t>(offsets.size()) << 20));
    for (std::uint32_t offset : offsets) entries += le32(offset);
    stream += fx::ppt_record(0, 0x1772, entries);
    std::size_t edit_at = stream.size();
    stream += fx::ppt_record(0, 0x0ff5, le32(0) + le32(0) + le32(0) + le32(static_cast<std::uint32_t>(directory_at)) +
                                            le32(static_cast<std::uint32_t>(offsets.size())) + le32(static_cast<std::uint32_t>(offsets.size()) + 1) + le32(0));
    std::string current_user = std::string(16, '\0') + le32(static_cast<std::uint32_t>(edit_at)) + std::string(12, '\0');
    return fx::compound_file({{"PowerPoint Document", stream}, {"Current User", current_user}});
}
std::string slide_persist(std::uint32_t id) { return fx::ppt_record(0, 0x03f3, le32(id) + std::string(16, '\0')); }

// Slides stored in the stream in another order than the slide list's, found through the persist
// directory of the current edit; a text box's own text and one that points into the slide list.
TEST(ConverterLegacy, PowerPointDrawingsInSlideListOrderWithListedTexts) {
    std::string list = slide_persist(1) + fx::ppt_record(0, 0x0fa0, utf16(u"标题一")) + slide_persist(2) + fx::ppt_record(0, 0x0fa0, utf16(u"标题二"));
    std::string deck = presentation(list, {{2, slide_drawing(shape(fx::ppt_record(0, 0x0f9e, le32(0))))},
                                           {1, slide_drawing(shape(fx::ppt_record(0, 0x0fa0, utf16(u"框内一"))) + shape(fx::ppt_record(0, 0x0f9e, le32(0))))}});
    EXPECT_EQ(fx::converted(deck, Format::ppt), "## 幻灯片 1\n\n框内一\n\n标题一\n\n## 幻灯片 2\n\n标题二");
}

// A shape that stands in a title placeholder (a title, a centre title, a vertical one) is the
// slide's title whatever type its text says it is; other placeholders keep theirs.
TEST(ConverterLegacy, PowerPointTitlesByTheirPlaceholders) {
    auto placeholder = [](std::uint8_t type) { return fx::ppt_record(0, 0x0bc3, le32(0) + std::string(1, static_cast<char>(type)) + std::string(3, '\0')); };
    auto text = [](std::uint32_t type, const std::u16string& chars) { return fx::ppt_record(0, 0x0f9f, le32(type)) + fx::ppt_record(0, 0x0fa0, utf16(chars)); };
    const std::tuple<const char*, std::uint8_t, std::uint32_t, const char*> cases[] = {
        {"title placeholder, other text", 0x0d, 4, "### 核心目标 Goals"},
        {"centre title placeholder, centre body text", 0x0f, 5, "### 核心目标 Goals"},
        {"vertical title placeholder", 0x11, 4, "### 核心目标 Goals"},
        {"subtitle placeholder", 0x10, 4, "核心目标 Goals"},
    };
    for (const auto& [what, type, text_type, shown] : cases) {
        std::string deck = presentation(slide_persist(1), {{1, slide_drawing(shape(text(text_type, u"核心目标 Goals"), placeholder(type)) + shape(text(4, u"正文")))}});
        EXPECT_EQ(fx::converted(deck, Format::ppt), std::string("## 幻灯片 1\n\n") + shown + "\n\n正文") << what;
    }
}

// A damaged byte anywhere in the streams' sectors gives Markdown or an error, never a crash
// (the sanitizer build reads every bound).
TEST(ConverterLegacy, DamagedFilesGiveTextOrAnError) {
    struct Case {
        const char* name;
        Format format;
        std::size_t end;  // past the streams the reader reads
        std::size_t step;
    };
    const Case cases[] = {{"legacy.doc", Format::doc, 12288, 11},     {"legacy.rtf", Format::rtf, 9804, 13},
                          {"structure.doc", Format::doc, 15360, 11}, {"structure.rtf", Format::rtf, 16472, 13},
                          {"slides.ppt.gz", Format::ppt, 16384, 17}, {"sheets.xls", Format::xls, 8192, 7},
                          {"word6-mkfax.doc", Format::doc, 12288, 11}};
    for (const auto& c : cases) {
        std::string file = saved_file(c.name);
        ASSERT_GE(file.size(), c.end) << c.name;
        for (std::size_t at = 0; at < c.end; at += c.step) {
            const char kept = file[at];
            for (char damage : {'\xff', '\x00'}) {
                file[at] = damage;
                (void)pagemill::convert(fx::bytes(file), c.format);
            }
            file[at] = kept;
            (void)pagemill::convert(pagemill::Bytes(fx::bytes(file).first(at)), c.format);
        }
    }
}

// The header lists one allocation-table sector 109 times and the directory's chain leads back to
// itself: the table stops at the file's own sectors, so the directory is read a few times over,
// not thousands of times into "too many entries".
TEST(ConverterLegacy, RepeatedTableSectorsAndALoopingDirectoryStayWithinTheFile) {
    std::string word = fx::word97(u"正文\r");
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) word[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    for (std::size_t i = 0; i < 109; ++i) put32(76 + i * 4, 0);
    put32(512 + 4, 1);  // the directory (sector 1) continues with itself
    EXPECT_EQ(fx::converted(word, Format::doc), "正文");
}

}  // namespace

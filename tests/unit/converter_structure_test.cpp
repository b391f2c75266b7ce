// What a reader needs of a document's structure: notes, nested and numbered lists, links,
// pictures and spanned table cells, on files saved by an office suite (tests/fixtures/converter)
// and on small hand-made ones.
#include <gtest/gtest.h>

#include <string>

#include "converter_fixtures.h"
#include "converter_saved_files.h"

namespace {

namespace fx = converter_fixtures;
using pagemill::Format;

const std::string opening =
    "# 年度总结\n\n"
    "收入增长[^1]，成本下降[^2]。详见[年报全文](https://example.com/report)和[联系我们](mailto:team@example.com)。\n\n"
    "## 计划\n\n"
    "- 市场\n  - 华东\n  - 华南\n- 产品\n"
    "1. 调研\n2. 设计\n   1. 草图\n   2. 评审\n3. 发布\n\n"
    "第二阶段：\n\n";
const std::string table =
    "| 地区 | 季度 | 收入 |\n| --- | --- | --- |\n| 华东 | Q1 | 10 |\n| 华东 | Q2 | 12 |\n\n"
    "完。\n\n"
    "[^1]: 按不变价格计算。\n[^2]: 不含一次性支出。";

// structure.fodt saved in each format. The Word 97 file puts the restarted list's second item
// back into the first list, where the office suite itself numbers it 4; it names no picture.
TEST(ConverterStructure, SavedDocumentsKeepNotesListsLinksPicturesAndTables) {
    const std::string restarted = "1. 复盘\n2. 总结\n\n[图片：蓝色方块标志]\n\n";
    const std::tuple<const char*, Format, std::string> cases[] = {
        {"structure.docx", Format::docx, opening + restarted + table},
        {"structure.odt", Format::odt, opening + restarted + table},
        {"structure.rtf", Format::rtf, opening + restarted + table},
        {"structure.doc", Format::doc, opening + "1. 复盘\n4. 总结\n\n[图片]\n\n" + table},
    };
    for (const auto& [name, format, markdown] : cases) {
        std::string file = fx::saved_file(name);
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(fx::converted(file, format), markdown) << name;
    }
}

// The suite's e-book export writes headings and list items as plain paragraphs and notes as
// links to asides; its links, picture and spanned cell are kept.
TEST(ConverterStructure, SavedEbookKeepsLinksPictureAndSpannedCells) {
    std::string markdown = fx::converted(fx::saved_file("structure.epub"), Format::epub);
    for (const char* part : {"详见[年报全文](https://example.com/report)和[联系我们](mailto:team@example.com)。",
                             "\n\n[图片：OEBPS/images/image0001.png]",
                             "| 地区 | 季度 | 收入 |\n| --- | --- | --- |\n| 华东 | Q1 | 10 |\n| 华东 | Q2 | 12 |"})
        EXPECT_NE(markdown.find(part), std::string::npos) << part << "\n" << markdown;
}

// Headings numbered by the outline numbering show their numbers as the suite's own text export
// does ("1 Introduction", "1.1. Scope"); a text box's paragraphs follow the one it is anchored in.
TEST(ConverterStructure, SavedTextKeepsOutlineNumbersAndTextBoxParagraphs) {
    EXPECT_EQ(fx::converted(fx::saved_file("outline.odt"), Format::odt),
              "# 1 Introduction\n\nQuittung:\n\nKassierer\n\nWilli Wichtig\n\n## 1.1. Scope\n\n## 1.2. Terms\n\n# 2 Design");
}

std::string paragraph(const std::string& properties, const std::string& runs) {
    return "<w:p><w:pPr>" + properties + "</w:pPr>" + runs + "</w:p>";
}
std::string run(const std::string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; }

TEST(ConverterStructure, WordHeadingsListsNotesLinksAndPictures) {
    const fx::Part styles{"word/styles.xml",
                          R"(<w:styles xmlns:w="w"><w:style w:type="paragraph" w:styleId="1"><w:name w:val="heading 1"/></w:style>)"
                          R"(<w:style w:type="paragraph" w:styleId="a5"><w:name w:val="List Paragraph"/><w:pPr><w:numPr><w:numId w:val="2"/></w:numPr></w:pPr></w:style></w:styles>)"};
    const fx::Part numbering{"word/numbering.xml",
                             R"(<w:numbering xmlns:w="w"><w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:numFmt w:val="none"/></w:lvl></w:abstractNum>)"
                             R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="3"/><w:numFmt w:val="decimal"/></w:lvl>)"
                             R"(<w:lvl w:ilvl="1"><w:numFmt w:val="lowerLetter"/></w:lvl></w:abstractNum>)"
                             R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num><w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>)"
                             R"(<w:num w:numId="3"><w:abstractNumId w:val="1"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride></w:num></w:numbering>)"};
    const fx::Part notes{"word/endnotes.xml",
                         R"(<w:endnotes xmlns:w="w"><w:endnote w:type="separator" w:id="0"><w:p><w:r><w:t>-</w:t></w:r></w:p></w:endnote>)"
                         R"(<w:endnote w:id="1"><w:p><w:r><w:t>见附录</w:t></w:r></w:p><w:p><w:r><w:t>第二段</w:t></w:r></w:p></w:endnote></w:endnotes>)"};
    const fx::Part links{"word/_rels/document.xml.rels",
                         R"(<Relationships><Relationship Id="rId9" Target="https://example.com/a b" TargetMode="External"/></Relationships>)"};
    const std::pair<std::string, std::string> cases[] = {
        // A heading by a localized style id and its name, numbered with format "none".
        {paragraph(R"(<w:pStyle w:val="1"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>)", run("总则")), "# 总则"},
        {paragraph(R"(<w:outlineLvl w:val="2"/>)", run("细则")), "### 细则"},
        {paragraph(R"(<w:numPr><w:numId w:val="1"/></w:numPr>)", run("无编号")), "无编号"},
        // Numbers from the level's start, letters' levels counted too, a restart by override.
        {paragraph(R"(<w:pStyle w:val="a5"/>)", run("甲")) + paragraph(R"(<w:pStyle w:val="a5"/><w:numPr><w:ilvl w:val="1"/></w:numPr>)", run("乙")) +
             paragraph(R"(<w:pStyle w:val="a5"/>)", run("丙")) + paragraph(R"(<w:numPr><w:numId w:val="3"/></w:numPr>)", run("丁")),
         "3. 甲\n   1. 乙\n4. 丙\n1. 丁"},
        {paragraph("", run("正文") + R"(<w:r><w:endnoteReference w:id="1"/></w:r>)"), "正文[^1]\n\n[^1]: 见附录 第二段"},
        {paragraph("", R"(<w:hyperlink r:id="rId9">)" + run("外部") + R"(</w:hyperlink><w:hyperlink w:anchor="_Toc1">)" + run("目录") + "</w:hyperlink>"),
         "[外部](https://example.com/a%20b)目录"},
        {paragraph("", R"(<w:r><w:drawing><wp:inline><wp:docPr id="1" name="图片 1" descr="销售 [趋势]"/><a:graphic><a:graphicData><pic:pic><pic:nvPicPr><pic:cNvPr id="0" name="x.png"/></pic:nvPicPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)") +
             paragraph("", R"(<w:r><w:drawing><wp:anchor><wp:docPr id="2" name="图片 2"/><pic:pic/></wp:anchor></w:drawing></w:r>)"),
         "[图片：销售 \\[趋势\\]]\n\n[图片：图片 2]"},
    };
    for (const auto& [body, markdown] : cases)
        EXPECT_EQ(fx::converted(fx::docx(body, {styles, numbering, notes, links}), Format::docx), markdown) << body;
}

TEST(ConverterStructure, OpenDocumentListNumbersAndPictureNames) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<text:list text:style-name="N"><text:list-item text:start-value="7"><text:p>七</text:p></text:list-item>)"
         R"(<text:list-item><text:p>八</text:p><text:p>续</text:p></text:list-item></text:list><text:p>间</text:p>)"
         R"(<text:list text:style-name="N" text:continue-numbering="true"><text:list-item><text:p>九</text:p></text:list-item></text:list>)",
         "7. 七\n8. 八\n\n续\n\n间\n\n9. 九"},
        {R"(<text:p>图<draw:frame draw:name="图像1"><draw:image/><svg:title>标题</svg:title></draw:frame>与<draw:frame draw:name="图像2"><draw:image/></draw:frame></text:p>)",
         "图[图片：标题]与[图片：图像2]"},
        // The paragraphs of a text box follow the paragraph it is anchored in, each on its own.
        {R"(<text:p>框<draw:frame draw:name="文本框"><draw:text-box><text:p>Kassierer</text:p><text:p>Willi <text:a xlink:href="https://example.com/w">Wichtig</text:a></text:p></draw:text-box></draw:frame>后</text:p>)",
         "框后\n\nKassierer\n\nWilli [Wichtig](https://example.com/w)"},
    };
    const std::string styles = R"(<office:document-content xmlns:office="o" xmlns:text="t" xmlns:style="s"><office:automatic-styles>)"
                               R"(<text:list-style style:name="N"><text:list-level-style-number text:level="1" style:num-format="1"/></text:list-style>)"
                               R"(</office:automatic-styles></office:document-content>)";
    for (const auto& [body, markdown] : cases) {
        std::string file = fx::zip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                    {"styles.xml", styles},
                                    {"content.xml", R"(<office:document-content xmlns:office="o" xmlns:text="t" xmlns:draw="d" xmlns:svg="v"><office:body><office:text>)" +
                                                        body + "</office:text></office:body></office:document-content>"}});
        EXPECT_EQ(fx::converted(file, Format::odt), markdown) << body;
    }
}

TEST(ConverterStructure, EbookListsTablesLinksAndPictures) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<ol start="4"><li>四<ul><li>甲</li><li>乙</li></ul></li><li>五</li></ol><ul><li>另</li></ul>)", "4. 四\n   - 甲\n   - 乙\n5. 五\n- 另"},
        // Cells under the header they stand in, whatever rows and columns cells above span; a cell
        // spanning rows shows in each, one spanning columns in its first.
        {R"(<table><tr><th>a</th><th>b</th><th>c</th><th>d</th></tr><tr><td rowspan="2">1</td><td colspan="2">2</td><td rowspan="3">3</td></tr>)"
         R"(<tr><td>4</td><td>5</td></tr><tr><td>6</td></tr></table>)",
         "| a | b | c | d |\n| --- | --- | --- | --- |\n| 1 | 2 |  | 3 |\n| 1 | 4 | 5 | 3 |\n| 6 |  |  | 3 |"},
        {R"(<table><tr><td rowspan="2" colspan="2">甲</td><td>乙</td></tr><tr><td>丙</td></tr></table>)", "| 甲 |  | 乙 |\n| --- | --- | --- |\n| 甲 |  | 丙 |"},
        // Preformatted text keeps its lines and indents, its inner elements and breaks.
        {"<pre>\nint main() {\n    return <b>0</b>;<br/>}\n</pre><p>后</p>", "```\nint main() {\n    return 0;\n}\n```\n\n后"},
        {"<pre>  a ``` b</pre>", "````\n  a ``` b\n````"},
        {R"(<p><a href="https://example.com/x">站点</a>、<a href="c2.xhtml#n1">注</a>、<img src="../images/fig1.png"/><img alt="图示" src="a.png"/></p>)",
         "[站点](https://example.com/x)、注、[图片：fig1.png][图片：图示]"},
    };
    for (const auto& [chapter, markdown] : cases) EXPECT_EQ(fx::converted(fx::epub({chapter}), Format::epub), markdown) << chapter;
}

// A spine item may name a place within its document; the document is read whole.
TEST(ConverterStructure, EbookSpineItemWithFragment) {
    std::string book = fx::zip({{"mimetype", "application/epub+zip"},
                                {"META-INF/container.xml", R"(<container><rootfiles><rootfile full-path="OPS/book.opf"/></rootfiles></container>)"},
                                {"OPS/book.opf", R"(<package><manifest><item id="o8" href="about-manual.xhtml#o8"/><item id="c2" href="text/c2.xhtml"/></manifest>)"
                                                 R"(<spine><itemref idref="o8"/><itemref idref="c2"/></spine></package>)"},
                                {"OPS/about-manual.xhtml", "<html><body><h1 id=\"o8\">关于手册</h1></body></html>"},
                                {"OPS/text/c2.xhtml", "<html><body><p>正文</p></body></html>"}});
    EXPECT_EQ(fx::converted(book, Format::epub), "# 关于手册\n\n正文");
}

// A document the spine lists under several of its places is read once, where it first comes; an
// address with escapes names the file by its decoded name.
TEST(ConverterStructure, EbookDocumentListedSeveralTimesAndEscapedAddresses) {
    std::string book = fx::zip({{"mimetype", "application/epub+zip"},
                                {"META-INF/container.xml", R"(<container><rootfiles><rootfile full-path="OPS/book.opf"/></rootfiles></container>)"},
                                {"OPS/book.opf", R"(<package><manifest><item id="o8" href="about-manual.xhtml#o8"/><item id="o9" href="about-manual.xhtml#o9"/>)"
                                                 R"(<item id="s2" href="Text/Section%200002.xhtml"/><item id="o10" href="./about-manual.xhtml#o10"/>)"
                                                 R"(<item id="pct" href="100%25.xhtml"/><item id="bad" href="50%.xhtml"/></manifest>)"
                                                 R"(<spine><itemref idref="o8"/><itemref idref="o9"/><itemref idref="s2"/><itemref idref="o10"/>)"
                                                 R"(<itemref idref="pct"/><itemref idref="bad"/></spine></package>)"},
                                {"OPS/about-manual.xhtml", R"(<html><body><h1 id="o8">关于手册</h1><p id="o9">第一节</p><p id="o10">第二节</p></body></html>)"},
                                {"OPS/Text/Section 0002.xhtml", "<html><body><p>第二部分</p></body></html>"},
                                {"OPS/100%.xhtml", "<html><body><p>全部</p></body></html>"},
                                {"OPS/50%.xhtml", "<html><body><p>一半</p></body></html>"}});
    EXPECT_EQ(fx::converted(book, Format::epub), "# 关于手册\n\n第一节\n\n第二节\n\n第二部分\n\n全部\n\n一半");
}

TEST(ConverterStructure, RichTextNotesLinksAndMarks) {
    const std::string header =
        R"({\rtf1\ansi{\*\listtable{\list{\listlevel\levelnfc0\levelstartat2}{\listlevel\levelnfc23}\listid7}})"
        R"({\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}})";
    const std::pair<std::string, std::string> cases[] = {
        // A note's paragraph properties do not end or change the paragraph it is in.
        {R"(\pard\intbl 格{\super\chftn}{\footnote\pard\plain\chftn 注一\par 续}\cell\row\pard 后\par})", "| 格[^1] |\n| --- |\n\n后\n\n[^1]: 注一 续"},
        {R"(\pard{\field{\*\fldinst HYPERLINK \\l "_Toc1"}{\fldrslt 目录}}、{\field{\*\fldinst{ HYPERLINK "http://a.cn/" \\o "tip"}}{\fldrslt{链接}}}\par})",
         "目录、[链接](http://a.cn/)"},
        // Numbers from the level's start, or as the mark written beside the item says.
        {R"(\pard\ls1 一\par\pard\ls1\ilvl1 子\par\pard{\listtext 9.\tab}\ls1 九\par\pard\ls1 十\par})", "2. 一\n   - 子\n9. 九\n10. 十"},
    };
    for (const auto& [body, markdown] : cases) EXPECT_EQ(fx::converted(header + body, Format::rtf), markdown) << body;
}

TEST(ConverterStructure, LegacyWordLinksAndPictures) {
    std::string word = fx::word97(u"见\x13 HYPERLINK \"https://example.com/\" \x14网站\x15与\x13 PAGE \x14" u"3\x15页\x01\r");
    EXPECT_EQ(fx::converted(word, Format::doc), "见[网站](https://example.com/)与3页[图片]");
}

}  // namespace

// deck.fodp saved in each presentation format: the slides' titles, nested bullets with a link,
// a table and the speaker notes.
TEST(ConverterStructure, SavedSlidesKeepTitlesNestedBulletsLinksTablesAndNotes) {
    const std::string markdown =
        "## 幻灯片 1\n\n### 季度回顾\n\n"
        "- 收入增长 12%\n  - 华东 20%\n- 详见 [报告](https://example.com/report)\n\n"
        "备注：先讲收入\n\n"
        "## 幻灯片 2\n\n### 数据\n\n"
        "| 地区 | 收入 |\n| --- | --- |\n| 华东 | 120 |";
    const std::pair<const char*, Format> cases[] = {{"deck.pptx", Format::pptx}, {"deck.odp", Format::odp}, {"deck.ppt.gz", Format::ppt}};
    for (const auto& [name, format] : cases) {
        std::string file = fx::saved_file(name);
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(fx::converted(file, format), markdown) << name;
    }
}

// A spreadsheet embedded as an object on a slide: its table where it stands, the cell that spans
// two rows shown in both.
TEST(ConverterStructure, SavedSlideKeepsAnEmbeddedTable) {
    EXPECT_EQ(fx::converted(fx::saved_file("embedded.odp"), Format::odp),
              "## 幻灯片 1\n\n### 通讯录\n\n| 姓名 | 部门 | 电话 |\n| --- | --- | --- |\n| 张三 | 研发 | 010-1 |\n| 王五 | 研发 | 010-2 |");
}

// A body placeholder's paragraphs are bullets as its master makes them unless they say otherwise;
// a text box's only when they carry a mark.
TEST(ConverterStructure, PresentationParagraphMarks) {
    const std::string body = R"(<p:sp><p:nvSpPr><p:nvPr><p:ph idx="1"/></p:nvPr></p:nvSpPr><p:txBody>)";
    const std::string box = R"(<p:sp><p:txBody>)";
    auto paragraph = [](const std::string& properties, const std::string& text) {
        return "<a:p>" + properties + "<a:r><a:t>" + text + "</a:t></a:r></a:p>";
    };
    const std::pair<std::string, std::string> cases[] = {
        {body + paragraph("", "一") + paragraph(R"(<a:pPr lvl="1"/>)", "二") + paragraph("<a:pPr><a:buNone/></a:pPr>", "三"),
         "- 一\n  - 二\n\n三"},
        {box + paragraph("", "甲") + paragraph(R"(<a:pPr><a:buAutoNum type="arabicPeriod"/></a:pPr>)", "乙") +
             paragraph(R"(<a:pPr><a:buAutoNum type="arabicPeriod"/></a:pPr>)", "丙"),
         "甲\n\n1. 乙\n2. 丙"},
    };
    for (const auto& [shape, markdown] : cases)
        EXPECT_EQ(fx::converted(fx::pptx({shape + "</p:txBody></p:sp>"}), Format::pptx), "## 幻灯片 1\n\n" + markdown) << shape;
}

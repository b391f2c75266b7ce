/*
 * Builds small documents in memory, converts them and compares the Markdown with the exact text
 * expected, for zipped Office, OpenDocument and e-book packages and for the older binary Word and
 * PowerPoint files. A fixture function wraps a fragment of XML or plain text in a whole file; that
 * file then goes to format detection, to conversion, or to both. The format is passed to the
 * conversion explicitly, so a wrong detection and a wrong conversion show up as separate failures.
 * A failed conversion also comes back as a string, starting with the error's code and a colon,
 * which lets the same string checks cover it. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "converter_fixtures.h"

namespace {

namespace fx = converter_fixtures;
using pagemill::Format;

TEST(ConverterOffice, WordDocumentHeadingsListsAndTables) {
    // Runs of one paragraph join with nothing between them, so the space in "第一段 继续" is the one
    // that xml:space="preserve" keeps. The first table row becomes the header a Markdown table
    // needs. Escaping for Markdown comes after the XML entities are decoded: a|b turns into a\|b
    // and &lt;b&gt; into \<b>, while the heading's & stays bare.
    std::string doc = fx::docx(
        R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>季度 &amp; 计划</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t xml:space="preserve">第一段 </w:t></w:r><w:r><w:t>继续</w:t></w:r></w:p>)"
        R"(<w:p><w:pPr><w:numPr/></w:pPr><w:r><w:t>要点</w:t></w:r></w:p>)"
        R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>名称</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>a|b</w:t></w:r></w:p></w:tc></w:tr>)"
        R"(<w:tr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>&lt;b&gt;</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)");
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(doc)), Format::docx);
    EXPECT_EQ(fx::converted(doc, Format::docx),
              "# 季度 & 计划\n\n第一段 继续\n\n- 要点\n\n| 名称 | a\\|b |\n| --- | --- |\n| x | \\<b> |");
}

TEST(ConverterOffice, WorkbookSheetsInOrderWithSharedStrings) {
    // Row 1 has cells A1 and C1 but no B1: the column letters must place them, or 数量 would slide
    // into the second column. A cell with t="s" holds an index into the shared strings, and string
    // 1 is split into two runs that read as one word. The sheet without rows still leaves its
    // heading.
    std::string book = fx::xlsx(
        {{"销售", R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c></row>)"
                  R"(<row r="2"><c r="A2"><v>12.5</v></c><c r="C2" t="inlineStr"><is><t>备注</t></is></c></row>)"},
         {"Empty", ""}},
        R"(<si><t>产品</t></si><si><r><t>数</t></r><r><t>量</t></r></si>)");
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(book)), Format::xlsx);
    EXPECT_EQ(fx::converted(book, Format::xlsx), "## 销售\n\n| 产品 |  | 数量 |\n| --- | --- | --- |\n| 12.5 |  | 备注 |\n\n## Empty");
}

TEST(ConverterOffice, PresentationSlidesInListOrder) {
    // The title shape belongs to the first slide passed in, yet it comes out under 幻灯片 2, because
    // slide numbers count places in the presentation's own list. A title placeholder becomes a
    // third-level heading below the slide's heading.
    std::string deck = fx::pptx({
        R"(<p:sp><p:nvSpPr><p:nvPr><p:ph type="title"/></p:nvPr></p:nvSpPr><p:txBody><a:p><a:r><a:t>开场</a:t></a:r></a:p></p:txBody></p:sp>)"
        R"(<p:sp><p:txBody><a:p><a:r><a:t>欢迎</a:t></a:r></a:p></p:txBody></p:sp>)",
        R"(<p:graphicFrame><a:tbl><a:tr><a:tc><a:txBody><a:p><a:r><a:t>k</a:t></a:r></a:p></a:txBody></a:tc></a:tr></a:tbl></p:graphicFrame>)",
    });
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(deck)), Format::pptx);
    // The fixture lists the second slide first.
    EXPECT_EQ(fx::converted(deck, Format::pptx), "## 幻灯片 1\n\n| k |\n| --- |\n\n## 幻灯片 2\n\n### 开场\n\n欢迎");
}

TEST(ConverterOffice, OpenDocumentTextSheetAndSlides) {
    struct Case {
        std::string mimetype;
        std::string body;
        Format format;
        std::string markdown;
    };
    // Repeat counts are what the spreadsheet case turns on. The empty cell repeated twice keeps b
    // in the fourth column, the row with c is written twice, and the 1048000 empty rows at the end
    // leave nothing. In the text case text:s asks for two spaces and one is written. The slide's
    // name 第一页 does not appear, since the heading is made from its number.
    const Case cases[] = {
        {"application/vnd.oasis.opendocument.text",
         R"(<office:text><text:h text:outline-level="2">标题</text:h><text:p>一<text:s text:c="2"/>二<text:span>三</text:span></text:p>)"
         R"(<text:list><text:list-item><text:p>项</text:p></text:list-item></text:list></office:text>)",
         Format::odt, "## 标题\n\n一 二三\n\n- 项"},
        {"application/vnd.oasis.opendocument.spreadsheet",
         R"(<office:spreadsheet><table:table table:name="表1"><table:table-row><table:table-cell><text:p>a</text:p></table:table-cell>)"
         R"(<table:table-cell table:number-columns-repeated="2"/><table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>)"
         R"(<table:table-row table:number-rows-repeated="2"><table:table-cell><text:p>c</text:p></table:table-cell></table:table-row>)"
         R"(<table:table-row table:number-rows-repeated="1048000"><table:table-cell/></table:table-row></table:table></office:spreadsheet>)",
         Format::ods, "## 表1\n\n| a |  |  | b |\n| --- | --- | --- | --- |\n| c |  |  |  |\n| c |  |  |  |"},
        {"application/vnd.oasis.opendocument.presentation",
         R"(<office:presentation><draw:page draw:name="第一页"><draw:frame><draw:text-box><text:p>内容</text:p></draw:text-box></draw:frame></draw:page></office:presentation>)",
         Format::odp, "## 幻灯片 1\n\n内容"},
    };
    for (const auto& c : cases) {
        std::string file = fx::opendocument(c.mimetype, c.body);
        EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(file)), c.format) << c.mimetype;
        EXPECT_EQ(fx::converted(file, c.format), c.markdown);
    }
}

TEST(ConverterOffice, RepeatedEmptySpreadsheetCellsStayFew) {
    // The gap of 16000 empty cells lies between two filled ones, so it cannot be dropped as a
    // trailing gap is.
    std::string sheet = fx::opendocument(
        "application/vnd.oasis.opendocument.spreadsheet",
        R"(<office:spreadsheet><table:table table:name="s"><table:table-row><table:table-cell><text:p>a</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="16000"/><table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>)"
        R"(</table:table></office:spreadsheet>)");
    std::string markdown = fx::converted(sheet, Format::ods);
    // Writing out the gap would take at least two bytes a cell, over 32000 in the one row, far
    // past this bound.
    EXPECT_LT(markdown.size(), 1000u) << markdown.substr(0, 200);
    // The size alone would also pass if the row were cut at the gap, so the cell after it has to
    // be there too.
    EXPECT_TRUE(markdown.find(" b |") != std::string::npos) << markdown.substr(0, 200);
}

TEST(ConverterOffice, EbookChaptersFollowTheSpine) {
    // The script element's content must not reach the text, and bold loses its markup but keeps
    // its word.
    std::string book = fx::epub({"<h1>第一章</h1><p>正文 <b>加粗</b></p><script>alert(1)</script>", "<ul><li>条目</li></ul>"});
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(book)), Format::epub);
    EXPECT_EQ(fx::converted(book, Format::epub), "# 第一章\n\n正文 加粗\n\n- 条目");
}

TEST(ConverterOffice, LegacyWordAndPowerPointText) {
    // A carriage return ends a paragraph. In a field, \x13 opens the instruction, \x14 ends it and
    // starts the shown result, and \x15 closes the field: the HYPERLINK part is dropped and 链接
    // joins the text before it.
    std::string word = fx::word97(u"第一段\r第二段\x13 HYPERLINK x \x14链接\x15\r");
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(word)), Format::doc);
    EXPECT_EQ(fx::converted(word, Format::doc), "第一段\n\n第二段链接");
    // Ten characters are exactly "encrypted" and its colon, so the message after them is free to
    // change.
    EXPECT_EQ(fx::converted(fx::word97(u"x", true), Format::doc).substr(0, 10), "encrypted:");

    // Each string is one slide. Its first line stays a plain paragraph here, unlike the title
    // placeholder of a newer presentation.
    std::string deck = fx::powerpoint97({u"标题\r要点", u"结束"});
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(deck)), Format::ppt);
    EXPECT_EQ(fx::converted(deck, Format::ppt), "## 幻灯片 1\n\n标题\n\n要点\n\n## 幻灯片 2\n\n结束");
}

TEST(ConverterOffice, BrokenOrHostilePackagesFailWithTheirCode) {
    // None of the 5000 paragraphs is closed, so the depth limit has to stop the reader before the
    // missing end tags count as malformed.
    std::string deep, spanning_word, spanning_html;
    for (int i = 0; i < 5000; ++i) deep += "<w:p>";
    // Cells that span more columns than the document's cells may fill.
    for (int i = 0; i < 2100; ++i) {
        // One row then asks for 2100 × 1000 = 2,100,000 columns from a file that is itself small.
        spanning_word += R"(<w:tc><w:tcPr><w:gridSpan w:val="1000"/></w:tcPr></w:tc>)";
        // These cells span rows as well; the empty second row in the e-book case gives them a row
        // to reach into.
        spanning_html += R"(<td colspan="1000" rowspan="1000"></td>)";
    }
    struct Case {
        const char* what;
        std::string file;
        Format format;
        const char* code;
    };
    // Several cases fix which error wins. The encrypted OpenDocument text has a content.xml that
    // is not XML, yet must report encryption, not a malformed file. The encrypted Office package
    // is a compound file and not a zip, though it is converted as docx. The two workbooks name a
    // sheet through rId1 with nothing to lead there, so they lack a part.
    const Case cases[] = {
        {"no document part", fx::zip({{"word/other.xml", "<x/>"}}), Format::docx, "missingPart"},
        {"sheet part missing", fx::zip({{"xl/workbook.xml", R"(<workbook><sheets><sheet name="a" r:id="rId1"/></sheets></workbook>)"}}),
         Format::xlsx, "missingPart"},
        {"not a zip", "PK\x03\x04 nothing else", Format::docx, "malformed"},
        {"deep nesting", fx::docx(deep), Format::docx, "resourceLimit"},
        {"zip bomb", fx::docx("<w:p><w:r><w:t>" + std::string(80u << 20, 'a') + "</w:t></w:r></w:p>"), Format::docx, "resourceLimit"},
        {"spanned cells past the bound", fx::docx("<w:tbl><w:tr>" + spanning_word + "</w:tr></w:tbl>"), Format::docx, "resourceLimit"},
        {"spanned e-book cells past the bound", fx::epub({"<table><tr>" + spanning_html + "</tr><tr></tr></table>"}), Format::epub, "resourceLimit"},
        {"encrypted opendocument",
         fx::zip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                  {"META-INF/manifest.xml", "<manifest><file-entry><encryption-data/></file-entry></manifest>"},
                  {"content.xml", "\x01\x02"}}),
         Format::odt, "encrypted"},
        {"encrypted office package", fx::compound_file({{"EncryptionInfo", "x"}, {"EncryptedPackage", "y"}}), Format::docx, "encrypted"},
        {"binary workbook sheet part missing",
         fx::zip({{"xl/workbook.bin", fx::xlsb_record(156, std::string(8, '\0') + fx::xlsb_string(u"rId1") + fx::xlsb_string(u"a"))}}),
         Format::xlsb, "missingPart"},
        {"legacy workbook without records", fx::compound_file({{"Workbook", "x"}}), Format::xls, "malformed"},
        {"legacy workbook that is not a compound file", "not read", Format::xls, "malformed"},
    };
    for (const auto& c : cases) {
        std::string result = fx::converted(c.file, c.format);
        // The colon makes the whole code match and not just its beginning. The printed result is
        // cut because the 80 MiB case would otherwise flood the log if it converted.
        EXPECT_TRUE(result.starts_with(std::string(c.code) + ":")) << c.what << ": " << result.substr(0, 200);
    }
}

}  // namespace

// Word and PowerPoint read paragraphs, breaks and table cells with one reader.
TEST(ConverterOffice, BreaksTabsAndCellParagraphsInWordAndSlides) {
    // The second cell holds an empty paragraph and its column has no text in any row, so the
    // expected table has a single column.
    std::string doc = fx::docx(
        R"(<w:p><w:r><w:t>甲</w:t><w:br/><w:t>乙</w:t><w:tab/><w:t>丙</w:t></w:r></w:p>)"
        R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>一</w:t></w:r></w:p><w:p><w:r><w:t xml:space="preserve">  </w:t></w:r></w:p><w:p><w:r><w:t>二</w:t></w:r></w:p></w:tc>)"
        R"(<w:tc><w:p/></w:tc></w:tr></w:tbl>)");
    // A slide's break stands between two runs, while Word's stands inside one; both have to give
    // the same single space.
    std::string deck = fx::pptx({
        R"(<p:sp><p:txBody><a:p><a:r><a:t>甲</a:t></a:r><a:br/><a:r><a:t>乙</a:t></a:r></a:p></p:txBody></p:sp>)"
        R"(<p:graphicFrame><a:tbl><a:tr><a:tc><a:txBody><a:p><a:r><a:t>一</a:t></a:r></a:p><a:p><a:r><a:t> </a:t></a:r></a:p>)"
        R"(<a:p><a:r><a:t>二</a:t></a:r></a:p></a:txBody></a:tc><a:tc><a:txBody><a:p/></a:txBody></a:tc></a:tr></a:tbl></p:graphicFrame>)",
    });
    // A break or a tab inside a paragraph is a space; a cell's paragraphs join, blank ones dropped.
    EXPECT_EQ(fx::converted(doc, Format::docx), "甲 乙 丙\n\n| 一 二 |\n| --- |");
    EXPECT_EQ(fx::converted(deck, Format::pptx), "## 幻灯片 1\n\n甲 乙\n\n| 一 二 |\n| --- |");
}

// A cell merged over rows shows its text in each row it covers; one spanning columns stays in its
// first, and the cells after it under their own columns. Word writes a cell that continues the one
// above; slides write a cell for every covered place.
TEST(ConverterOffice, MergedCellsInWordAndSlides) {
    auto word_cell = [](const std::string& properties, const std::string& text) {
        return "<w:tc><w:tcPr>" + properties + "</w:tcPr><w:p>" + (text.empty() ? "" : "<w:r><w:t>" + text + "</w:t></w:r>") + "</w:p></w:tc>";
    };
    // The header's three cells span 1 + 2 + 1 columns, which matches the four cells of the rows
    // below. The restart cell 研发 and the continuing cell under it both sit in the second column,
    // so the text is repeated there.
    std::string doc = fx::docx(
        "<w:tbl><w:tr>" + word_cell("", "姓名") + word_cell(R"(<w:gridSpan w:val="2"/>)", "部门与电话") + word_cell("", "备注") + "</w:tr>" +
        "<w:tr>" + word_cell("", "张三") + word_cell(R"(<w:vMerge w:val="restart"/>)", "研发") + word_cell("", "010-1") + word_cell("", "甲") + "</w:tr>" +
        "<w:tr>" + word_cell("", "王五") + word_cell("<w:vMerge/>", "") + word_cell("", "010-2") + word_cell("", "乙") + "</w:tr></w:tbl>");
    EXPECT_EQ(fx::converted(doc, Format::docx),
              "| 姓名 | 部门与电话 |  | 备注 |\n| --- | --- | --- | --- |\n| 张三 | 研发 | 010-1 | 甲 |\n| 王五 | 研发 | 010-2 | 乙 |");

    auto slide_cell = [](const std::string& attributes, const std::string& text) {
        return "<a:tc" + attributes + "><a:txBody><a:p>" + (text.empty() ? "" : "<a:r><a:t>" + text + "</a:t></a:r>") + "</a:p></a:txBody></a:tc>";
    };
    // Row 1 gives a 2 by 2 cell, a placeholder for its second column, then 一. Counting both the
    // span and the placeholder would push 一 into the fourth column. Attributes start with a space
    // because they are pasted right after the tag's name.
    std::string deck = fx::pptx({"<p:graphicFrame><a:tbl><a:tr>" + slide_cell(R"( gridSpan="2" rowSpan="2")", "合并") + slide_cell(R"( hMerge="1")", "") +
                                 slide_cell("", "一") + "</a:tr><a:tr>" + slide_cell(R"( vMerge="1")", "") + slide_cell(R"( hMerge="1" vMerge="1")", "") +
                                 slide_cell("", "二") + "</a:tr></a:tbl></p:graphicFrame>"});
    // The text is repeated down the first column only; the second column stays blank in both rows.
    EXPECT_EQ(fx::converted(deck, Format::pptx), "## 幻灯片 1\n\n| 合并 |  | 一 |\n| --- | --- | --- |\n| 合并 |  | 二 |");
}

// Workbooks in their three Excel forms and the number formats they share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include <iconv.h>

#include "converter_tables.h"
#include "converter_fixtures.h"
#include "text/code_page.h"
#include "sheets/number_decimal.h"
#include "sheets/number_format.h"

namespace {

namespace fx = converter_fixtures;
using pagemill::Format;

std::string saved_file(const std::string& name) {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/converter/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A workbook converted with the tables the build writes, the double-byte code pages' among them.
std::string converted_with_tables(const std::string& file) {
    static pagemill::OutsideTables tables = built_tables();
    auto result = pagemill::convert(fx::bytes(file), Format::xls, tables);
    return result ? result.value() : std::string(pagemill::code_name(result.error().code)) + ": " + result.error().message;
}

// sheets.fods as the OpenDocument reader reads it after the office suite saved it as .ods.
const std::string workbook_markdown =
    "## 格式\n\n"
    "| 项目 | 值 |\n| --- | --- |\n"
    "| 日期 | 2024-01-05 |\n| 时间 | 10:13 |\n| 日期时间 | 2024-01-05 10:13:30 |\n| 中文日期 | 2024年12月25日 |\n"
    "| 百分比 | 13.0% |\n| 价格 | ¥99.50 |\n| 退款 | -¥1,234.50 |\n| 人口 | 1,234,567 |\n| 圆周率 | 3.142 |\n"
    "| 距离 | 1.23E+05 |\n| 时长 | 36:30 |\n| 常规 | 0.125 |\n| 编号 | 00123 |\n| 已付 | TRUE |\n\n"
    "## 名单\n\n"
    "| 姓名 | 部门 | 工号 |\n| --- | --- | --- |\n| 张三 | 研发 | 1001 |\n| 李四 |  | 1002 |\n| Ann \\| Lee | 研发 | 1003 |\n\n"
    "## 数字\n\n"
    "| 1 | 2 | 3 | 4.5 |\n| --- | --- | --- | --- |\n| 10.5 | 22.2% | TRUE | #DIV/0! |";

TEST(ConverterSheets, SavedWorkbooksShowTheirCellsAsTheSheetDoes) {
    const std::pair<const char*, Format> cases[] = {{"sheets.xlsx", Format::xlsx}, {"sheets.xls", Format::xls}};
    for (const auto& [name, format] : cases) {
        std::string file = saved_file(name);
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(file)), format) << name;
        EXPECT_EQ(fx::converted(file, format), workbook_markdown) << name;
    }
}

// Excel 95 workbooks (BIFF7, a "Book" stream) that the spreadsheet program of Debian's gnumeric
// saved from the CSV files beside them, in code pages 936, 932, 949, 950 and 1251: text, numbers,
// dates, booleans and formulas with their results, among them a text.
TEST(ConverterSheets, SavedExcel95WorkbooksReadInTheirCodePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"excel95-gbk.xls",
         "## excel95-gbk.csv\n\n| 名称 | 数量 | 日期 |\n| --- | --- | --- |\n| 苹果 | 12 | 2024-03-05 |\n| 香蕉 | -3.5 | 2024-12-31 |\n"
         "| 合计 | 8.5 | 苹果香蕉 |"},
        {"excel95-shift-jis.xls",
         "## excel95-shift-jis.csv\n\n| 名前 | 数量 | 日付 |\n| --- | --- | --- |\n| りんご | 12 | 2024-03-05 |\n| ﾊﾞﾅﾅ | -3.5 | 2024-12-31 |\n"
         "| 合計 | 8.5 | りんごﾊﾞﾅﾅ |"},
        {"excel95-uhc.xls", "## excel95-uhc.csv\n\n| 이름 | 수량 |\n| --- | --- |\n| 사과 | 12 |\n| 똠방각하 | 3 |"},
        {"excel95-big5.xls", "## excel95-big5.csv\n\n| 名稱 | 數量 |\n| --- | --- |\n| 蘋果 | 12 |\n| 香蕉 | 3 |"},
        {"excel95-cyrillic.xls",
         "## excel95-cyrillic.csv\n\n| Город | Число | Есть |\n| --- | --- | --- |\n| Москва | 1 | TRUE |\n| Киев | 2 | FALSE |"},
    };
    for (const auto& [name, markdown] : cases) {
        std::string file = saved_file(name);
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(file)), Format::xls) << name;
        EXPECT_EQ(converted_with_tables(file), markdown) << name;
    }
}

// A double-byte page's table the host lacks is asked for; until it comes, the ASCII alone is read.
TEST(ConverterSheets, ADoubleBytePageTheHostLacksIsWanted) {
    pagemill::OutsideTables none;
    auto result = pagemill::convert(fx::bytes(saved_file("excel95-shift-jis.xls")), Format::xls, none);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_NE(result.value().find("| 2024-03-05 |"), std::string::npos) << result.value();
    EXPECT_EQ(result.value().find("\xef\xbf\xbd"), std::string::npos) << result.value();
    EXPECT_EQ(none.wanted, (std::set<std::string, std::less<>>{"cp932"}));
}

// The same workbook as a binary package, written record by record with the codes and values the
// office suite saves in the other two forms.
TEST(ConverterSheets, BinaryWorkbookShowsItsCellsAsTheSheetDoes) {
    using fx::xlsb_cell;
    auto real = [](double value) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &value, 8);
        return bytes;
    };
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto rk = [&](std::int32_t v) { return u32(static_cast<std::uint32_t>(v) << 2 | 2); };
    const std::pair<std::string, std::string> values[] = {
        {u32(1), rk(45296)},    {u32(2), real(0.425694444444445)}, {u32(3), real(45296.4260416667)}, {u32(4), rk(45651)},
        {u32(5), real(0.13)},   {u32(6), real(99.5)},              {u32(6), real(-1234.5)},          {u32(7), rk(1234567)},
        {u32(8), real(3.14159)}, {u32(9), rk(123456)},             {u32(10), real(1.52083333333333)}, {u32(0), real(0.125)},
    };
    std::string formats_sheet = fx::xlsb_row(0) + xlsb_cell(7, 0, 0, u32(0)) + xlsb_cell(7, 1, 0, u32(1));
    for (std::uint32_t i = 0; i < std::size(values); ++i) {
        bool number_type_is_rk = values[i].second.size() == 4;
        formats_sheet += fx::xlsb_row(i + 1) + xlsb_cell(7, 0, 0, u32(i + 2)) +
                         xlsb_cell(number_type_is_rk ? 2 : 5, 1, static_cast<std::uint8_t>(values[i].first[0]), values[i].second);
    }
    formats_sheet += fx::xlsb_row(13) + xlsb_cell(7, 0, 0, u32(14)) + xlsb_cell(6, 1, 0, fx::xlsb_string(u"00123"));
    formats_sheet += fx::xlsb_row(14) + xlsb_cell(7, 0, 0, u32(15)) + xlsb_cell(4, 1, 0, std::string(1, '\1'));
    std::string names_sheet = fx::xlsb_row(0) + xlsb_cell(7, 0, 0, u32(16)) + xlsb_cell(7, 1, 0, u32(17)) + xlsb_cell(7, 2, 0, u32(18)) +
                              fx::xlsb_row(1) + xlsb_cell(7, 0, 0, u32(19)) + xlsb_cell(7, 1, 0, u32(20)) + xlsb_cell(2, 2, 0, rk(1001)) +
                              fx::xlsb_row(2) + xlsb_cell(7, 0, 0, u32(21)) + xlsb_cell(2, 2, 0, rk(1002)) +
                              fx::xlsb_row(3) + xlsb_cell(7, 0, 0, u32(22)) + xlsb_cell(7, 1, 0, u32(20)) + xlsb_cell(2, 2, 0, rk(1003));
    std::string numbers_sheet = fx::xlsb_row(0) + xlsb_cell(2, 0, 0, rk(1)) + xlsb_cell(2, 1, 0, rk(2)) + xlsb_cell(2, 2, 0, rk(3)) +
                                xlsb_cell(5, 3, 0, real(4.5)) + fx::xlsb_row(1) + xlsb_cell(9, 0, 0, real(10.5) + std::string(6, '\0')) +
                                xlsb_cell(9, 1, 5, real(1 / 4.5) + std::string(6, '\0')) + xlsb_cell(10, 2, 0, std::string(3, '\1')) +
                                xlsb_cell(11, 3, 0, std::string(1, '\x07') + std::string(6, '\0'));
    fx::BinaryWorkbook book;
    book.sheets = {{u"格式", formats_sheet}, {u"名单", names_sheet}, {u"数字", numbers_sheet}};
    book.shared_strings = {u"项目", u"值",   u"日期", u"时间", u"日期时间", u"中文日期", u"百分比", u"价格", u"退款", u"人口", u"圆周率",
                           u"距离", u"时长", u"常规", u"编号", u"已付",     u"姓名",     u"部门",   u"工号", u"张三", u"研发", u"李四",
                           u"Ann | Lee"};
    book.formats = {{165, u"yyyy\\-mm\\-dd"}, {166, u"hh:mm"},   {167, u"yyyy\\-mm\\-dd\\ hh:mm:ss"}, {168, u"yyyy\\年m\\月d\\日"},
                    {169, u"0.0%"},           {170, u"[$¥-804]#,##0.00;\\-[$¥-804]#,##0.00"},     {171, u"#,##0"},
                    {172, u"0.000"},          {173, u"0.00E+00"}, {174, u"[hh]:mm"}};
    book.styles = {0, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174};
    std::string file = fx::xlsb(book);
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(file)), Format::xlsb);
    EXPECT_EQ(fx::converted(file, Format::xlsb), workbook_markdown);
}

TEST(ConverterSheets, NumberFormatsShowValuesAsSpreadsheetsDo) {
    struct Case {
        const char* code;
        double value;
        const char* shown;
        bool date1904 = false;
    };
    const Case cases[] = {
        // Dates and times in both date systems, rounding to the shown second.
        {"yyyy-mm-dd", 45296, "2024-01-05"},
        {"yyyy-mm-dd", 43834, "2024-01-05", true},
        {"m/d/yy h:mm AM/PM", 45296.75, "1/5/24 6:00 PM"},
        {"dddd, mmmm d", 45296, "Friday, January 5"},
        {"ddd d-mmm-yyyy", 45296, "Fri 5-Jan-2024"},
        {"[$-804]aaaa mmmm", 45296, "星期五 一月"},
        {"yyyy\"年\"m\"月\"d\"日\" aaa", 45296, "2024年1月5日 五"},
        {"上午/下午h\"时\"mm\"分\"", 0.75, "下午6时00分"},
        {"h:mm:ss", 0.425694444444445, "10:13:00"},
        {"h:mm", 0.999999, "0:00"},
        {"mm:ss.00", 0.0000123, "00:01.06"},
        {"[h]:mm:ss", 2.5, "60:00:00"},
        {"[mm]:ss", 0.05, "72:00"},
        {"yyyy-mm-dd", 60, "1900-02-29"},
        {"yyyy-mm-dd", 1, "1900-01-01"},
        {"[$-F800]dddd, mmmm dd, yyyy", 45296, "2024-01-05"},
        {"yyyy-mm-dd", -1, "-1"},
        // Numbers: decimals, thousands, scaling, percentages, exponents, currency and literals.
        {"0.00", 2.675, "2.68"},
        {"0.00", -0.001, "0.00"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", -999.5, "-1,000"},
        {"#,##0,\"K\"", 1234567, "1,235K"},
        {"0.0%", 0.13, "13.0%"},
        {"0%", 1, "100%"},
        {"#.##", 0.5, ".5"},
        {"0.###", 3.1, "3.1"},
        {"000-0000", 1234567, "123-4567"},
        {"0.00E+00", 123456, "1.23E+05"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.0E+0", 99999, "1.0E+5"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"[$¥-804]#,##0.00;\\-[$¥-804]#,##0.00", -1234.5, "-¥1,234.50"},
        {"\"¥\"#,##0.00_);[Red]\\(\"¥\"#,##0.00\\)", -5, "(¥5.00)"},
        {"#,##0.00 [$€-407]", 99.5, "99.50 €"},
        {"_ \"¥\"* #,##0.00_ ;_ \"¥\"* \\-#,##0.00_ ;_ \"¥\"* \"-\"??_ ;_ @_ ", 0, "¥ -"},
        {"0;-0;\"零\"", 0, "零"},
        {"[>=100]\"大\"0;[<0]\"负\"0;0", 150, "大150"},
        {"[>=100]\"大\"0;[<0]\"负\"0;0", -3, "负3"},
        {"[>=100]\"大\"0;[<0]\"负\"0;0", 7, "7"},
        {"\"共\"General\"件\"", 12, "共12件"},
        {"General", 0.30000000000000004, "0.3"},
        {"General", 1e20, "1E+20"},
        {"General", 1.0 / 3, "0.333333333333333"},
        {"General", 0.00001, "1E-05"},
        {"General", -12345678901234567.0, "-1.23456789012346E+16"},
        {"General", 123456789012, "123456789012"},
        {"General", 0.0001, "0.0001"},
        {"@", 5, "5"},
        {"# ?/?", 1.5, "1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(pagemill::NumberFormat(c.code).number(c.value, c.date1904), c.shown) << c.code << " " << c.value;
}

TEST(ConverterSheets, TextSectionsWrapTextCells) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.00;-0.00;0;\"编号 \"@", "编号 A1"},
        {"@\" 元\"", "A1 元"},
        {"0.00", "A1"},
    };
    for (const auto& [code, shown] : cases) EXPECT_EQ(pagemill::NumberFormat(code).text("A1"), shown) << code;
}

// A format's percent signs and trailing commas scale the value by exact powers of ten: the same
// as multiplying by 100 to the signs' count and dividing by 1000 to the commas', at every count
// whose power a double holds exactly.
TEST(ConverterSheets, PercentAndThousandsScaleAsPowersDo) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1e6, 1e6);
    for (int round = 0; round < 2000; ++round) {
        double value = mantissa(random) * std::pow(10.0, static_cast<int>(random() % 40) - 20);
        for (int percent = 0; percent <= 11; ++percent)
            ASSERT_EQ(pagemill::scaled(value, 2 * percent), value * std::pow(100.0, percent)) << value << " " << percent;
        for (int thousands = 0; thousands <= 7; ++thousands)
            ASSERT_EQ(pagemill::scaled(value, -3 * thousands), value / std::pow(1000.0, thousands)) << value << " " << thousands;
    }
}

TEST(ConverterSheets, BuiltInFormatsAsAChineseReaderSeesThem) {
    const std::tuple<unsigned, double, const char*> cases[] = {
        {0, 45296, "45296"}, {3, 1234.5, "1,235"},   {7, -1234.5, "¥-1,234.50"}, {10, 0.1234, "12.34%"},
        {14, 45296, "2024-01-05"}, {20, 0.425694444444445, "10:13"}, {22, 45296.5, "2024-01-05 12:00"},
        {31, 45296, "2024年1月5日"}, {32, 0.425694444444445, "10时13分"}, {49, 7, "7"},
    };
    for (const auto& [id, value, shown] : cases)
        EXPECT_EQ(pagemill::NumberFormat(pagemill::builtin_number_format(id)).number(value, false), shown) << id;
}

}  // namespace

namespace {

std::string le16(std::uint32_t v) { return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xffff) + le16(v >> 16); }
std::string biff(std::uint16_t type, const std::string& body) { return le16(type) + le16(static_cast<std::uint32_t>(body.size())) + body; }
std::string bof(std::uint16_t kind, std::uint16_t version = 0x0600) { return biff(0x0809, le16(version) + le16(kind) + std::string(12, '\0')); }
std::string eof() { return biff(0x000a, ""); }
std::string place(std::uint16_t row, std::uint16_t column, std::uint16_t style = 0) { return le16(row) + le16(column) + le16(style); }

// A Workbook stream (an Excel 95 "Book" stream when `excel95`): the globals (before the sheet
// list), one sheet entry, and the sheet's records.
std::string legacy_workbook(const std::string& globals, const std::string& sheet_records, const std::string& sheet_name = "Sheet1",
                            bool excel95 = false) {
    std::uint16_t version = excel95 ? 0x0500 : 0x0600;
    std::string head = bof(0x0005, version) + globals;
    // A visible worksheet, its name's count and, from Excel 97 on, the name's flags.
    std::string entry_tail = std::string(2, '\0') + std::string(1, static_cast<char>(sheet_name.size())) + (excel95 ? "" : std::string(1, '\0')) + sheet_name;
    std::size_t sheet_at = head.size() + 4 + 4 + entry_tail.size() + 4;
    std::string stream = head + biff(0x0085, le32(static_cast<std::uint32_t>(sheet_at)) + entry_tail) + eof();
    return fx::compound_file({{excel95 ? "Book" : "Workbook", stream + bof(0x0010, version) + sheet_records + eof()}});
}

}  // namespace

// Records the office suite's files above do not hold: strings split over CONTINUE records, texts of
// formulas, numbers in runs, the 1904 date system; and the workbooks that are not read.
TEST(ConverterSheets, LegacyWorkbookRecords) {
    auto real = [](double value) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &value, 8);
        return bytes;
    };
    // "甲乙丙" split after its first character; the continuation switches to one byte a character.
    std::string wide_start = le16(3) + std::string(1, '\1') + "\x32\x75";
    std::string strings = biff(0x00fc, le32(2) + le32(2) + wide_start) + biff(0x003c, std::string(1, '\0') + "bc") +
                          biff(0x003c, le16(2) + std::string(1, '\1') + "\x2d\x4e\x87\x65");
    std::string formats = biff(0x041e, le16(164) + le16(10) + std::string(1, '\0') + "yyyy-mm-dd") + biff(0x00e0, le16(0) + le16(0) + std::string(16, '\0')) +
                          biff(0x00e0, le16(0) + le16(164) + std::string(16, '\0'));
    std::string cells = biff(0x00fd, place(0, 0) + le32(0)) + biff(0x00fd, place(0, 1) + le32(1)) +
                        biff(0x00bd, le16(1) + le16(0) + le16(1) + le32((0u << 2) | 2) + le16(0) + le32((7u << 2) | 2) + le16(1)) +
                        biff(0x0006, place(2, 0) + std::string(1, '\0') + std::string(5, '\0') + "\xff\xff" + std::string(6, '\0')) +
                        biff(0x0207, le16(2) + std::string(1, '\0') + "ok") + biff(0x0203, place(2, 1) + real(2.5));
    std::string book = legacy_workbook(biff(0x0022, le16(1)) + formats + strings, cells);
    EXPECT_EQ(pagemill::detect_from_bytes(fx::bytes(book)), Format::xls);
    EXPECT_EQ(fx::converted(book, Format::xls), "## Sheet1\n\n| 甲bc | 中文 |\n| --- | --- |\n| 1904-01-01 | 7 |\n| ok | 2.5 |");

    struct Case {
        const char* what;
        std::string file;
        const char* result;
    };
    const Case cases[] = {
        {"encrypted", legacy_workbook(biff(0x002f, std::string(6, '\0')), ""), "encrypted: xls: encrypted"},
        {"Excel 4.0 records", fx::compound_file({{"Workbook", bof(0x0005, 0x0400)}}), "unsupported: xls: Excel 4.0 or older workbook"},
        {"no workbook stream", fx::compound_file({{"Sheet", bof(0x0005)}}), "missingPart: xls: no workbook stream"},
        {"sheet beyond the stream", fx::compound_file({{"Workbook", bof(0x0005) + biff(0x0085, le32(1u << 20) + std::string(4, '\0')) + eof()}}),
         "malformed: xls: sheet without a header"},
    };
    for (const auto& c : cases) EXPECT_EQ(fx::converted(c.file, Format::xls), c.result) << c.what;
}

// A formula's text result is the STRING record after it (past a shared formula), whether its own
// result field marks a text or, as some writers leave it, holds the number 0.
TEST(ConverterSheets, FormulaTextResultsInTheStringRecordAfterThem) {
    const std::string marked = std::string(6, '\0') + "\xff\xff", zero(8, '\0');
    const std::string text = biff(0x0207, le16(5) + std::string(1, '\1') + std::string("\x71\x51\x33\x00\x14\x7b\xa2\x8b\x55\x53", 10));
    const std::string shared = biff(0x04bc, std::string(10, '\0'));
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"marked as text", marked, text}, {"left as zero", zero, text}, {"after a shared formula", zero, shared + text},
        {"a number without a STRING record", zero, ""},
    };
    for (const auto& [what, result, after] : cases) {
        std::string cells = biff(0x0006, place(0, 0) + result + std::string(6, '\0')) + after;
        EXPECT_EQ(fx::converted(legacy_workbook("", cells), Format::xls), std::string("## Sheet1\n\n| ") + (after.empty() ? "0" : "共3笔订单") + " |\n| --- |")
            << what;
    }
}

// Excel 5.0/95 records: strings of bytes in the workbook's code page (a byte count for sheet names
// and format codes, two for cells and formula texts), rich text, and no shared strings.
TEST(ConverterSheets, Excel95WorkbookRecords) {
    auto counted = [](const std::string& bytes) { return le16(static_cast<std::uint32_t>(bytes.size())) + bytes; };
    std::string formats = biff(0x041e, le16(164) + std::string(1, '\x0a') + "yyyy-mm-dd") + biff(0x00e0, le16(0) + le16(0) + std::string(12, '\0')) +
                          biff(0x00e0, le16(0) + le16(164) + std::string(12, '\0'));
    // "销售" as the sheet's name; "中文" and "啊" with one run of rich text; 31 January 1900; a
    // formula's text result "合计"; a boolean.
    std::string cells = biff(0x0204, place(0, 0) + counted("\xd6\xd0\xce\xc4")) +
                        biff(0x00d6, place(0, 1) + counted("\xb0\xa1") + std::string(1, '\1') + std::string(2, '\0')) +
                        biff(0x027e, place(1, 0, 1) + le32((31u << 2) | 2)) +
                        biff(0x0006, place(1, 1) + std::string(6, '\0') + "\xff\xff" + std::string(6, '\0')) + biff(0x0207, counted("\xba\xcf\xbc\xc6")) +
                        biff(0x0205, place(2, 0) + std::string("\x01\x00", 2));
    EXPECT_EQ(converted_with_tables(legacy_workbook(biff(0x0042, le16(936)) + formats, cells, "\xcf\xfa\xca\xdb", true)),
              "## 销售\n\n| 中文 | 啊 |\n| --- | --- |\n| 1900-01-31 | 合计 |\n| TRUE |  |");

    // One cell's bytes in each code page; 1252 without a CODEPAGE record.
    struct Case {
        std::string code_page_record;
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {biff(0x0042, le16(936)), "\x81\x40\xfe\x4f \x80", "丂\ufa29 €"},  // GBK's ideographs past GB2312, and the euro
        {biff(0x0042, le16(936)), "\x81 z\xa2\xa0!", "\ufffd z\ufffd!"},       // a lead byte alone, an undefined pair
        {biff(0x0042, le16(932)), "\x93\xfa\x96\x7b\xb1\x5c", "日本ｱ\\"},    // Shift-JIS: pairs, a katakana byte, ASCII's backslash
        {biff(0x0042, le16(949)), "\xc7\xd1\x8c\x63", "한똠"},               // UHC: KS X 1001 and the added syllables
        {biff(0x0042, le16(950)), "\xa4\xa4\xa4\xe5\xa1\x40", "中文\u3000"},
        {biff(0x0042, le16(1251)), "\xcf\xf0\xe8\xe2\xe5\xf2", "Привет"},
        {biff(0x0042, le16(1253)), "\xe1\xe2\xe3", "αβγ"},
        {biff(0x0042, le16(32768)), "\x8e", "é"},  // the Macintosh's Roman page
        {"", "caf\xe9 \x80", "café €"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(converted_with_tables(legacy_workbook(c.code_page_record, biff(0x0204, place(0, 0) + counted(c.bytes)), "S", true)),
                  std::string("## S\n\n| ") + c.text + " |\n| --- |")
            << c.text;
}

// A sheet's name and its cells' texts may hold control characters; the Markdown does not.
TEST(ConverterSheets, ControlCharactersInSheetNamesAndCells) {
    auto counted = [](const std::string& bytes) { return le16(static_cast<std::uint32_t>(bytes.size())) + bytes; };
    std::string cells = biff(0x0204, place(0, 0) + counted(std::string("a\0b\x01", 4))) + biff(0x0204, place(0, 1) + counted("\x1f"));
    EXPECT_EQ(fx::converted(legacy_workbook("", cells, std::string("S\x02\0", 3), true), Format::xls), "## S\n\n| ab |\n| --- |");
}

// The codes of `page` (its bytes from 0x80 and, with `pairs`, its two-byte codes) that read
// otherwise than the C library's converter `name` reads them, where that gives a letter (not a
// private-use character or a C1 control); the first few are reported.
int differences_from_the_c_library(unsigned page, const std::string& name, const std::string& table, bool pairs) {
    iconv_t to_utf8 = iconv_open("UTF-8", name.c_str());
    if (to_utf8 == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no converter " << name;
        return 1;
    }
    std::unique_ptr<void, int (*)(iconv_t)> closed_at_end(to_utf8, iconv_close);
    int differences = 0;
    auto compare = [&](std::string code) {
        std::string theirs(8, '\0');
        char* in = code.data();
        char* out = theirs.data();
        std::size_t in_left = code.size(), out_left = theirs.size();
        bool read = iconv(to_utf8, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1) && in_left == 0;
        // Pages with combining marks (1255, 1258) hold a letter back until the end of the input.
        iconv(to_utf8, nullptr, nullptr, &out, &out_left);
        theirs.resize(theirs.size() - out_left);
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(theirs[i]); };
        bool private_use = theirs.size() == 3 && (byte(0) == 0xee || (byte(0) == 0xef && byte(1) < 0xa4));
        bool control = theirs.size() == 2 && byte(0) == 0xc2 && byte(1) < 0xa0;
        std::string ours;
        pagemill::append_code_page(ours, code, page, table);
        if (!read || private_use || control) return;
        if (ours != theirs && ++differences <= 5)
            ADD_FAILURE() << name << " " << std::hex << static_cast<unsigned>(static_cast<unsigned char>(code[0])) << " " << code.size()
                          << ": " << ours << " for " << theirs;
    };
    for (unsigned byte = 0x80; byte <= 0xff; ++byte) compare(std::string(1, static_cast<char>(byte)));
    if (pairs)
        for (unsigned lead = 0x81; lead <= 0xfe; ++lead)
            for (unsigned trail = 0x40; trail <= 0xff; ++trail) compare({static_cast<char>(lead), static_cast<char>(trail)});
    return differences;
}

// Every byte and two-byte code of the double-byte pages reads as the C library's converter reads
// it; 950's few codes that the C library reads only as private-use characters (Python's codec, the
// table's source, has kana and symbols for them) are left to the table.
TEST(ConverterSheets, DoubleBytePagesMatchTheCLibrary) {
    pagemill::OutsideTables tables = built_tables();
    for (unsigned page : {932u, 936u, 949u, 950u}) {
        const std::string& table = tables.tables[std::string(pagemill::double_byte_table(page))];
        ASSERT_FALSE(table.empty()) << page;
        EXPECT_EQ(differences_from_the_c_library(page, "CP" + std::to_string(page), table, true), 0) << page;
    }
}

// The single-byte pages' table (written from Python's codecs) reads each byte as the C library does;
// the Macintosh's page has the euro sign where the C library keeps the older currency sign.
TEST(ConverterSheets, SingleBytePagesMatchTheCLibrary) {
    const std::pair<unsigned, const char*> pages[] = {{874, "CP874"},   {1250, "CP1250"}, {1251, "CP1251"}, {1253, "CP1253"},
                                                      {1254, "CP1254"}, {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"},
                                                      {1258, "CP1258"}};
    for (const auto& [page, name] : pages) EXPECT_EQ(differences_from_the_c_library(page, name, {}, false), 0) << name;
    std::string euro;
    pagemill::append_code_page(euro, "\xdb", 10000);
    EXPECT_EQ(euro, "€");
}

namespace {

// A workbook package with the workbook's own properties, styles and one sheet whose cells and
// merged ranges are given.
std::string open_workbook(const std::string& workbook_properties, const std::string& cell_styles, const std::string& sheet_data,
                          const std::string& merges = {}) {
    return fx::zip({{"[Content_Types].xml", "<Types/>"},
                    {"xl/workbook.xml", R"(<workbook xmlns:r="r">)" + workbook_properties + R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
                    {"xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
                    {"xl/styles.xml", "<styleSheet><cellXfs>" + cell_styles + "</cellXfs></styleSheet>"},
                    {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheet_data + "</sheetData>" + merges + "</worksheet>"}});
}

}  // namespace

// Dates count from the workbook's own epoch: serial 41051 is 2016-05-23 in the 1904 system and
// 1,462 days earlier in the 1900 one.
TEST(ConverterSheets, WorkbookDateSystems) {
    const std::string styles = R"(<xf numFmtId="0"/><xf numFmtId="14"/>)";
    const std::string cells = R"(<row r="1"><c r="A1" s="1"><v>41051</v></c></row>)";
    const std::pair<const char*, const char*> cases[] = {
        {R"(<workbookPr date1904="1"/>)", "2016-05-23"},
        {R"(<workbookPr date1904="true" defaultThemeVersion="124226"/>)", "2016-05-23"},
        {R"(<workbookPr date1904="false"/>)", "2012-05-22"},
    };
    for (const auto& [properties, shown] : cases)
        EXPECT_EQ(fx::converted(open_workbook(properties, styles, cells), Format::xlsx), std::string("## S\n\n| ") + shown + " |\n| --- |") << properties;
}

// merged.fods saved in each form, and the same sheet as a binary package: a cell merged over two
// rows shows in both, one merged over two columns in its first. (The suite's own CSV export leaves
// the covered places empty: "王五,,010-2".)
TEST(ConverterSheets, MergedCellsShowInEachRowTheyCover) {
    const std::string markdown =
        "## 通讯录\n\n| 姓名 | 部门 | 电话 |\n| --- | --- | --- |\n| 张三 | 研发 | 010-1 |\n| 王五 | 研发 | 010-2 |\n| 合计 |  | 2 |";
    const std::pair<const char*, Format> cases[] = {{"merged.xlsx", Format::xlsx}, {"merged.xls", Format::xls}, {"merged.ods", Format::ods}};
    for (const auto& [name, format] : cases) {
        std::string file = saved_file(name);
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(fx::converted(file, format), markdown) << name;
    }

    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto text = [&](std::uint32_t column, std::uint32_t string) { return fx::xlsb_cell(7, column, 0, u32(string)); };
    auto range = [&](std::uint32_t first_row, std::uint32_t last_row, std::uint32_t first_column, std::uint32_t last_column) {
        return fx::xlsb_record(176, u32(first_row) + u32(last_row) + u32(first_column) + u32(last_column));
    };
    fx::BinaryWorkbook book;
    book.shared_strings = {u"姓名", u"部门", u"电话", u"张三", u"研发", u"010-1", u"王五", u"010-2", u"合计"};
    book.styles = {0};
    book.sheets = {{u"通讯录", fx::xlsb_row(0) + text(0, 0) + text(1, 1) + text(2, 2) + fx::xlsb_row(1) + text(0, 3) + text(1, 4) + text(2, 5) +
                                  fx::xlsb_row(2) + text(0, 6) + text(2, 7) + fx::xlsb_row(3) + text(0, 8) +
                                  fx::xlsb_cell(2, 2, 0, u32(2u << 2 | 2)) + range(1, 2, 1, 1) + range(3, 3, 0, 1)}};
    EXPECT_EQ(fx::converted(fx::xlsb(book), Format::xlsb), markdown);
}

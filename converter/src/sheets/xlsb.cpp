// Excel binary workbooks (.xlsb: BIFF12 records in the parts of a zip package): each sheet as a
// heading and a table, shared strings resolved, numbers shown by their formats.

#include "errors.h"
#include "formats.h"
#include "containers/little_endian.h"
#include "containers/relationships.h"
#include "sheets/sheet_grid.h"
#include "sheets/sheet_values.h"
#include "sheets/workbook_formats.h"

namespace pagemill {
namespace {

enum Record : std::uint32_t {
    // The numbers are the record types that Records::next yields; a type not listed here falls
    // through the loops unread. Cells and formulas run without a gap from cell_rk (2) to
    // formula_error (11), which the range test in convert_xlsb relies on.
    row_header = 0,
    cell_rk = 2,
    cell_error = 3,
    cell_bool = 4,
    cell_real = 5,
    cell_text = 6,
    cell_shared_string = 7,
    formula_text = 8,
    formula_number = 9,
    formula_bool = 10,
    formula_error = 11,
    shared_string = 19,
    format = 44,
    style = 47,
    workbook_properties = 153,
    merge_cell = 176,
    sheet = 156,
    begin_cell_styles = 617,
    end_cell_styles = 618,
};

// A part's records: a type and a size, each in 7-bit groups with a continuation bit, then the body.
class Records {
public:
    explicit Records(std::string_view part) : part_(part) {}
    // Returns false at the end of the part and also on a header or body that overruns it, so a
    // truncated part reads like a shorter one. The body is a view into the part, whose string must
    // outlive it. Since varint never moves at_ past the end, the subtraction cannot wrap.
    bool next(std::uint32_t& type, std::string_view& body) {
        std::uint32_t size = 0;
        if (!varint(type, 2) || !varint(size, 4) || size > part_.size() - at_) return false;
        body = part_.substr(at_, size);
        at_ += size;
        return true;
    }

private:
    // Low groups come first: the bytes 0x9C 0x01 give 28 + (1 << 7) = 156, a sheet record. Reading
    // stops after `bytes` bytes even if the last has its continuation bit set, so a type has at
    // most 14 bits and a size at most 28.
    bool varint(std::uint32_t& value, int bytes) {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            if (at_ >= part_.size()) return false;
            unsigned char b = static_cast<unsigned char>(part_[at_++]);
            value |= std::uint32_t{b & 0x7fu} << (7 * i);
            if (!(b & 0x80)) return true;
        }
        return true;
    }
    std::string_view part_;
    std::size_t at_ = 0;
};

// An XLWideString at `at`: a count of UTF-16 units, then the units. False when it overruns.
bool wide_string(std::string_view body, std::size_t& at, std::string& out) {
    if (at + 4 > body.size()) return false;
    std::uint32_t count = u32le(body, at);
    at += 4;
    // Here `at` has moved past the count and `out` is left as it was, so a null string reads as an
    // empty one.
    if (count == 0xffffffff) return true;  // a nullable string that is null
    // Dividing the bytes left, rather than doubling the count, keeps a huge count from
    // overflowing: with 10 bytes left, 5 units pass and 6 fail.
    if (count > (body.size() - at) / 2) return false;
    append_utf16(out, body.substr(at, std::size_t{count} * 2), true);
    at += std::size_t{count} * 2;
    return true;
}

struct SheetEntry {
    std::string name;
    std::string relationship;
};

Result<std::string> part(ZipArchive& zip, const std::string& name, bool required) {
    // An absent optional part becomes an empty string, whose record loop ends at once; only a
    // required part turns absence into an error.
    if (!zip.contains(name)) return required ? Result<std::string>(missing_part("xlsb: no part " + name)) : std::string();
    return zip.read(name);
}

}  // namespace

Result<std::string> convert_xlsb(ZipArchive& zip) {
    // Workbook, styles and shared strings are read before any sheet, because cells hold only
    // indexes into the last two and dates depend on the workbook's flag.
    auto workbook = part(zip, "xl/workbook.bin", true);
    if (!workbook) return workbook.error();
    WorkbookFormats formats;
    std::vector<SheetEntry> sheets;
    std::uint32_t type = 0;
    std::string_view body;
    for (Records records(workbook.value()); records.next(type, body);) {
        if (type == workbook_properties && body.size() >= 4) {
            formats.set_date1904(u32le(body, 0) & 1);
        } else if (type == sheet) {
            SheetEntry entry;
            // Two 4-byte fields come first and are skipped. The relationship id precedes the name,
            // and the first call moves `at` on to the second string.
            std::size_t at = 8;
            if (!wide_string(body, at, entry.relationship) || !wide_string(body, at, entry.name)) return malformed("xlsb: broken sheet entry");
            sheets.push_back(std::move(entry));
            if (sheets.size() > limits::max_pages) return resource_limit("xlsb: too many sheets");
        }
    }
    auto targets = read_relationships(zip, "xl/workbook.bin");
    if (!targets) return targets.error();

    auto styles = part(zip, "xl/styles.bin", false);
    if (!styles) return styles.error();
    // Style records also count only inside the cell styles section, because a cell's style index
    // refers to that list alone.
    bool in_cell_styles = false;
    for (Records records(styles.value()); records.next(type, body);) {
        if (type == format && body.size() >= 2) {
            std::string code;
            std::size_t at = 2;
            // A format code that overruns its record is dropped and reading goes on, since the
            // cells can still be shown without it.
            if (wide_string(body, at, code)) formats.add_code(u16le(body, 0), std::move(code));
        } else if (type == begin_cell_styles || type == end_cell_styles) {
            in_cell_styles = type == begin_cell_styles;
        } else if (type == style && in_cell_styles && body.size() >= 4) {
            formats.add_style(u16le(body, 2));
        }
    }

    auto strings_part = part(zip, "xl/sharedStrings.bin", false);
    if (!strings_part) return strings_part.error();
    std::vector<std::string> strings;
    for (Records records(strings_part.value()); records.next(type, body);) {
        if (type != shared_string) continue;
        std::string text;
        // The string starts after one leading byte; whatever follows it in the record is ignored.
        std::size_t at = 1;
        // Skipping a broken string would shift the index of each later one and put wrong text into
        // cells, so the conversion fails instead. A null string still takes its place as an empty
        // entry.
        if (!wide_string(body, at, text)) return malformed("xlsb: broken shared string");
        strings.push_back(std::move(text));
        if (strings.size() > limits::max_cells) return resource_limit("xlsb: too many shared strings");
    }

    MarkdownWriter writer;
    // Declared outside the loop so that the same counter goes to the grid of each sheet.
    std::size_t cells = 0;
    for (const auto& entry : sheets) {
        auto target = targets.value().find(entry.relationship);
        if (target == targets.value().end()) return missing_part("xlsb: sheet without a part: " + entry.name);
        auto data = part(zip, target->second, true);
        if (!data) return data.error();
        SheetGrid grid(cells);
        // Cells carry no row of their own; they belong to the last row header read.
        std::uint32_t row = 0;
        bool within = true;
        std::vector<MergedRange> merges;
        // `within` is tested first, so no further record is read once the grid has refused a cell.
        for (Records records(data.value()); within && records.next(type, body);) {
            if (type == row_header) {
                if (body.size() >= 4) row = u32le(body, 0);
                continue;
            }
            if (type == merge_cell && body.size() >= 16) {
                // The values are first row, last row and first column; the fourth field, at offset
                // 12, is not used. Ranges beyond the bound are dropped without an error.
                if (merges.size() < limits::max_cells) merges.push_back({u32le(body, 0), u32le(body, 4), u32le(body, 8)});
                continue;
            }
            if (type < cell_rk || type > formula_error || body.size() < 8) continue;
            std::uint32_t column = u32le(body, 0);
            // The style index takes the low 24 bits; the top byte is masked off, so 0x01000005
            // means style 5.
            std::size_t style_index = u32le(body, 4) & 0xffffff;
            // Stays empty when a body is too short for its value or a shared string index is out
            // of range; the cell is then put as an empty one.
            std::string text;
            std::size_t at = 8;
            switch (type) {
                case cell_rk:
                    if (body.size() >= 12) text = formats.number(rk_number(u32le(body, 8)), style_index);
                    break;
                case cell_real:
                case formula_number:
                    if (body.size() >= 16) text = formats.number(float64le(body, 8), style_index);
                    break;
                case cell_bool:
                case formula_bool:
                    if (body.size() >= 9) text = boolean_text(body[8] != 0);
                    break;
                case cell_error:
                case formula_error:
                    if (body.size() >= 9) text = error_text(static_cast<unsigned char>(body[8]));
                    break;
                case cell_text:
                case formula_text:
                    if (wide_string(body, at, text)) text = formats.text(std::move(text), style_index);
                    else text.clear();
                    break;
                case cell_shared_string:
                    if (body.size() >= 12 && u32le(body, 8) < strings.size()) text = formats.text(strings[u32le(body, 8)], style_index);
                    break;
                default: break;
            }
            within = grid.put(row, column, std::move(text));
        }
        // Merges wait until each cell is in the grid, so their place in the stream does not
        // matter. After the first refusal the remaining ranges are skipped.
        for (const MergedRange& range : merges) within = within && grid.merge(range);
        if (!within) return resource_limit("xlsb: too many cells");
        writer.heading(2, entry.name);
        writer.table(std::move(grid).rows());
        // Leaves out the remaining sheets once the output is full; what has been written is still
        // returned.
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill

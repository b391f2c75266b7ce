// Excel 97-2003 workbooks (BIFF8 records in the "Workbook" stream of a compound file) and Excel
// 5.0/95 ones (BIFF5 and BIFF7 in the "Book" stream: the same records, but strings of bytes in the
// workbook's code page and no shared strings): each worksheet as a heading and a table, shared
// strings resolved, numbers shown by their formats.
#include <vector>

#include "containers/cfb.h"
#include "errors.h"
#include "formats.h"
#include "containers/little_endian.h"
#include "text/code_page.h"
#include "sheets/sheet_grid.h"
#include "sheets/sheet_values.h"
#include "sheets/workbook_formats.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

enum Record : std::uint16_t {
    formula = 0x0006,
    end_of_file = 0x000a,
    date_mode = 0x0022,
    code_page = 0x0042,
    file_pass = 0x002f,
    continued = 0x003c,
    sheet = 0x0085,
    multiple_rk = 0x00bd,
    shared_strings = 0x00fc,
    label_sst = 0x00fd,
    rich_label = 0x00d6,
    style = 0x00e0,
    number = 0x0203,
    label = 0x0204,
    merged_cells = 0x00e5,
    bool_error = 0x0205,
    formula_string = 0x0207,
    rk = 0x027e,
    format = 0x041e,
    begin_of_file = 0x0809,
};

constexpr std::uint16_t biff8 = 0x0600;
constexpr std::uint16_t biff5 = 0x0500;

// How a workbook writes its strings: BIFF8's XLUnicodeStrings, or Excel 5.0/95's bytes in the code
// page its CODEPAGE record names (with its table, for a double-byte page the host supplied).
struct StringForm {
    bool unicode = true;
    unsigned code_page = 1252;
    std::string_view table;
};

struct RecordView {
    std::uint16_t type;
    std::string_view body;
};

// The records of the stream from `at` on, each checked against the stream's end.
class Records {
public:
    Records(std::string_view stream, std::size_t at) : stream_(stream), at_(at) {}
    bool next(RecordView& record) {
        if (at_ + 4 > stream_.size()) return false;
        std::size_t size = u16le(stream_, at_ + 2);
        if (at_ + 4 + size > stream_.size()) return false;
        record = {static_cast<std::uint16_t>(u16le(stream_, at_)), stream_.substr(at_ + 4, size)};
        at_ += 4 + size;
        return true;
    }
    // The next record's type without moving on; 0 at the end.
    std::uint16_t peek() const { return at_ + 4 <= stream_.size() ? static_cast<std::uint16_t>(u16le(stream_, at_)) : 0; }

private:
    std::string_view stream_;
    std::size_t at_;
};

// A string's characters spread over a record and the CONTINUE records after it: each
// continuation that carries characters starts with the flag telling whether they are one or
// two bytes wide.
class Pieces {
public:
    explicit Pieces(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {}

    bool u8(std::uint32_t& value) { return take(1, value); }
    bool u16(std::uint32_t& value) { return take(2, value); }
    bool u32(std::uint32_t& value) { return take(4, value); }
    bool skip(std::size_t count) { return advance(count, nullptr); }

    // A string whose count of characters takes `count_bytes` (1 or 2): in BIFF8 an XLUnicodeString
    // with its rich-text runs and phonetic data passed over, in Excel 5.0/95 that many bytes.
    bool string(std::size_t count_bytes, const StringForm& form, std::string& out) {
        std::uint32_t count = 0;
        if (!take(count_bytes, count)) return false;
        if (!form.unicode) {
            std::string bytes;
            if (!advance(count, &bytes)) return false;
            append_code_page(out, bytes, form.code_page, form.table);
            return true;
        }
        std::uint32_t flags = 0, runs = 0, extra = 0;
        if (!u8(flags)) return false;
        if ((flags & 0x08) && !u16(runs)) return false;
        if ((flags & 0x04) && !u32(extra)) return false;
        return characters(count, flags, out) && skip(std::size_t{runs} * 4) && skip(extra);
    }

private:
    std::string_view piece() const { return pieces_[index_]; }
    bool settle() {
        while (at_ >= piece().size()) {
            if (index_ + 1 >= pieces_.size()) return false;
            ++index_;
            at_ = 0;
        }
        return true;
    }
    // Moves on by `count` bytes, keeping them in `kept` when given.
    bool advance(std::size_t count, std::string* kept) {
        while (count > 0) {
            if (!settle()) return false;
            std::size_t step = std::min(count, piece().size() - at_);
            if (kept) kept->append(piece().substr(at_, step));
            at_ += step;
            count -= step;
        }
        return true;
    }

    // An XLUnicodeString's characters (its count and flags already read).
    bool characters(std::size_t count, std::uint32_t flags, std::string& out) {
        bool wide = flags & 1;
        while (count > 0) {
            if (at_ >= piece().size()) {
                if (index_ + 1 >= pieces_.size()) return false;
                ++index_;
                at_ = 0;
                if (piece().empty()) return false;
                wide = piece()[at_++] & 1;
            }
            std::size_t unit = wide ? 2 : 1;
            std::size_t fit = std::min(count, (piece().size() - at_) / unit);
            if (fit == 0) return false;
            append_utf16(out, piece().substr(at_, fit * unit), wide);
            at_ += fit * unit;
            count -= fit;
        }
        return true;
    }
    bool take(std::size_t bytes, std::uint32_t& value) {
        value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            if (!settle()) return false;
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(piece()[at_++])) << (8 * i);
        }
        return true;
    }

    std::vector<std::string_view> pieces_;
    std::size_t index_ = 0;
    std::size_t at_ = 0;
};

// The body of a record and of the CONTINUE records that follow it.
std::vector<std::string_view> with_continuations(const RecordView& first, Records& records) {
    std::vector<std::string_view> pieces{first.body};
    RecordView next;
    while (records.peek() == continued && records.next(next)) pieces.push_back(next.body);
    return pieces;
}

struct SheetEntry {
    std::string name;
    std::uint32_t offset;
};

struct Globals {
    StringForm form;
    std::vector<std::string> strings;
    std::vector<SheetEntry> sheets;
    WorkbookFormats formats;
};

// The code page a CODEPAGE record names, with its table from the host when it is a double-byte
// page; a table the host lacks is noted as wanted.
void set_code_page(StringForm& form, unsigned page, Collections& collections) {
    form.code_page = page;
    form.table = form.unicode ? std::string_view{} : code_page_table(page, collections);
}

Result<Globals> read_globals(std::string_view stream, Collections& collections) {
    Globals globals;
    Records records(stream, 0);
    RecordView record;
    if (!records.next(record) || record.type != begin_of_file || record.body.size() < 4) return malformed("xls: no workbook header");
    std::uint32_t version = u16le(record.body, 0);
    if (version != biff8 && version != biff5) return unsupported("xls: Excel 4.0 or older workbook");
    globals.form.unicode = version == biff8;
    while (records.next(record) && record.type != end_of_file) {
        std::string_view body = record.body;
        switch (record.type) {
            case file_pass: return encrypted("xls: encrypted");
            case date_mode:
                if (body.size() >= 2) globals.formats.set_date1904(u16le(body, 0) == 1);
                break;
            case code_page:
                if (body.size() >= 2) set_code_page(globals.form, u16le(body, 0), collections);
                break;
            case format: {
                if (body.size() < 2) break;
                // Its id, then its code (counted in one byte before Excel 97).
                Pieces pieces({body.substr(2)});
                std::string code;
                if (pieces.string(globals.form.unicode ? 2 : 1, globals.form, code)) globals.formats.add_code(u16le(body, 0), std::move(code));
                break;
            }
            case style:
                if (body.size() >= 4) globals.formats.add_style(u16le(body, 2));
                break;
            case sheet: {
                if (body.size() < 7) break;
                // Worksheets only: charts and macro sheets hold no cells.
                bool worksheet = static_cast<unsigned char>(body[5]) == 0;
                Pieces pieces({body.substr(6)});
                std::string name;
                if (!pieces.string(1, globals.form, name)) return malformed("xls: broken sheet name");
                if (worksheet) globals.sheets.push_back({std::move(name), u32le(body, 0)});
                break;
            }
            case shared_strings: {
                Pieces pieces(with_continuations(record, records));
                std::uint32_t total = 0, unique = 0;
                if (!pieces.u32(total) || !pieces.u32(unique)) return malformed("xls: broken shared strings");
                for (std::uint32_t i = 0; i < unique; ++i) {
                    if (i >= limits::max_cells) return resource_limit("xls: too many shared strings");
                    std::string text;
                    if (!pieces.string(2, globals.form, text)) break;
                    globals.strings.push_back(std::move(text));
                }
                break;
            }
            default: break;
        }
    }
    return globals;
}

// One worksheet's cells from its header on.
Result<std::vector<Row>> read_sheet(std::string_view stream, std::uint32_t offset, Globals& globals, std::size_t& cells) {
    Records records(stream, offset);
    RecordView record;
    if (!records.next(record) || record.type != begin_of_file) return malformed("xls: sheet without a header");
    SheetGrid grid(cells);
    WorkbookFormats& formats = globals.formats;
    bool within = true;
    std::vector<MergedRange> merges;
    // A cell's place (row, column) and style come first in every cell record.
    auto put = [&](std::string_view body, std::string text) { within = grid.put(u16le(body, 0), u16le(body, 2), std::move(text)) && within; };
    while (within && records.next(record) && record.type != end_of_file) {
        std::string_view body = record.body;
        if (record.type == merged_cells && body.size() >= 2) {
            // A count, then each range's first and last row and first and last column.
            for (std::size_t at = 2; at + 8 <= body.size() && merges.size() < limits::max_cells; at += 8)
                merges.push_back({u16le(body, at), u16le(body, at + 2), u16le(body, at + 4)});
            continue;
        }
        if (body.size() < 6) continue;
        std::size_t style_index = u16le(body, 4);
        switch (record.type) {
            case label_sst:
                if (body.size() >= 10) {
                    std::uint32_t index = u32le(body, 6);
                    if (index < globals.strings.size()) put(body, formats.text(globals.strings[index], style_index));
                }
                break;
            case label:
            case rich_label: {
                Pieces pieces({body.substr(6)});
                std::string text;
                if (pieces.string(2, globals.form, text)) put(body, formats.text(std::move(text), style_index));
                break;
            }
            case number:
                if (body.size() >= 14) put(body, formats.number(float64le(body, 6), style_index));
                break;
            case rk:
                if (body.size() >= 10) put(body, formats.number(rk_number(u32le(body, 6)), style_index));
                break;
            case multiple_rk: {
                std::uint32_t row = u16le(body, 0);
                std::uint32_t column = u16le(body, 2);
                for (std::size_t at = 4; at + 6 + 2 <= body.size() && within; at += 6, ++column)
                    within = grid.put(row, column, formats.number(rk_number(u32le(body, at + 2)), u16le(body, at)));
                break;
            }
            case bool_error:
                if (body.size() >= 8) put(body, body[7] ? error_text(static_cast<unsigned char>(body[6])) : boolean_text(body[6] != 0));
                break;
            case formula: {
                if (body.size() < 14) break;
                bool special = u16le(body, 12) == 0xffff;
                // A text result follows in a STRING record, after any shared, array or table formula;
                // it is the result whatever the formula's own result field holds, which some writers
                // leave as a number.
                RecordView next;
                while ((records.peek() == 0x04bc || records.peek() == 0x0221 || records.peek() == 0x0236) && records.next(next)) {}
                if (records.peek() == formula_string && records.next(next)) {
                    Pieces pieces(with_continuations(next, records));
                    std::string text;
                    if (pieces.string(2, globals.form, text)) put(body, formats.text(std::move(text), style_index));
                } else if (!special) {
                    put(body, formats.number(float64le(body, 6), style_index));
                } else if (body[6] == 1) {
                    put(body, boolean_text(body[8] != 0));
                } else if (body[6] == 2) {
                    put(body, error_text(static_cast<unsigned char>(body[8])));
                }
                break;
            }
            default: break;
        }
    }
    for (const MergedRange& range : merges) within = within && grid.merge(range);
    if (!within) return resource_limit("xls: too many cells");
    return std::move(grid).rows();
}

}  // namespace

Result<std::string> convert_xls(Bytes bytes, Collections& collections) {
    auto file = CompoundFile::open(bytes);
    if (!file) return file.error();
    // Excel 5.0/95 named the stream "Book".
    const char* name = file.value().contains("Workbook") ? "Workbook" : "Book";
    if (!file.value().contains(name)) return missing_part("xls: no workbook stream");
    auto stream = file.value().read(name);
    if (!stream) return stream.error();
    auto globals = read_globals(stream.value(), collections);
    if (!globals) return globals.error();
    if (globals.value().sheets.size() > limits::max_pages) return resource_limit("xls: too many sheets");
    MarkdownWriter writer;
    std::size_t cells = 0;
    for (const auto& entry : globals.value().sheets) {
        auto rows = read_sheet(stream.value(), entry.offset, globals.value(), cells);
        if (!rows) return rows.error();
        writer.heading(2, entry.name);
        writer.table(rows.value());
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill

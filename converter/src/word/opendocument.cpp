// OpenDocument text, spreadsheets and presentations: headings, paragraphs, nested and numbered
// lists, tables, links, pictures and notes, one section per sheet or slide (its title a heading,
// its speaker notes after it).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "word/opendocument_lists.h"
#include "text/table_builder.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

// Repeated empty cells only hold columns apart; a few are enough.
constexpr std::size_t max_empty_repeat = 64;

// Text boxes' paragraphs kept for one paragraph they are anchored in; more join the last.
constexpr std::size_t max_frame_paragraphs = 4096;

std::size_t count_of(std::string_view value) {
    std::size_t n = std::strtoul(std::string(value).c_str(), nullptr, 10);
    return n == 0 ? 1 : n;
}

// Objects embedded in objects are read this deep.
constexpr int max_object_depth = 4;

class ContentReader : public XmlHandler {
public:
    // `folder` holds the parts of the document being read ("" for the package's own, "Object 1/"
    // for an embedded object's).
    ContentReader(MarkdownWriter& writer, ListStyles& list_styles, ZipArchive& zip, std::string folder, int object_depth)
        : writer_(writer), list_styles_(list_styles), zip_(zip), folder_(std::move(folder)), object_depth_(object_depth) {}

    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        // Charts keep their data in tables of their own; what the chart shows is not text.
        if (name == "chart" || chart_depth_ > 0) {
            ++chart_depth_;
            return;
        }
        list_styles_.start(name, attributes);
        ++depth_;
        if (!frames_.empty() && frames_.back().depth + 1 == depth_) {
            Frame& frame = frames_.back();
            if (name == "image") frame.picture = true;
            else if (name == "title") frame.label = Label::title;
            else if (name == "desc") frame.label = Label::description;
        }
        if (name == "h" || name == "p") {
            if (block_depth_ > 0 && !frames_.empty() && !in_note_) frame_paragraph_starts_.push_back(block_.size());
            if (block_depth_++ == 0) {
                block_.clear();
                level_ = name == "h" ? std::max<int>(1, std::atoi(std::string(attribute(attributes, "outline-level")).c_str())) : 0;
                // A heading shows its outline number unless it is marked as unnumbered or writes the number itself.
                outline_numbered_ = name == "h" && attribute(attributes, "is-list-header") != "true";
            }
        } else if (name == "number" && block_depth_ > 0 && level_ > 0) {
            outline_numbered_ = false;
            list_styles_.next_outline_number(level_ - 1);
        } else if (name == "s") {
            target().append(std::min<std::size_t>(count_of(attribute(attributes, "c")), 64), ' ');
        } else if (name == "tab" || name == "line-break") {
            target() += ' ';
        } else if (name == "list") {
            list_start(attributes);
        } else if (name == "list-item") {
            ++list_depth_;
            item_open_ = true;
            auto start = attribute(attributes, "start-value");
            if (!start.empty() && !lists_.empty())
                list_styles_.numbers(lists_.back()).restart(static_cast<int>(lists_.size()) - 1, std::atoi(std::string(start).c_str()));
        } else if (name == "note" && block_depth_ > 0 && !in_note_) {
            in_note_ = true;
            note_.clear();
        } else if (name == "note-citation") {
            ++citation_depth_;
        } else if (name == "a" && block_depth_ > 0 && !in_note_) {
            links_.push_back({block_.size(), std::string(attribute(attributes, "href"))});
        } else if (name == "frame" && block_depth_ > 0) {
            frames_.emplace_back();
            frames_.back().depth = depth_;
            frames_.back().name = attribute(attributes, "name");
        } else if (name == "frame" && attribute(attributes, "class") == "title") {
            title_depth_ = depth_;
        } else if (name == "object") {
            read_object(attribute(attributes, "href"));
        } else if (name == "page") {
            writer_.heading(2, "幻灯片 " + std::to_string(++slides_));
        } else if (name == "notes") {
            speaker_notes_ = true;
            first_note_ = true;
        } else if (name == "table") {
            if (table_depth_++ == 0 && spreadsheet_) writer_.heading(2, attribute(attributes, "name"));
        } else if (name == "table-row" && table_depth_ == 1) {
            row_repeat_ = count_of(attribute(attributes, "number-rows-repeated"));
            table_.row();
        } else if (name == "table-cell" && table_depth_ == 1) {
            cell_repeat_ = count_of(attribute(attributes, "number-columns-repeated"));
            cell_columns_ = count_of(attribute(attributes, "number-columns-spanned"));
            cell_rows_ = count_of(attribute(attributes, "number-rows-spanned"));
            cell_.clear();
            in_cell_ = true;
        } else if (name == "covered-table-cell" && table_depth_ == 1) {
            // A place a spanning cell covers: the table takes it from that cell's span.
            ++covered_depth_;
        }
    }

    void end(std::string_view name) override {
        if (chart_depth_ > 0) {
            --chart_depth_;
            return;
        }
        if (!frames_.empty() && frames_.back().depth + 1 == depth_ && (name == "title" || name == "desc")) {
            frames_.back().label = Label::none;
        } else if (!frames_.empty() && frames_.back().depth == depth_ && name == "frame") {
            Frame& frame = frames_.back();
            std::string placeholder;
            if (frame.picture) placeholder = picture(!frame.description.empty() ? frame.description : !frame.title.empty() ? frame.title : frame.name);
            frames_.pop_back();
            target() += placeholder;
        }
        if (name == "frame" && title_depth_ == depth_) title_depth_ = 0;
        else if (name == "notes") speaker_notes_ = false;
        --depth_;
        if (name == "note-citation" && citation_depth_ > 0) {
            --citation_depth_;
        } else if ((name == "h" || name == "p") && block_depth_ > 0) {
            if (--block_depth_ > 0) {
                end_frame_paragraph();
                return;
            }
            links_.clear();
            if (speaker_notes_ && !collapse_space(block_).empty() && std::exchange(first_note_, false))
                block_.insert(0, speaker_notes_mark);
            std::vector<std::string> framed = std::exchange(frame_paragraphs_, {});
            if (covered_depth_ > 0) return;  // hidden under the cell that covers it
            if (in_cell_) cell_ += block_ + " ";
            else if (level_ > 0) heading();
            else if (title_depth_ > 0) writer_.heading(3, block_);
            else if (list_depth_ > 0 && std::exchange(item_open_, false)) list_item();
            else writer_.paragraph(block_);
            for (const std::string& paragraph : framed) {
                if (in_cell_) cell_ += paragraph + " ";
                else writer_.paragraph(paragraph);
            }
        } else if (name == "list-item" && list_depth_ > 0) {
            --list_depth_;
            item_open_ = false;
        } else if (name == "list" && !lists_.empty()) {
            lists_.pop_back();
        } else if (name == "note" && in_note_) {
            in_note_ = false;
            block_ += writer_.note(note_);
        } else if (name == "a" && !in_note_ && !links_.empty()) {
            if (links_.back().first <= block_.size())
                block_.replace(links_.back().first, std::string::npos, link(std::string_view(block_).substr(links_.back().first), links_.back().second));
            links_.pop_back();
        } else if (name == "covered-table-cell" && covered_depth_ > 0) {
            --covered_depth_;
        } else if (name == "table-cell" && in_cell_) {
            in_cell_ = false;
            bool empty = collapse_space(cell_).empty();
            std::size_t repeat = empty ? std::min(cell_repeat_, max_empty_repeat) : cell_repeat_;
            for (std::size_t i = 0; i < repeat; ++i)
                if (!table_.cell(cell_, cell_columns_, cell_rows_)) {
                    too_many_cells = true;
                    break;
                }
            row_has_text_ = row_has_text_ || !empty;
        } else if (name == "table-row" && table_depth_ == 1) {
            if (row_has_text_) repeat_row();
            row_has_text_ = false;
        } else if (name == "table" && table_depth_ > 0) {
            if (--table_depth_ == 0 && !table_.flush(writer_)) too_many_cells = true;
        }
    }

    void text(std::string_view text) override {
        if (!frames_.empty() && frames_.back().label != Label::none) {
            Frame& frame = frames_.back();
            (frame.label == Label::title ? frame.title : frame.description) += text;
        } else if (block_depth_ > 0 && citation_depth_ == 0) {
            target() += text;
        }
    }

    void set_spreadsheet(bool spreadsheet) { spreadsheet_ = spreadsheet; }
    bool too_many_cells = false;
    std::optional<Error> failed;  // an embedded object that could not be read

private:
    enum class Label { none, title, description };
    struct Frame {
        std::size_t depth = 0;
        std::string name;
        std::string title;
        std::string description;
        bool picture = false;
        Label label = Label::none;  // the one being read
    };

    void heading() {
        std::string number = outline_numbered_ ? list_styles_.next_outline_number(level_ - 1) : std::string();
        writer_.heading(level_, number.empty() ? block_ : number + " " + block_);
    }

    // A paragraph of a text box anchored in the paragraph being read ends: its text is taken out,
    // to follow the paragraph as a paragraph of its own.
    void end_frame_paragraph() {
        if (frame_paragraph_starts_.empty()) return;
        std::size_t start = std::min(frame_paragraph_starts_.back(), block_.size());
        frame_paragraph_starts_.pop_back();
        if (frame_paragraphs_.size() < max_frame_paragraphs) frame_paragraphs_.push_back(block_.substr(start));
        else frame_paragraphs_.back() += " " + block_.substr(start);
        block_.erase(start);
    }

    // An object embedded in the document (a spreadsheet's or a text's table on a slide): its content
    // where it stands. Objects saved in other forms (as pictures or foreign formats) have none.
    void read_object(std::string_view href) {
        if (href.starts_with("./")) href.remove_prefix(2);
        if (href.empty() || href.find("..") != std::string_view::npos || object_depth_ >= max_object_depth || failed) return;
        std::string folder = folder_ + std::string(href) + "/";
        if (!zip_.contains(folder + "content.xml")) return;
        auto xml = zip_.read(folder + "content.xml");
        if (!xml) {
            failed = xml.error();
            return;
        }
        ContentReader reader(writer_, list_styles_, zip_, folder, object_depth_ + 1);
        if (auto error = read_xml(xml.value(), reader)) failed = *error;
        else if (reader.failed) failed = reader.failed;
        too_many_cells = too_many_cells || reader.too_many_cells;
    }

    // Where a paragraph's text goes: the note being read, or the paragraph.
    std::string& target() { return in_note_ ? note_ : block_; }

    void list_start(const std::vector<XmlAttribute>& attributes) {
        auto style = attribute(attributes, "style-name");
        if (lists_.empty()) {
            std::string name = style.empty() ? std::string() : std::string(style);
            bool continues = attribute(attributes, "continue-numbering") == "true" || !attribute(attributes, "continue-list").empty();
            if (!continues) list_styles_.numbers(name).clear();
            lists_.push_back(std::move(name));
        } else {
            // A nested list counts with the list it is in, by the style it names or the outer one's.
            lists_.push_back(style.empty() || style == lists_.back() ? lists_.back() : std::string(style));
        }
    }

    void list_item() {
        int level = static_cast<int>(lists_.size()) - 1;
        if (level < 0) return writer_.list_item(block_);
        ListStyles::Level shown = list_styles_.level(lists_.back(), level);
        if (!shown.marked) return writer_.paragraph(block_);
        int number = list_styles_.numbers(lists_.back()).next(level, shown.start);
        writer_.list_item(block_, shown.kind, level, shown.kind == ListKind::numbered ? number : 0);
    }

    // A non-empty row marked as repeated is written that many times, within the cell bound.
    void repeat_row() {
        if (row_repeat_ > 1 && !table_.repeat_last_row(row_repeat_ - 1)) too_many_cells = true;
    }

    MarkdownWriter& writer_;
    ListStyles& list_styles_;
    ZipArchive& zip_;
    std::string folder_;
    int object_depth_;
    int chart_depth_ = 0;
    std::vector<std::string> lists_;  // the style of each open list, outermost first
    bool item_open_ = false;  // the open list item has not had its first paragraph yet
    bool in_note_ = false;
    std::string note_;
    int citation_depth_ = 0;
    std::vector<std::pair<std::size_t, std::string>> links_;  // open links: where their text starts, their address
    std::vector<Frame> frames_;
    std::vector<std::size_t> frame_paragraph_starts_;  // where the open paragraphs of text boxes begin in the paragraph
    std::vector<std::string> frame_paragraphs_;        // the text boxes' paragraphs that follow the paragraph
    std::size_t depth_ = 0;
    std::size_t title_depth_ = 0;  // of the slide title's frame being read, 0 outside one
    int slides_ = 0;
    bool speaker_notes_ = false;
    bool first_note_ = false;  // no paragraph of the slide's notes written yet
    std::string block_;
    std::string cell_;
    int block_depth_ = 0;
    int level_ = 0;
    bool outline_numbered_ = false;  // the heading being read is numbered by the outline numbering
    int list_depth_ = 0;
    int table_depth_ = 0;
    bool in_cell_ = false;
    bool row_has_text_ = false;
    bool spreadsheet_ = false;
    std::size_t row_repeat_ = 1;
    std::size_t cell_repeat_ = 1;
    std::size_t cell_columns_ = 1;  // that the cell spans
    std::size_t cell_rows_ = 1;
    int covered_depth_ = 0;  // open covered cells, whose text is not shown
    TableBuilder table_;
};

}  // namespace

Result<std::string> convert_opendocument(ZipArchive& zip) {
    if (zip.contains("META-INF/manifest.xml")) {
        auto manifest = zip.read("META-INF/manifest.xml");
        if (!manifest) return manifest.error();
        if (manifest.value().find("encryption-data") != std::string::npos) return encrypted("opendocument: encrypted");
    }
    std::string mimetype;
    if (zip.contains("mimetype")) {
        auto read = zip.read("mimetype");
        if (!read) return read.error();
        mimetype = read.value();
    }
    auto xml = zip.read("content.xml");
    if (!xml) return xml.error();
    ListStyles list_styles;
    if (zip.contains("styles.xml")) {
        auto styles = zip.read("styles.xml");
        if (!styles) return styles.error();
        ListStylesReader styles_reader(list_styles);
        if (auto failed = read_xml(styles.value(), styles_reader)) return *failed;
    }
    MarkdownWriter writer;
    ContentReader reader(writer, list_styles, zip, "", 0);
    reader.set_spreadsheet(mimetype.find("spreadsheet") != std::string::npos);
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    if (reader.failed) return *reader.failed;
    if (reader.too_many_cells) return resource_limit("opendocument: too many table cells");
    return writer.finish();
}

}  // namespace pagemill

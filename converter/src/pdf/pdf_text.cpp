// The text of a PDF's pages: content streams read for their text operators, and each glyph
// placed on the page through the text and graphics state for the layout to read as words.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "errors.h"
#include "formats.h"
#include "text/markdown.h"
#include "pdf/annotations.h"
#include "pdf/matrix.h"
#include "pdf/optional_content.h"
#include "pdf/overprint.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_font.h"
#include "pdf/text_string.h"
#include "pdf/text_layout.h"

namespace pagemill {
namespace {

using namespace pdf;

// A page's font with each one-byte code's text and width kept once looked up: most glyphs
// of a page are drawn with few codes of few fonts.
class ShownFont {
public:
    explicit ShownFont(Font font) : font_(std::move(font)) {}

    const Font& font() const { return font_; }

    // A code's text and advance width.
    std::pair<std::string_view, double> glyph(const ShownCode& code) {
        if (code.bytes.size() != 1) return {other_ = font_.text(code), font_.width(code)};
        Known& known = known_[code.code & 0xff];
        if (!known.looked_up) known = {true, font_.text(code), font_.width(code)};
        return {known.text, known.width};
    }

private:
    struct Known {
        bool looked_up = false;
        std::string text;
        double width = 0;
    };
    Font font_;
    std::array<Known, 256> known_;
    std::string other_;  // the text of the last multi-byte code
};

// The parts of the graphics state that q and Q save and restore and the placing of glyphs needs.
struct GraphicsState {
    Matrix ctm;
    ShownFont* font = nullptr;
    double font_size = 0;
    double horizontal_scale = 1;  // Tz / 100
    double char_spacing = 0;
    double word_spacing = 0;
    double leading = 0;
    double rise = 0;
};

// The fonts of a document, each read once by the dictionary that describes it: pages share their
// fonts, often under other names.
using FontCache = std::map<const Dict*, ShownFont>;

// The text of a marked content span that stands for its glyphs, placed over the glyphs' extent
// along the first one's baseline.
struct ActualText {
    std::string text;
    std::size_t depth = 0;  // of the span
    bool covered = false;   // it has drawn a glyph
    PlacedGlyph first;
    double from = 0, to = 0;  // the extent along the first glyph's baseline, from its origin

    void cover(const PlacedGlyph& glyph) {
        if (!covered) {
            covered = true;
            first = glyph;
        }
        auto along = [&](Point p) { return (p.x - first.start.x) * first.direction.x + (p.y - first.start.y) * first.direction.y; };
        from = std::min({from, along(glyph.start), along(glyph.end)});
        to = std::max({to, along(glyph.start), along(glyph.end)});
    }
    PlacedGlyph glyph() const {
        auto at = [&](double d) { return Point{first.start.x + d * first.direction.x, first.start.y + d * first.direction.y}; };
        return {text, at(from), at(to), first.direction, first.size};
    }
};

// How deep forms are drawn inside forms.
constexpr std::size_t max_form_depth = 24;

class PageText {
public:
    PageText(Document& document, const Page& page, FontCache& fonts, const OptionalContent& layers)
        : document_(document), page_(page), cache_(fonts), layers_(layers) {}

    Result<std::string> read() {
        auto contents = page_.dict.find("Contents");
        if (contents == page_.dict.end()) return std::string{};
        std::vector<Object> parts;
        if (const Array* list = document_.resolve(contents->second).array()) parts = *list;
        else parts.push_back(contents->second);
        std::string program;
        std::optional<Error> unreadable;  // a part that gives nothing; the others are read
        for (const Object& part : parts) {
            if (std::holds_alternative<std::monostate>(document_.resolve(part).value)) contents_missing_ = true;
            auto data = document_.stream_data(part);
            if (!data) continue;
            if (!*data) {
                if (data->error().code == ErrorCode::resourceLimit) return data->error();
                if (!unreadable) unreadable = data->error();
                continue;
            }
            program += data->value();
            program += '\n';
        }
        if (program.empty() && unreadable) return *unreadable;
        interpret(program);
        // What the page's annotations show is drawn over the page.
        for (const ShownAppearance& shown : shown_appearances(document_, page_, layers_)) {
            if (layout_.size() > limits::max_output) break;
            if (shown.form.ref()) {
                state_ = GraphicsState{};
                state_.ctm = shown.placement;
                run_form(shown.form);
            } else {
                place_lines(shown);
            }
        }
        return layout_.finish(document_.outside_tables());
    }

    // A part of the page's contents is a reference to no object (as in a file cut short).
    bool contents_missing() const { return contents_missing_; }

private:
    // The entry `name` of the resources' dictionary `kind` ("Font", "XObject").
    const Object* resource(const char* kind, const std::string& name) const {
        auto list = resources_->find(kind);
        if (list == resources_->end()) return nullptr;
        const Dict* named = document_.dict(list->second);
        if (!named) return nullptr;
        auto entry = named->find(name);
        return entry == named->end() ? nullptr : &entry->second;
    }

    ShownFont& font(const std::string& name) {
        auto named = fonts_.find({resources_, name});
        if (named != fonts_.end()) return *named->second;
        const Object* entry = resource("Font", name);
        const Dict* font_dict = entry ? document_.dict(*entry) : nullptr;
        auto cached = cache_.find(font_dict);
        if (cached == cache_.end()) cached = cache_.emplace(font_dict, ShownFont(load_font(document_, font_dict))).first;
        return *fonts_.emplace(std::pair{resources_, name}, &cached->second).first->second;
    }

    // A form drawn by `Do`: its content run with its own resources (else those it is drawn
    // with), its matrix and the graphics state it is drawn in, which it leaves as it was.
    // Forms drawn inside forms are run to a bounded depth, and never one inside itself.
    void run_form(const Object& form) {
        const Ref* ref = form.ref();
        const Dict* dict = document_.dict(form);
        if (!ref || !dict || forms_.size() >= max_form_depth) return;
        if (auto subtype = dict->find("Subtype"); subtype == dict->end() || !document_.resolve(subtype->second).name() ||
                                                 document_.resolve(subtype->second).name()->text != "Form")
            return;
        if (std::find(forms_.begin(), forms_.end(), ref->number) != forms_.end()) return;
        if (auto oc = dict->find("OC"); oc != dict->end() && layers_.hides(oc->second)) return;
        auto data = document_.stream_data(form);
        if (!data || !*data) return;
        const GraphicsState outer = state_;
        const Matrix outer_text = text_matrix_, outer_line = line_matrix_;
        const Dict* outer_resources = resources_;
        const std::size_t outer_floor = floor_;
        const std::size_t outer_unsaved = unsaved_;
        if (auto matrix = dict->find("Matrix"); matrix != dict->end())
            state_.ctm = Matrix::of(document_.resolve(matrix->second)) * state_.ctm;
        if (auto own = dict->find("Resources"); own != dict->end())
            if (const Dict* r = document_.dict(own->second)) resources_ = r;
        floor_ = saved_.size();
        unsaved_ = 0;
        const std::size_t outer_marked = marked_depth_;
        forms_.push_back(ref->number);
        interpret(data->value());
        forms_.pop_back();
        while (marked_depth_ > outer_marked) end_marked();
        saved_.resize(floor_);
        floor_ = outer_floor;
        unsaved_ = outer_unsaved;
        state_ = outer;
        text_matrix_ = outer_text;
        line_matrix_ = outer_line;
        resources_ = outer_resources;
    }

    // Each glyph of the string placed on the page, the pen moved past the string.
    void show(std::string_view bytes) {
        ShownFont& shown = state_.font ? *state_.font : plain_;
        shown.font().codes(bytes, codes_);
        Matrix place = text_matrix_ * state_.ctm;
        double length = std::hypot(place.a, place.b);
        Point direction = length > 0 ? Point{place.a / length, place.b / length} : Point{1, 0};
        double size = std::fabs(state_.font_size) * std::hypot(place.c, place.d);
        double pen = 0;
        for (const ShownCode& code : codes_) {
            auto [text, width] = shown.glyph(code);
            double drawn = width * state_.font_size * state_.horizontal_scale;
            Point start = place.apply(pen, state_.rise), end = place.apply(pen + drawn, state_.rise);
            PlacedGlyph glyph{text, start, end, direction, size};
            if (actual_) actual_->cover(glyph);
            else place_glyph(glyph);
            double spacing = state_.char_spacing + (code.bytes.size() == 1 && code.code == 32 ? state_.word_spacing : 0);
            pen += drawn + spacing * state_.horizontal_scale;
        }
        move_pen(pen);
    }

    void place_glyph(const PlacedGlyph& glyph) {
        if (hidden_depth_ > 0 || !on_page(glyph.start, glyph.end) || overprint_.repeats(glyph)) return;
        if (line_requested_) layout_.request_line();
        line_requested_ = false;
        layout_.add(glyph);
    }

    // An annotation's own text, a line at a time from the top of its rectangle (one line in the
    // middle of it), each glyph taken as half an em wide.
    void place_lines(const ShownAppearance& shown) {
        const Box& box = shown.rectangle;
        std::string_view text = shown.text;
        double leading = shown.size * 1.15;
        bool one_line = text.find_first_of("\r\n") == std::string_view::npos;
        double baseline = one_line ? (box.y0 + box.y1 - shown.size) / 2 + 0.2 * shown.size : box.y1 - 2 - shown.size;
        for (std::size_t at = 0; at <= text.size();) {
            std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
            std::string_view line = text.substr(at, end - at);
            double characters = static_cast<double>(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xc0) != 0x80; }));
            Point start{box.x0 + 2, baseline};
            if (at > 0) layout_.request_line();
            place_glyph({line, start, {start.x + characters * shown.size / 2, baseline}, {1, 0}, shown.size});
            baseline -= leading;
            at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        }
    }

    // Marked content (BMC, BDC) opens, EMC closes. A span with an ActualText reads as that
    // text in place of the glyphs it draws (as a delimiter drawn in pieces reads as itself),
    // placed where they are; a span inside it is read as part of it. A span of optional
    // content that is off hides what it draws.
    void begin_marked(const Object* tag, const Object* properties) {
        ++marked_depth_;
        if (!properties) return;
        const Object* named = properties->name() ? resource("Properties", properties->name()->text) : nullptr;
        if (tag && tag->name() && tag->name()->text == "OC") {
            if (hidden_depth_ == 0 && named && layers_.hides(*named)) hidden_depth_ = marked_depth_;
            return;
        }
        const Dict* dict = named ? document_.dict(*named) : document_.dict(*properties);
        if (actual_ || !dict) return;
        auto text = dict->find("ActualText");
        if (text == dict->end() || !document_.resolve(text->second).string()) return;
        actual_.emplace();
        actual_->text = text_string_utf8(document_.resolve(text->second).string()->bytes);
        actual_->depth = marked_depth_;
    }

    void end_marked() {
        if (marked_depth_ == 0) return;
        if (actual_ && actual_->depth == marked_depth_) {
            ActualText ended = std::move(*actual_);
            actual_.reset();
            if (ended.covered) place_glyph(ended.glyph());
        }
        if (hidden_depth_ == marked_depth_) hidden_depth_ = 0;
        --marked_depth_;
    }

    // A glyph drawn wholly outside the page's shown part is not seen.
    bool on_page(Point start, Point end) const {
        if (!page_.visible) return true;
        const Box& box = *page_.visible;
        return std::max(start.x, end.x) >= box.x0 && std::min(start.x, end.x) <= box.x1 && std::max(start.y, end.y) >= box.y0 &&
               std::min(start.y, end.y) <= box.y1;
    }

    void move_pen(double x) { text_matrix_ = Matrix::translation(x, 0) * text_matrix_; }

    void move_line(double x, double y) {
        line_matrix_ = Matrix::translation(x, y) * line_matrix_;
        text_matrix_ = line_matrix_;
    }

    // The next glyph of this text object starts a line, wherever it lies.
    void next_line() {
        move_line(0, -state_.leading);
        line_requested_ = true;
    }

    void save() {
        if (saved_.size() < limits::max_depth) saved_.push_back(state_);
        else ++unsaved_;
    }

    void restore() {
        if (unsaved_ > 0) --unsaved_;
        else if (saved_.size() > floor_) {
            state_ = saved_.back();
            saved_.pop_back();
        }
    }

    void interpret(std::string_view program) {
        Parser parser(program);
        std::vector<Object> operands;
        while (auto next = parser.next()) {
            if (!*next) return;
            Object& object = next->value();
            if (const Keyword* keyword = object.keyword()) {
                run(keyword->text, operands, parser, program);
                operands.clear();
                if (layout_.size() > limits::max_output) return;
            } else if (operands.size() < 64) {
                operands.push_back(std::move(object));
            }
        }
    }

    // One operator with its operands.
    void run(const std::string& op, const std::vector<Object>& operands, Parser& parser, std::string_view program) {
        auto number = [&](std::size_t i) { return i < operands.size() ? operands[i].number().value_or(0) : 0; };
        auto matrix = [&] { return Matrix{number(0), number(1), number(2), number(3), number(4), number(5)}; };
        if (op == "BI") {
            skip_inline_image(parser, program);
        } else if (op == "BMC" || op == "BDC") {
            begin_marked(operands.empty() ? nullptr : &operands[0], op == "BDC" && operands.size() >= 2 ? &operands[1] : nullptr);
        } else if (op == "EMC") {
            end_marked();
        } else if (op == "Do" && !operands.empty() && operands[0].name()) {
            if (const Object* form = resource("XObject", operands[0].name()->text)) run_form(*form);
        } else if (op == "q") {
            save();
        } else if (op == "Q") {
            restore();
        } else if (op == "cm" && operands.size() >= 6) {
            state_.ctm = matrix() * state_.ctm;
        } else if (op == "BT") {
            text_matrix_ = line_matrix_ = Matrix{};
            line_requested_ = false;
        } else if (op == "Tf" && !operands.empty() && operands[0].name()) {
            state_.font = &font(operands[0].name()->text);
            state_.font_size = number(1);
        } else if (op == "Tc") {
            state_.char_spacing = number(0);
        } else if (op == "Tw") {
            state_.word_spacing = number(0);
        } else if (op == "Tz") {
            state_.horizontal_scale = number(0) / 100;
        } else if (op == "Ts") {
            state_.rise = number(0);
        } else if (op == "TL") {
            state_.leading = number(0);
        } else if (op == "Td") {
            move_line(number(0), number(1));
        } else if (op == "TD") {
            state_.leading = -number(1);
            move_line(number(0), number(1));
        } else if (op == "Tm" && operands.size() >= 6) {
            text_matrix_ = line_matrix_ = matrix();
        } else if (op == "T*") {
            next_line();
        } else if (op == "Tj" && !operands.empty() && operands.back().string()) {
            show(operands.back().string()->bytes);
        } else if (op == "'" && !operands.empty() && operands.back().string()) {
            next_line();
            show(operands.back().string()->bytes);
        } else if (op == "\"" && operands.size() >= 3 && operands[2].string()) {
            state_.word_spacing = number(0);
            state_.char_spacing = number(1);
            next_line();
            show(operands[2].string()->bytes);
        } else if (op == "TJ" && !operands.empty() && operands[0].array()) {
            for (const Object& item : *operands[0].array()) {
                if (const StringBytes* s = item.string()) show(s->bytes);
                else move_pen(-item.number().value_or(0) / 1000 * state_.font_size * state_.horizontal_scale);
            }
        }
    }

    // Inline image data is binary: skip to its "EI".
    static void skip_inline_image(Parser& parser, std::string_view program) {
        std::size_t at = program.find("ID", parser.position());
        std::size_t end = at == std::string_view::npos ? std::string_view::npos : program.find("EI", at + 2);
        parser.seek(end == std::string_view::npos ? program.size() : end + 2);
    }

    Document& document_;
    const Page& page_;
    FontCache& cache_;
    const OptionalContent& layers_;
    const Dict* resources_ = &page_.resources;     // of the page or the form being run
    std::map<std::pair<const Dict*, std::string>, ShownFont*> fonts_;  // by their resources and names there
    std::vector<long> forms_;  // the object numbers of the forms being run, outermost first
    std::size_t floor_ = 0;    // the saved states of the forms around the one being run
    ShownFont plain_{load_font(document_, nullptr)};
    GraphicsState state_;
    std::vector<GraphicsState> saved_;
    std::size_t unsaved_ = 0;  // saves past the nesting bound, restored without a state
    Matrix text_matrix_, line_matrix_;
    std::vector<ShownCode> codes_;  // of the string being shown
    bool line_requested_ = false;  // by T*, ' or " in the text object
    std::size_t marked_depth_ = 0;  // of marked content spans
    std::size_t hidden_depth_ = 0;  // of the span of optional content that hides, 0 for none
    std::optional<ActualText> actual_;  // the span whose ActualText stands for its glyphs
    Overprint overprint_;
    TextLayout layout_;
    bool contents_missing_ = false;
};

}  // namespace

Result<std::string> convert_pdf(Bytes bytes, OutsideTables& tables) {
    std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto document = Document::open(file);
    if (!document) return document.error();
    document.value().use_outside_tables(tables);
    auto pages = document.value().pages();
    if (pages.size() >= limits::max_pages) return resource_limit("pdf: too many pages");
    MarkdownWriter writer;
    bool contents_missing = false;
    std::optional<Error> unreadable;  // of the first page whose contents give nothing
    FontCache fonts;
    const OptionalContent layers(document.value());
    for (const Page& page : pages) {
        PageText reader(document.value(), page, fonts, layers);
        auto text = reader.read();
        if (!text) {
            if (text.error().code == ErrorCode::resourceLimit) return text.error();
            if (!unreadable) unreadable = text.error();
            continue;
        }
        contents_missing = contents_missing || reader.contents_missing();
        writer.lines(text.value());
        if (writer.over_limit()) break;
    }
    auto markdown = writer.finish();
    if (!markdown || !markdown.value().empty()) return markdown;
    if (unreadable) return *unreadable;
    // Without text: a file whose pages cannot be reached is broken; pages that show no text
    // are images, such as scans.
    if (pages.empty() || contents_missing) return malformed("pdf: no page with readable contents");
    return unsupported("pdf: no text on any page (scanned pages need text recognition)");
}

}  // namespace pagemill

/*
 * Turns the entries of a page's Annots array into things to draw, in the array's order. An
 * annotation first has to pass its flags, its optional content and the check of its rectangle.
 * Then it goes one of two ways: a reference to its form stream with the matrix that fits it into
 * the rectangle, or text made from its contents or field value, with a font size. A field's type,
 * value and default appearance may stand on a parent, so those lookups climb the Parent links.
 */
#include "pdf/annotations.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pdf/text_string.h"

namespace pagemill::pdf {
namespace {

// PDF numbers flag bits from 1: bit 2 is 1 << 1 and bit 6 is 1 << 5.
constexpr int hidden_flag = 1 << 1;
constexpr int no_view_flag = 1 << 5;


// The normal appearance: the stream itself, or the one of the annotation's state (the only one
// when the state is not named).
const Object* normal_appearance(const Document& document, const Dict& annotation) {
    auto ap = annotation.find("AP");
    if (ap == annotation.end()) return nullptr;
    const Dict* appearances = document.dict(ap->second);
    if (!appearances) return nullptr;
    auto normal = appearances->find("N");
    if (normal == appearances->end()) return nullptr;
    const Dict* normal_dict = document.dict(normal->second);
    if (!normal_dict) return nullptr;
    // A form stream (a reference to it), or a dictionary of one form per state.
    if (normal_dict->count("BBox") || normal_dict->count("Length")) return normal->second.ref() ? &normal->second : nullptr;
    const Dict& states = *normal_dict;
    // A state named by AS has to be among the forms; when it is not, the result is null and no
    // other state stands in for it.
    const Object* state = document.entry(annotation, "AS");
    if (state && state->name()) {
        auto chosen = states.find(state->name()->text);
        return chosen != states.end() && chosen->second.ref() ? &chosen->second : nullptr;
    }
    // With two or more states and no AS there is nothing to choose by, so no form is given.
    if (states.size() == 1 && states.begin()->second.ref()) return &states.begin()->second;
    return nullptr;
}

std::optional<std::array<double, 4>> rectangle(const Object* box) {
    if (!box || !box->array() || box->array()->size() != 4) return std::nullopt;
    std::array<double, 4> r{};
    for (std::size_t i = 0; i < 4; ++i) {
        auto n = (*box->array())[i].number();
        if (!n) return std::nullopt;
        r[i] = *n;
    }
    // The two corners may come in either order: 10 50 30 20 becomes 10 20 30 50, so widths and
    // heights taken from the result are not negative.
    return std::array<double, 4>{std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]), std::max(r[1], r[3])};
}

// An entry of a form field, from the widget up through its parents.
const Object* field_entry(const Document& document, const Dict& widget, const char* key) {
    const Dict* node = &widget;
    // The nearest node that has the key wins. The limit of 32 steps ends the walk where Parent
    // links form a loop.
    for (int depth = 0; node && depth < 32; ++depth) {
        if (const Object* found = document.entry(*node, key)) return found;
        const Object* parent = document.entry(*node, "Parent");
        node = parent ? parent->dict() : nullptr;
    }
    return nullptr;
}

// The text a reader draws where it makes the appearance itself: a note's text, a text or
// choice field's value.
std::string made_text(const Document& document, const Dict& annotation, std::string_view subtype) {
    if (subtype == "FreeText") {
        const Object* contents = document.entry(annotation, "Contents");
        return contents && contents->string() ? text_string_utf8(contents->string()->bytes) : std::string{};
    }
    const Object* type = field_entry(document, annotation, "FT");
    // Fields of other types, such as buttons, have no text to draw.
    if (!type || !type->name() || (type->name()->text != "Tx" && type->name()->text != "Ch")) return {};
    const Object* value = field_entry(document, annotation, "V");
    if (!value) return {};
    if (value->string()) return text_string_utf8(value->string()->bytes);
    std::string lines;
    // A choice field with several values chosen holds an array: "A" and "B" give two lines, and
    // items that are not strings are passed over.
    if (const Array* chosen = value->array())
        for (const Object& item : *chosen)
            if (const StringBytes* s = document.resolve(item).string()) lines += (lines.empty() ? "" : "\n") + text_string_utf8(s->bytes);
    return lines;
}

// The font size of a default appearance ("/Helv 10 Tf 0 g"); none when it names none (or 0,
// a size to fit).
double appearance_size(const Document& document, const Dict& annotation) {
    const Object* da = field_entry(document, annotation, "DA");
    if (!da || !da->string()) return 0;
    Parser parser(da->string()->bytes);
    double last = 0, size = 0;
    // Operands come before their operator, so the number last seen when Tf arrives is the size. In
    // "/Helv 10 Tf 0 g" that is 10, and the 0 that follows changes last but not size. A later Tf
    // replaces an earlier one.
    while (auto next = parser.next()) {
        // An object that does not parse ends the scan, and the size found so far stands.
        if (!*next) break;
        if (auto number = next->value().number()) last = *number;
        else if (const Keyword* op = next->value().keyword(); op && op->text == "Tf") size = last;
    }
    return size;
}

}  // namespace

std::vector<ShownAppearance> shown_appearances(const Document& document, const Page& page, const OptionalContent& layers) {
    std::vector<ShownAppearance> out;
    const Object* annotations = document.entry(page.dict, "Annots");
    if (!annotations || !annotations->array()) return out;
    // A file whose fields' appearances are to be made anew from their values.
    bool make_fields = false;
    if (const Dict* catalog = document.catalog())
        if (const Object* form = document.entry(*catalog, "AcroForm"); form && form->dict())
            if (const Object* need = document.entry(*form->dict(), "NeedAppearances"))
                make_fields = std::get_if<bool>(&need->value) && std::get<bool>(need->value);
    for (const Object& item : *annotations->array()) {
        const Dict* annotation = document.dict(item);
        if (!annotation) continue;
        const Object* flags = document.entry(*annotation, "F");
        int f = flags && flags->number() ? static_cast<int>(*flags->number()) : 0;
        // Either bit is enough: 2 and 32 are both left out, while 4 passes. Missing flags count as
        // 0.
        if (f & (hidden_flag | no_view_flag)) continue;
        if (auto oc = annotation->find("OC"); oc != annotation->end() && layers.hides(oc->second)) continue;
        const Object* form = normal_appearance(document, *annotation);
        auto rect = rectangle(document.entry(*annotation, "Rect"));
        if (!rect) continue;
        const Object* subtype = document.entry(*annotation, "Subtype");
        std::string_view kind = subtype && subtype->name() ? std::string_view(subtype->name()->text) : std::string_view{};
        // Text is made for free text or a widget without a usable form, and for a widget that has
        // one when the file wants its appearances made anew. Other kinds go on to the form below.
        if ((!form && (kind == "FreeText" || kind == "Widget")) || (make_fields && kind == "Widget")) {
            std::string text = made_text(document, *annotation, kind);
            if (text.empty()) continue;
            const auto [rx0, ry0, rx1, ry1] = *rect;
            double size = appearance_size(document, *annotation);
            // Without a named size the text takes 0.6 of the rectangle's height, kept between 4
            // and 12: a height of 15 gives 9, one of 40 gives 12 and one of 5 gives 4.
            if (size <= 0) size = std::clamp((ry1 - ry0) * 0.6, 4.0, 12.0);
            out.push_back({Object{}, Matrix{}, std::move(text), Box{rx0, ry0, rx1, ry1}, size});
            continue;
        }
        if (!form) continue;
        const Dict* form_dict = document.dict(*form);
        if (!form_dict) continue;
        // The form's box, through its matrix, is fitted to the rectangle.
        auto box = rectangle(document.entry(*form_dict, "BBox"));
        if (!box) continue;
        const Object* matrix_entry = document.entry(*form_dict, "Matrix");
        Matrix matrix = matrix_entry ? Matrix::of(*matrix_entry) : Matrix{};
        const auto [bx0, by0, bx1, by1] = *box;
        // The matrix may turn the box, so two corners would not give its bounds. A box 0 0 10 20
        // turned a quarter to the left spans x from -20 to 0 and y from 0 to 10.
        std::array<Point, 4> corners{matrix.apply(bx0, by0), matrix.apply(bx1, by0), matrix.apply(bx0, by1), matrix.apply(bx1, by1)};
        double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Point& p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        const auto [rx0, ry0, rx1, ry1] = *rect;
        // A form without width or height keeps a scale of 1 on that axis, which avoids a division
        // by zero.
        double sx = x1 > x0 ? (rx1 - rx0) / (x1 - x0) : 1;
        double sy = y1 > y0 ? (ry1 - ry0) / (y1 - y0) : 1;
        // The offset brings the scaled lower left corner onto the rectangle's. With x from 10 to
        // 60 fitted into 100 to 200, sx is 2 and the offset 80, so 10 lands on 100 and 60 on 200.
        out.push_back({*form, Matrix{sx, 0, 0, sy, rx0 - sx * x0, ry0 - sy * y0}, {}, {}, 0});
    }
    return out;
}

}  // namespace pagemill::pdf

/*
 * Loads a PDF by searching its text for "N G obj" and "trailer" instead of following the
 * cross-reference table, so a file with a damaged table can still be read. open() fixes the order:
 * scan() fills the object, stream and trailer maps, open_security() needs that trailer, and
 * unpack_object_streams() needs the security handler to decode its streams. Afterwards resolve()
 * follows references through the object map, stream_data() decrypts and decodes a stream on
 * request, and pages() walks the page tree with inherited resources and boxes.
 */
#include "pdf/pdf_document.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "errors.h"
#include "bounds.h"
#include "pdf/stream_filters.h"

namespace pagemill::pdf {
namespace {

constexpr std::size_t max_objects = 1'000'000;

// One shared null object lets resolve() return a reference even when there is nothing to refer to.
const Object null_object{};

struct ObjectId {
    long number;
    long generation;
};

// The object number and generation of the "N G obj" that ends at `obj` (the position of "obj").
std::optional<ObjectId> object_id_before(std::string_view text, std::size_t obj) {
    // Reads right to left: for "12 0 obj" it steps back over the space, takes 0 as the generation,
    // then steps over the next space and takes 12 as the number.
    std::size_t p = obj;
    auto skip_space_back = [&] {
        while (p > 0 && is_pdf_space(text[p - 1])) --p;
    };
    auto digits_back = [&] {
        std::size_t end = p;
        while (p > 0 && std::isdigit(static_cast<unsigned char>(text[p - 1]))) --p;
        return end > p;
    };
    // strtol needs a terminated string, which a view into the file is not, hence the copy.
    auto number_at = [&](std::size_t end) { return std::strtol(std::string(text.substr(p, end - p)).c_str(), nullptr, 10); };
    skip_space_back();
    std::size_t generation_end = p;
    // p == obj means no space stood before "obj", as in "0obj", which is not accepted.
    if (p == obj || !digits_back()) return std::nullopt;
    long generation = number_at(generation_end);
    skip_space_back();
    std::size_t number_end = p;
    if (!digits_back()) return std::nullopt;
    // The number has to start a token: "x12 0 obj" is not object 12.
    if (p > 0 && !is_pdf_space(text[p - 1]) && !is_pdf_delimiter(text[p - 1])) return std::nullopt;
    return ObjectId{number_at(number_end), generation};
}

// Looks at the Type value as it stands; a reference to a name is not followed.
bool has_type(const Dict& dict, std::string_view type) {
    auto found = dict.find("Type");
    return found != dict.end() && found->second.name() && found->second.name()->text == type;
}

}  // namespace

std::optional<Error> Document::scan(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find("obj", at)) != std::string_view::npos) {
        std::size_t obj = at;
        at += 3;
        // The "obj" inside "endobj" starts no object, and the next test drops longer words such as
        // "object".
        if (obj >= 3 && text.substr(obj - 3, 3) == "end") continue;
        if (at < text.size() && !is_pdf_space(text[at]) && !is_pdf_delimiter(text[at])) continue;
        auto id = object_id_before(text, obj);
        if (!id || objects_.size() >= max_objects) continue;
        Parser parser(text, at);
        auto parsed = parser.next();
        // Hitting a resource limit ends the whole load; other parse errors cost just this object,
        // and the search goes on behind its "obj".
        if (parsed && !*parsed && parsed->error().code == ErrorCode::resourceLimit) return parsed->error();
        if (!parsed || !*parsed) continue;
        Object object = std::move(parsed->value());
        // Taken before the next token is read, so that when no stream follows, the search resumes
        // right after the object.
        std::size_t after = parser.position();
        auto keyword = parser.next();
        if (keyword && *keyword && keyword->value().keyword() && keyword->value().keyword()->text == "stream" && object.dict()) {
            std::size_t start = parser.position();
            // The line end after "stream", CR LF or LF, is not part of the data.
            if (start < text.size() && text[start] == '\r') ++start;
            if (start < text.size() && text[start] == '\n') ++start;
            std::size_t end = text.find("endstream", start);
            if (end == std::string_view::npos) end = text.size();
            std::size_t length = end - start;
            const Object& declared = object.dict()->count("Length") ? object.dict()->at("Length") : null_object;
            // Length is believed only up to the first "endstream": with 105 bytes before it, a
            // Length of 100 gives 100 and one of 500 gives 105. A Length given by reference is no
            // number here, as its object may not have been scanned yet, so the data then runs to
            // "endstream" too.
            if (auto n = declared.number(); n && *n >= 0 && *n <= static_cast<double>(length)) length = static_cast<std::size_t>(*n);
            streams_[id->number] = Stream{*object.dict(), text.substr(start, length), id->generation};
            // A cross-reference stream's dictionary doubles as a trailer. emplace keeps the first
            // value found for a key, whereas the "trailer" pass below overwrites.
            if (has_type(*object.dict(), "XRef"))
                for (auto& [key, value] : *object.dict()) trailer_.emplace(key, value);
            // Resuming at "endstream" keeps bytes of the data that happen to spell "obj" from
            // being taken for objects.
            after = end;
        }
        // Assignment lets a later definition replace an earlier one of the same number, which is
        // how updates appended to a PDF work.
        objects_[id->number] = std::move(object);
        at = std::max(at, after);
    }
    // Trailers are merged key by key in file order: the last value wins, and a key that later
    // trailers leave out stays.
    std::size_t trailer = 0;
    while ((trailer = text.find("trailer", trailer)) != std::string_view::npos) {
        Parser parser(text, trailer + 7);
        trailer += 7;
        auto parsed = parser.next();
        if (parsed && *parsed && parsed->value().dict())
            for (auto& [key, value] : *parsed->value().dict()) trailer_[key] = value;
    }
    return std::nullopt;
}

std::optional<Error> Document::unpack_object_streams() {
    std::vector<long> numbers;
    for (const auto& [number, stream] : streams_)
        if (has_type(stream.dict, "ObjStm")) numbers.push_back(number);
    for (long number : numbers) {
        // The generation given here does not matter: stream_data() looks up by number and decrypts
        // with the generation stored with the stream.
        Object ref{Ref{number, 0}};
        auto data = stream_data(ref);
        // No value means a filter that is not read here. Such a stream, or a damaged one, is
        // passed over and the others are still unpacked.
        if (!data) continue;
        if (!*data) {
            if (data->error().code == ErrorCode::resourceLimit) return data->error();
            continue;
        }
        const Dict& dict = streams_[number].dict;
        auto count = dict.count("N") ? dict.at("N").number() : std::nullopt;
        auto first = dict.count("First") ? dict.at("First").number() : std::nullopt;
        if (!count || !first || *count < 0 || *first < 0) continue;
        // unpacked_ owns the decoded text that the parsers below read through a view.
        unpacked_.push_back(std::move(data->value()));
        std::string_view text = unpacked_.back();
        Parser header(text);
        // The text opens with pairs of object number and offset, the offsets counting from First.
        // With First 12, "11 0 12 25" puts object 11 at 12 and object 12 at 37. A pair that cannot
        // be read ends the list, and those before it are kept.
        std::vector<std::pair<long, std::size_t>> entries;
        for (long i = 0; i < static_cast<long>(*count) && i < static_cast<long>(max_objects); ++i) {
            auto n = header.next();
            auto offset = header.next();
            if (!n || !*n || !offset || !*offset || !n->value().number() || !offset->value().number()) break;
            entries.emplace_back(static_cast<long>(*n->value().number()), static_cast<std::size_t>(*offset->value().number()));
        }
        for (auto [object_number, offset] : entries) {
            std::size_t at = static_cast<std::size_t>(*first) + offset;
            // A number already taken, by the scan or by an object stream handled before, keeps its
            // object.
            if (at >= text.size() || objects_.count(object_number)) continue;
            Parser parser(text, at);
            auto parsed = parser.next();
            if (parsed && *parsed) objects_[object_number] = std::move(parsed->value());
        }
    }
    return std::nullopt;
}

Result<Document> Document::open(std::string_view file) {
    Document document;
    if (auto failed = document.scan(file)) return *failed;
    if (auto failed = document.open_security()) return *failed;
    if (document.objects_.empty()) return malformed("pdf: no objects");
    if (auto failed = document.unpack_object_streams()) return *failed;
    return document;
}

// An encrypted file's security handler, before any stream is read: object streams are
// encrypted too. The encryption dictionary itself is never inside one.
std::optional<Error> Document::open_security() {
    auto encrypt = trailer_.find("Encrypt");
    // Without an Encrypt entry security_ stays unset, and stream_data() then skips decryption.
    if (encrypt == trailer_.end()) return std::nullopt;
    const Dict* dictionary = dict(encrypt->second);
    if (!dictionary) return encrypted("pdf: encrypted, the encryption dictionary is missing");
    // The values are resolved first because Security::open gets no document through which to
    // follow references.
    Dict encryption;
    for (const auto& [key, value] : *dictionary) encryption.emplace(key, resolve(value));
    std::string file_id;
    if (auto id = trailer_.find("ID"); id != trailer_.end())
        if (const Array* parts = resolve(id->second).array(); parts && !parts->empty() && resolve(parts->front()).string())
            file_id = resolve(parts->front()).string()->bytes;
    auto security = Security::open(encryption, file_id);
    if (!security) return security.error();
    security_ = std::move(security.value());
    return std::nullopt;
}

// Returns a reference to the argument itself when it is no reference, so the result must not
// outlive a temporary passed in. The limit on hops ends cycles: 5 pointing to 6 and 6 back to 5
// gives the null object.
const Object& Document::resolve(const Object& object) const {
    const Object* current = &object;
    for (int hops = 0; hops < 32; ++hops) {
        const Ref* ref = current->ref();
        if (!ref) return *current;
        auto found = objects_.find(ref->number);
        if (found == objects_.end()) return null_object;
        current = &found->second;
    }
    return null_object;
}

// Three outcomes: no value when the object is no reference to a stream or has a filter that is not
// read, an error when decoding fails, else the decoded bytes. It needs the reference itself, since
// streams are kept by object number.
std::optional<Result<std::string>> Document::stream_data(const Object& object) {
    const Ref* ref = object.ref();
    if (!ref) return std::nullopt;
    auto found = streams_.find(ref->number);
    if (found == streams_.end()) return std::nullopt;
    const Stream& stream = found->second;
    // The filters in the order they are undone, each with its parameters.
    std::vector<std::pair<FilterKind, const Dict*>> filters;
    // The result is never a null pointer: a missing entry gives the null object, so the uses below
    // need no check.
    auto entry = [&](const char* key) {
        auto at = stream.dict.find(key);
        return at == stream.dict.end() ? &null_object : &resolve(at->second);
    };
    const Object* names = entry("Filter");
    const Object* params = entry("DecodeParms");
    // One filter may stand alone, and the parameters of the first one alone beside a list.
    Array one_name, one_params;
    if (names->name()) one_name.push_back(*names);
    if (!params->array()) one_params.push_back(*params);
    const Array& name_list = names->array() ? *names->array() : one_name;
    const Array& params_list = params->array() ? *params->array() : one_params;
    for (std::size_t i = 0; i < name_list.size(); ++i) {
        const Name* name = resolve(name_list[i]).name();
        FilterKind kind = name ? filter_kind(name->text) : FilterKind::unknown;
        // An image's data is never text; a filter of no known kind cannot be read.
        if (kind == FilterKind::image || kind == FilterKind::unknown) return std::nullopt;
        // Parameters belong to the filter at the same position: for [/ASCII85Decode /FlateDecode]
        // with [null <</Predictor 12>>], the predictor goes with Flate. A list that is too short
        // leaves later filters without any.
        filters.emplace_back(kind, i < params_list.size() ? dict(params_list[i]) : nullptr);
    }
    // Cross-reference streams are never encrypted.
    std::string data(stream.raw);
    // Decryption comes before the filters because a PDF writer encrypts data that is already
    // filtered.
    if (security_ && !has_type(stream.dict, "XRef")) data = security_->decrypt_stream(stream.raw, ref->number, stream.generation);
    // A stream damaged part-way gives what it decoded before the damage.
    for (auto [kind, parameters] : filters) {
        Inflated decoded;
        switch (kind) {
            case FilterKind::ascii_hex: decoded = decode_ascii_hex(data); break;
            case FilterKind::ascii85: decoded = decode_ascii85(data); break;
            case FilterKind::run_length: decoded = decode_run_length(data, limits::max_entry, budget_); break;
            case FilterKind::lzw: {
                // EarlyChange counts as 1 when absent, the default of the PDF format.
                auto early = parameters && parameters->count("EarlyChange") ? parameters->at("EarlyChange").number() : std::nullopt;
                decoded = decode_lzw(data, early.value_or(1) != 0, limits::max_entry, budget_);
                break;
            }
            default: {
                Bytes raw(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
                decoded = inflate_zlib_prefix(raw, limits::max_entry, budget_);
                break;
            }
        }
        // Partial data outweighs an error, except a resource limit, which is reported even when
        // something was decoded.
        if (decoded.error && (decoded.data.empty() || decoded.error->code == ErrorCode::resourceLimit))
            return Result<std::string>(*decoded.error);
        // Predictors exist for Flate and LZW data only, and are undone before the next filter sees
        // the bytes.
        if (parameters && (kind == FilterKind::flate || kind == FilterKind::lzw)) {
            Inflated undone = undo_predictor(std::move(decoded.data), predictor_of(*parameters));
            if (undone.error && undone.data.empty()) return Result<std::string>(*undone.error);
            decoded.data = std::move(undone.data);
        }
        data = std::move(decoded.data);
    }
    return Result<std::string>(std::move(data));
}

// Corners may come in either order: [612 792 0 0] becomes 0, 0, 612, 792. Anything but four
// numbers counts as no box, so inherit() then leaves the inherited one in place.
std::optional<Box> Document::box(const Dict& node, const char* key) const {
    auto found = node.find(key);
    if (found == node.end()) return std::nullopt;
    const Array* corners = resolve(found->second).array();
    if (!corners || corners->size() != 4) return std::nullopt;
    double n[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto value = resolve((*corners)[i]).number();
        if (!value) return std::nullopt;
        n[i] = *value;
    }
    return Box{std::min(n[0], n[2]), std::min(n[1], n[3]), std::max(n[0], n[2]), std::max(n[1], n[3])};
}

// The node's own resources and boxes in place of those it inherits.
void Document::inherit(Inherited& into, const Dict& node) const {
    // A node's Resources replace the inherited dictionary whole; the two are not merged.
    if (auto own = node.find("Resources"); own != node.end())
        if (const Dict* r = dict(own->second)) into.resources = *r;
    if (auto media = box(node, "MediaBox")) into.media_box = media;
    if (auto crop = box(node, "CropBox")) into.crop_box = crop;
}

Page Document::page(const Dict& node, Inherited inherited) const {
    inherit(inherited, node);
    std::optional<Box> visible = inherited.crop_box ? inherited.crop_box : inherited.media_box;
    if (inherited.crop_box && inherited.media_box) {
        const Box& m = *inherited.media_box;
        // The crop box is cut to the media box: crop -10 -10 600 800 on media 0 0 612 792 leaves 0
        // 0 600 792.
        Box within{std::max(visible->x0, m.x0), std::max(visible->y0, m.y0), std::min(visible->x1, m.x1), std::min(visible->y1, m.y1)};
        // A crop box beside the media box is taken as it stands.
        if (within.x0 < within.x1 && within.y0 < within.y1) visible = within;
    }
    return Page{node, std::move(inherited.resources), visible};
}

void Document::walk(const Object& node, const Inherited& inherited, std::vector<Page>& out, std::size_t depth,
                    std::vector<long>& seen) const {
    if (depth > limits::max_depth || out.size() >= limits::max_pages) return;
    // `seen` is shared by the whole walk, so a Kids entry that points back to an ancestor ends
    // there, and a page listed twice is given once.
    if (const Ref* ref = node.ref()) {
        if (std::find(seen.begin(), seen.end(), ref->number) != seen.end()) return;
        seen.push_back(ref->number);
    }
    const Dict* dict = this->dict(node);
    if (!dict) return;
    auto kids = dict->find("Kids");
    // A node without Kids is taken as a page, whatever its Type says.
    if (kids == dict->end()) {
        out.push_back(page(*dict, inherited));
        return;
    }
    // Works on a copy, so what this node sets reaches its own kids but not its siblings.
    Inherited passed = inherited;
    inherit(passed, *dict);
    if (const Array* list = resolve(kids->second).array())
        for (const Object& kid : *list) walk(kid, passed, out, depth + 1, seen);
}

const Dict* Document::catalog() const {
    if (auto root = trailer_.find("Root"); root != trailer_.end())
        if (const Dict* found = dict(root->second)) return found;
    // When the trailer has no usable Root, the first object of type Catalog stands in for it.
    for (const auto& [number, object] : objects_)
        if (const Dict* d = object.dict(); d && has_type(*d, "Catalog")) return d;
    return nullptr;
}

std::vector<Page> Document::pages() const {
    std::vector<Page> out;
    std::vector<long> seen;
    const Dict* catalog = this->catalog();
    if (catalog && catalog->count("Pages")) walk(catalog->at("Pages"), Inherited{}, out, 0, seen);
    if (!out.empty()) return out;
    // When the tree yields nothing, objects of type Page are taken in the order of the object map,
    // with just their own resources and boxes, since no parents were walked to inherit from.
    for (const auto& [number, object] : objects_)
        if (const Dict* d = object.dict(); d && d->count("Type") && d->at("Type").name() && d->at("Type").name()->text == "Page")
            out.push_back(page(*d, Inherited{}));
    return out;
}

}  // namespace pagemill::pdf

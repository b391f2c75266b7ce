/*
 * Builds a PDF's object table by searching the bytes for "N G obj" instead of following the file's
 * cross-reference offsets, so a file whose offsets are wrong can still be read. Opening goes in a
 * fixed order: scan fills the objects, streams and trailer, encryption and emptiness are checked,
 * and then object streams are unpacked out of the streams found. Afterwards references are looked
 * up by object number alone, and pages come from the catalog's tree or, if that gives none, from
 * the page objects themselves.
 */
#include "pdf_document.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "errors.h"
#include "bounds.h"

namespace pagemill::pdf {
namespace {

constexpr std::size_t max_objects = 1'000'000;

// Lives as long as the program, so that functions returning a reference have something to return
// for a missing object.
const Object null_object{};

// The object number and start of the "N G obj" that ends at `obj` (the position of "obj").
std::optional<long> object_number_before(std::string_view text, std::size_t obj) {
    // Reads backwards: for "12 0 obj" it passes the space, the generation 0 and the next space,
    // then takes 12 as the number. The generation must be there but is not kept.
    std::size_t p = obj;
    auto skip_space_back = [&] {
        while (p > 0 && is_pdf_space(text[p - 1])) --p;
    };
    auto digits_back = [&] {
        std::size_t end = p;
        while (p > 0 && std::isdigit(static_cast<unsigned char>(text[p - 1]))) --p;
        return end > p;
    };
    skip_space_back();
    // When p has not moved there was no space before "obj", so "12 0obj" is not taken as an
    // object.
    if (p == obj || !digits_back()) return std::nullopt;
    skip_space_back();
    std::size_t number_end = p;
    if (!digits_back()) return std::nullopt;
    // The number must begin a token: "a12 0 obj" is refused, while one at the very start of the
    // text passes.
    if (p > 0 && !is_pdf_space(text[p - 1]) && !is_pdf_delimiter(text[p - 1])) return std::nullopt;
    return std::strtol(std::string(text.substr(p, number_end - p)).c_str(), nullptr, 10);
}

bool has_flate_only(const Object& filter) {
    if (const Name* name = filter.name()) return name->text == "FlateDecode" || name->text == "Fl";
    // all_of holds for an empty list, hence the separate test that there is at least one filter.
    if (const Array* list = filter.array())
        return std::all_of(list->begin(), list->end(), [](const Object& f) { return f.name() && (f.name()->text == "FlateDecode" || f.name()->text == "Fl"); }) && !list->empty();
    return false;
}

}  // namespace

std::optional<Error> Document::scan(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find("obj", at)) != std::string_view::npos) {
        std::size_t obj = at;
        at += 3;
        // The search also hits the tail of "endobj", and the next test passes over words such as
        // "object"; "obj<<" is accepted, since a delimiter may follow directly.
        if (obj >= 3 && text.substr(obj - 3, 3) == "end") continue;
        if (at < text.size() && !is_pdf_space(text[at]) && !is_pdf_delimiter(text[at])) continue;
        auto number = object_number_before(text, obj);
        if (!number || objects_.size() >= max_objects) continue;
        Parser parser(text, at);
        auto parsed = parser.next();
        // Only a resource limit ends the scan. An object that fails to parse otherwise is left
        // out, and the search goes on just after its "obj".
        if (parsed && !*parsed && parsed->error().code == ErrorCode::resourceLimit) return parsed->error();
        if (!parsed || !*parsed) continue;
        Object object = std::move(parsed->value());
        // Kept before looking for "stream", so that without that keyword the search resumes right
        // after the object and not after the token that follows it.
        std::size_t after = parser.position();
        auto keyword = parser.next();
        if (keyword && *keyword && keyword->value().keyword() && keyword->value().keyword()->text == "stream" && object.dict()) {
            std::size_t start = parser.position();
            if (start < text.size() && text[start] == '\r') ++start;
            if (start < text.size() && text[start] == '\n') ++start;
            std::size_t end = text.find("endstream", start);
            if (end == std::string_view::npos) end = text.size();
            std::size_t length = end - start;
            // Length counts only as a number from 0 up to the distance to "endstream". With 100
            // bytes before "endstream", a Length of 98 gives 98 bytes, while 120 or a missing
            // Length gives all 100.
            const Object& declared = object.dict()->count("Length") ? object.dict()->at("Length") : null_object;
            if (auto n = declared.number(); n && *n >= 0 && *n <= static_cast<double>(length)) length = static_cast<std::size_t>(*n);
            streams_[*number] = Stream{*object.dict(), text.substr(start, length)};
            const Dict& d = *object.dict();
            // A cross-reference stream's dictionary doubles as a trailer. Here emplace keeps a
            // key's first value, whereas the "trailer" dictionaries read below overwrite it.
            if (auto type = d.find("Type"); type != d.end() && type->second.name() && type->second.name()->text == "XRef")
                for (auto& [key, value] : d) trailer_.emplace(key, value);
            // Resuming at "endstream" keeps "obj" inside the stream's data from being read as an
            // object.
            after = end;
        }
        // A number defined again further on replaces the earlier object, as updates appended to a
        // PDF intend. The move must come after the dictionary has been copied into streams_.
        objects_[*number] = std::move(object);
        at = std::max(at, after);
    }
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
    for (const auto& [number, stream] : streams_) {
        auto type = stream.dict.find("Type");
        if (type != stream.dict.end() && type->second.name() && type->second.name()->text == "ObjStm") numbers.push_back(number);
    }
    for (long number : numbers) {
        Object ref{Ref{number, 0}};
        auto data = stream_data(ref);
        // Nothing comes back for a stream with other filters, and it is skipped like a damaged
        // one; only a resource limit makes opening fail.
        if (!data) continue;
        if (!*data) {
            if (data->error().code == ErrorCode::resourceLimit) return data->error();
            continue;
        }
        const Dict& dict = streams_[number].dict;
        auto count = dict.count("N") ? dict.at("N").number() : std::nullopt;
        auto first = dict.count("First") ? dict.at("First").number() : std::nullopt;
        if (!count || !first || *count < 0 || *first < 0) continue;
        unpacked_.push_back(std::move(data->value()));
        std::string_view text = unpacked_.back();
        Parser header(text);
        std::vector<std::pair<long, std::size_t>> entries;
        for (long i = 0; i < static_cast<long>(*count) && i < static_cast<long>(max_objects); ++i) {
            auto n = header.next();
            auto offset = header.next();
            // The header is cut off at the first pair that is not two numbers; the pairs before it
            // are still used.
            if (!n || !*n || !offset || !*offset || !n->value().number() || !offset->value().number()) break;
            entries.emplace_back(static_cast<long>(*n->value().number()), static_cast<std::size_t>(*offset->value().number()));
        }
        for (auto [object_number, offset] : entries) {
            // Offsets count from First: with First 10 and the header "11 0 12 5", object 12 starts
            // at byte 15.
            std::size_t at = static_cast<std::size_t>(*first) + offset;
            // An object already known stays, so one found directly in the file wins over one of
            // the same number in an object stream.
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
    // Tested before unpacking, because the streams of an encrypted file hold ciphertext that would
    // not inflate.
    if (document.trailer_.count("Encrypt")) return encrypted("pdf: encrypted");
    if (document.objects_.empty()) return malformed("pdf: no objects");
    if (auto failed = document.unpack_object_streams()) return *failed;
    return document;
}

const Object& Document::resolve(const Object& object) const {
    const Object* current = &object;
    // The bound ends references that lead back to themselves; a chain of more than 31 references
    // reads as null.
    for (int hops = 0; hops < 32; ++hops) {
        const Ref* ref = current->ref();
        if (!ref) return *current;
        auto found = objects_.find(ref->number);
        if (found == objects_.end()) return null_object;
        current = &found->second;
    }
    return null_object;
}

// Takes the reference itself, since streams are found by number. Nothing is returned when it names
// no stream or a filter other than Flate is used; an error means that inflating failed.
std::optional<Result<std::string>> Document::stream_data(const Object& object) {
    const Ref* ref = object.ref();
    if (!ref) return std::nullopt;
    auto found = streams_.find(ref->number);
    if (found == streams_.end()) return std::nullopt;
    const Stream& stream = found->second;
    auto filter = stream.dict.find("Filter");
    Bytes raw(reinterpret_cast<const std::uint8_t*>(stream.raw.data()), stream.raw.size());
    if (filter == stream.dict.end()) return Result<std::string>(std::string(stream.raw));
    const Object& value = resolve(filter->second);
    if (!has_flate_only(value)) return std::nullopt;
    std::size_t passes = value.array() ? value.array()->size() : 1;
    auto data = inflate_zlib(raw, limits::max_entry, budget_);
    for (std::size_t i = 1; i < passes && data; ++i) {
        // Moved into its own string, because data is assigned anew while these bytes are being
        // read. A list of two Flate filters makes one such extra pass, drawing on the same budget.
        std::string previous = std::move(data.value());
        data = inflate_zlib(Bytes(reinterpret_cast<const std::uint8_t*>(previous.data()), previous.size()), limits::max_entry, budget_);
    }
    return data;
}

void Document::walk(const Object& node, const Dict& inherited, std::vector<Page>& out, std::size_t depth,
                    std::vector<long>& seen) const {
    if (depth > limits::max_depth || out.size() >= limits::max_pages) return;
    if (const Ref* ref = node.ref()) {
        // A referenced node is visited once, which ends loops among Kids; the depth limit bounds
        // the recursion besides.
        if (std::find(seen.begin(), seen.end(), ref->number) != seen.end()) return;
        seen.push_back(ref->number);
    }
    const Dict* dict = this->dict(node);
    if (!dict) return;
    Dict resources = inherited;
    // A node's own Resources replace the inherited ones whole; the two are not merged.
    if (auto own = dict->find("Resources"); own != dict->end())
        if (const Dict* r = this->dict(own->second)) resources = *r;
    auto kids = dict->find("Kids");
    // Kids decides, not Type: a node that has the key is a branch, even if its value is no array,
    // and one without it is a page.
    if (kids != dict->end()) {
        if (const Array* list = resolve(kids->second).array())
            for (const Object& kid : *list) walk(kid, resources, out, depth + 1, seen);
        return;
    }
    out.push_back(Page{*dict, std::move(resources)});
}

std::vector<Page> Document::pages() const {
    std::vector<Page> out;
    std::vector<long> seen;
    const Dict* catalog = nullptr;
    if (auto root = trailer_.find("Root"); root != trailer_.end()) catalog = dict(root->second);
    // Without a usable Root, the first object of type Catalog serves.
    if (!catalog)
        for (const auto& [number, object] : objects_)
            if (const Dict* d = object.dict(); d && d->count("Type") && d->at("Type").name() && d->at("Type").name()->text == "Catalog") {
                catalog = d;
                break;
            }
    if (catalog && catalog->count("Pages")) walk(catalog->at("Pages"), Dict{}, out, 0, seen);
    if (!out.empty()) return out;
    // The tree gave no page, so objects of type Page are taken in the order objects_ holds them,
    // with only their own Resources, as nothing is inherited here.
    for (const auto& [number, object] : objects_)
        if (const Dict* d = object.dict(); d && d->count("Type") && d->at("Type").name() && d->at("Type").name()->text == "Page") {
            Dict resources;
            if (auto r = d->find("Resources"); r != d->end())
                if (const Dict* rd = dict(r->second)) resources = *rd;
            out.push_back(Page{*d, std::move(resources)});
        }
    return out;
}

}  // namespace pagemill::pdf

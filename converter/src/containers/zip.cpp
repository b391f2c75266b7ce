/*
 * Finds the end record of a zip archive, walks the central directory into a list of entries, and
 * unpacks one entry by name on request. Opening has to succeed before anything can be read.
 * Reading looks the entry up, follows its offset to the local header, and copies or inflates the
 * bytes behind it. Inflating draws on a budget held by the archive, so the total over several
 * reads is bounded too. Resolving a path is separate work on text alone.
 */
#include "containers/zip.h"

#include <algorithm>
#include <charconv>

#include "errors.h"
#include "containers/little_endian.h"
#include "bounds.h"

namespace pagemill {
namespace {

constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t central_signature = 0x02014b50;
constexpr std::uint32_t local_signature = 0x04034b50;

// Searches backwards, because the record sits at the end of the archive, followed by a comment of
// at most 0xffff bytes. With 100 bytes of data the positions tried run from 78 down to 0: the loop
// tests before it decrements, so `lowest` itself is still tried.
std::optional<std::size_t> find_end_record(Bytes data) {
    if (data.size() < 22) return std::nullopt;
    std::size_t lowest = data.size() > 22 + 0xffff ? data.size() - 22 - 0xffff : 0;
    for (std::size_t at = data.size() - 22 + 1; at-- > lowest;)
        if (u32le(data, at) == end_signature) return at;
    return std::nullopt;
}

}  // namespace

Result<ZipArchive> ZipArchive::open(Bytes data) {
    auto end = find_end_record(data);
    if (!end) return malformed("zip: no end of central directory");
    std::size_t count = u16le(data, *end + 10);
    std::size_t offset = u32le(data, *end + 16);
    if (count > limits::max_entries) return resource_limit("zip: too many entries");
    std::vector<Entry> entries;
    entries.reserve(count);
    std::size_t at = offset;
    for (std::size_t i = 0; i < count; ++i) {
        // The order of the tests matters: once `at` is known to lie within the data the
        // subtraction can't wrap, and 46 bytes must remain before the fields are read. This also
        // catches a previous record whose extra field or comment ran past the end.
        if (at > data.size() || data.size() - at < 46 || u32le(data, at) != central_signature)
            return malformed("zip: broken central directory");
        std::size_t name_len = u16le(data, at + 28), extra_len = u16le(data, at + 30), comment_len = u16le(data, at + 32);
        if (data.size() - at - 46 < name_len) return malformed("zip: name beyond the end");
        Entry entry{std::string(reinterpret_cast<const char*>(data.data() + at + 46), name_len),
                    static_cast<std::uint16_t>(u16le(data, at + 10)),
                    (u16le(data, at + 8) & 1) != 0,
                    u32le(data, at + 20),
                    u32le(data, at + 24),
                    u32le(data, at + 42)};
        entries.push_back(std::move(entry));
        at += 46 + name_len + extra_len + comment_len;
    }
    return ZipArchive(data, std::move(entries));
}

const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

bool ZipArchive::contains(std::string_view name) const { return find(name) != nullptr; }

Result<std::string> ZipArchive::read(std::string_view name) {
    const Entry* entry = find(name);
    if (!entry) return missing_part("zip: no entry " + std::string(name));
    if (entry->encrypted) return encrypted("zip: encrypted entry " + entry->name);
    std::size_t at = entry->local_header;
    if (at > data_.size() || data_.size() - at < 30 || u32le(data_, at) != local_signature)
        return malformed("zip: broken local header");
    // The name and extra lengths are read again from the local header, as they may differ from
    // those of the central directory; the compressed size comes from the directory.
    std::size_t start = at + 30 + u16le(data_, at + 26) + u16le(data_, at + 28);
    if (start > data_.size() || data_.size() - start < entry->compressed_size)
        return malformed("zip: entry beyond the end");
    Bytes body = data_.subspan(start, entry->compressed_size);
    if (entry->method == 0) {
        if (body.size() > limits::max_entry) return resource_limit("zip: entry over the limit");
        return std::string(reinterpret_cast<const char*>(body.data()), body.size());
    }
    if (entry->method == 8) return inflate_raw(body, limits::max_entry, budget_);
    return unsupported("zip: compression method " + std::to_string(entry->method));
}

namespace {

// A segment of an address with its "%XX" escapes decoded; a "%" without two hex digits stays.
std::string decode_percent(std::string_view segment) {
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = segment.data() + i + 1;
        // "%41" parses to 0x41 and adds "A". The length test keeps both digits inside the segment,
        // and the pointer test rejects "%4g", where parsing stops after one digit.
        if (segment[i] == '%' && i + 2 < segment.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            out.push_back(static_cast<char>(byte));
            i += 2;
        } else {
            out.push_back(segment[i]);
        }
    }
    return out;
}

}  // namespace

// Splits before decoding, so an escaped slash stays inside its part. With the base
// "word/document.xml", the target "../media/a%20b.png" drops "word" and gives "media/a b.png". A
// ".." with nothing left to drop is ignored.
std::string resolve_zip_path(std::string_view base, std::string_view target) {
    std::vector<std::string> parts;
    auto push_all = [&parts](std::string_view path, bool address) {
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) slash = path.size();
            std::string_view part = path.substr(start, slash - start);
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(address ? decode_percent(part) : std::string(part));
            }
            start = slash + 1;
        }
    };
    if (!target.starts_with('/')) {
        std::size_t slash = base.rfind('/');
        if (slash != std::string_view::npos) push_all(base.substr(0, slash), false);
    }
    push_all(target, true);
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
    return out;
}

}  // namespace pagemill

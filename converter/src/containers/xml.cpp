/*
 * Walks XML text once from front to back and reports elements and text to a handler as it meets
 * them, building no tree. Element names are passed without their prefix; attributes keep theirs,
 * and the lookup helpers compare local names. Entities are decoded in text and attribute values.
 * Nesting is counted but end tags are not matched with start tags, so handlers must cope with
 * uneven input.
 */
#include "containers/xml.h"

#include <charconv>

#include "errors.h"
#include "bounds.h"

namespace pagemill {
namespace {

// "w:p" gives "p"; a name without a colon is returned whole.
std::string_view local_name(std::string_view name) {
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Accepts whatever is not a delimiter, including colons and bytes outside ASCII.
bool is_name_char(char c) { return !is_space(c) && c != '>' && c != '/' && c != '=' && c != '<'; }

}  // namespace

void append_utf8(std::string& out, std::uint32_t cp) {
    // Surrogates and values past the Unicode range have no valid UTF-8 form, so they become the
    // replacement character.
    if (cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) cp = 0xfffd;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        // The euro sign, 0x20ac, takes this branch: 2, 2 and 0x2c become the bytes e2 82 ac.
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

std::string decode_entities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        std::size_t semi = text.find(';', i);
        // A lone ampersand is kept as text. The distance limit stops it from pairing with a
        // semicolon much further on.
        if (semi == std::string_view::npos || semi - i > 12) {
            out.push_back('&');
            continue;
        }
        std::string_view entity = text.substr(i + 1, semi - i - 1);
        if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "amp") out += '&';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (entity == "nbsp") out += "\u00a0";
        else if (entity.starts_with('#') && entity.size() > 1) {
            std::uint32_t cp = 0;
            bool hex = entity[1] == 'x' || entity[1] == 'X';
            const char* first = entity.data() + (hex ? 2 : 1);
            auto [end, ec] = std::from_chars(first, entity.data() + entity.size(), cp, hex ? 16 : 10);
            // The number must fill the whole entity and fit in 32 bits. Otherwise only the
            // ampersand is written here and the following characters are copied by later rounds,
            // so "&#12z;" comes out unchanged.
            if (ec != std::errc{} || end != entity.data() + entity.size()) {
                out.push_back('&');
                continue;
            }
            append_utf8(out, cp);
        } else {
            out.push_back('&');
            continue;
        }
        // Lands on the semicolon, which the loop's own step then passes.
        i = semi;
    }
    return out;
}

// The first match wins whatever its prefix. An absent attribute and an empty one look the same to
// the caller, and the result is a view into the attribute list.
std::string_view attribute(const std::vector<XmlAttribute>& attributes, std::string_view name) {
    for (const auto& a : attributes)
        if (local_name(a.name) == name) return a.value;
    return {};
}

// For elements that carry both forms, such as id and r:id, where attribute would return whichever
// comes first.
std::string_view prefixed_attribute(const std::vector<XmlAttribute>& attributes, std::string_view name) {
    for (const auto& a : attributes)
        if (a.name.find(':') != std::string_view::npos && local_name(a.name) == name) return a.value;
    return {};
}

std::optional<Error> read_xml(std::string_view xml, XmlHandler& handler) {
    std::size_t depth = 0;
    std::size_t i = 0;
    // Reused for each tag, so a handler must copy the values it wants to keep beyond the call.
    std::vector<XmlAttribute> attributes;
    while (i < xml.size()) {
        std::size_t lt = xml.find('<', i);
        if (lt == std::string_view::npos) lt = xml.size();
        // Comments and CDATA split text, so an element's content can arrive in several pieces.
        // Runs of pure whitespace are passed on too.
        if (lt > i) handler.text(decode_entities(xml.substr(i, lt - i)));
        if (lt == xml.size()) break;
        std::string_view rest = xml.substr(lt);
        // Comments and CDATA have to be tested before the general "<!" case, which would end them
        // at their first '>'.
        if (rest.starts_with("<!--")) {
            std::size_t end = xml.find("-->", lt + 4);
            if (end == std::string_view::npos) return malformed("xml: open comment");
            i = end + 3;
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            std::size_t end = xml.find("]]>", lt + 9);
            if (end == std::string_view::npos) return malformed("xml: open CDATA");
            // CDATA is literal, so its text goes out without entity decoding.
            handler.text(xml.substr(lt + 9, end - lt - 9));
            i = end + 3;
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            std::size_t end = xml.find('>', lt);
            if (end == std::string_view::npos) return malformed("xml: open declaration");
            i = end + 1;
            continue;
        }
        bool closing = rest.starts_with("</");
        std::size_t p = lt + (closing ? 2 : 1);
        std::size_t name_start = p;
        while (p < xml.size() && is_name_char(xml[p])) ++p;
        std::string_view name = local_name(xml.substr(name_start, p - name_start));
        if (name.empty()) return malformed("xml: tag without a name");
        attributes.clear();
        bool self_closing = false;
        for (;;) {
            while (p < xml.size() && is_space(xml[p])) ++p;
            if (p >= xml.size()) return malformed("xml: open tag");
            if (xml[p] == '>') {
                ++p;
                break;
            }
            if (xml[p] == '/') {
                self_closing = true;
                ++p;
                continue;
            }
            std::size_t attr_start = p;
            while (p < xml.size() && is_name_char(xml[p])) ++p;
            std::string_view attr_name = xml.substr(attr_start, p - attr_start);
            if (attr_name.empty()) return malformed("xml: bad attribute");
            while (p < xml.size() && is_space(xml[p])) ++p;
            if (p >= xml.size() || xml[p] != '=') {
                // A name without a value is accepted and stored with an empty one.
                attributes.push_back({attr_name, {}});
                continue;
            }
            ++p;
            while (p < xml.size() && is_space(xml[p])) ++p;
            if (p >= xml.size() || (xml[p] != '"' && xml[p] != '\'')) return malformed("xml: unquoted attribute");
            char quote = xml[p];
            // Only the same kind of quote closes the value, so the other kind may appear inside
            // it.
            std::size_t close = xml.find(quote, p + 1);
            if (close == std::string_view::npos) return malformed("xml: open attribute value");
            attributes.push_back({attr_name, decode_entities(xml.substr(p + 1, close - p - 1))});
            p = close + 1;
        }
        if (closing) {
            // A stray end tag must not wrap the unsigned depth, but the handler still hears of it.
            if (depth > 0) --depth;
            handler.end(name);
        } else {
            // Tested before the handler is called, so an element at depth 201 is refused without
            // being reported.
            if (++depth > limits::max_depth) return resource_limit("xml: nesting too deep");
            handler.start(name, attributes);
            // The handler sees the same two calls for <a/> as for <a></a>.
            if (self_closing) {
                --depth;
                handler.end(name);
            }
        }
        i = p;
    }
    // Elements still open when the text runs out are no error; their end is not reported.
    return std::nullopt;
}

}  // namespace pagemill

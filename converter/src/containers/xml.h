#pragma once
// A small streaming XML reader: start tags with their attributes, end tags and text,
// entities decoded. Names are reported without their namespace prefix.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pagemill/pagemill.h"

namespace pagemill {

struct XmlAttribute {
    std::string_view name;
    std::string value;
};

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void start(std::string_view name, const std::vector<XmlAttribute>& attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
};

// Reads the whole document into the handler; deep nesting is `resourceLimit`, broken markup `malformed`.
std::optional<Error> read_xml(std::string_view xml, XmlHandler& handler);

// The value of an attribute by its name without prefix; "" when absent.
std::string_view attribute(const std::vector<XmlAttribute>& attributes, std::string_view name);

// The value of a namespaced attribute ("r:id" rather than "id"); "" when absent.
std::string_view prefixed_attribute(const std::vector<XmlAttribute>& attributes, std::string_view name);

// Text with the five named entities and numeric references decoded.
std::string decode_entities(std::string_view text);

// A code point as UTF-8 (invalid ones as U+FFFD).
void append_utf8(std::string& out, std::uint32_t code_point);

}  // namespace pagemill

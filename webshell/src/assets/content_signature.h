#pragma once
// Recognises a file's kind from its first bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace webshell::detail {

// The media type the content's signature shows, or nothing when the bytes
// carry no signature we know. Plain text has no signature: it is left to the
// file's extension.
std::optional<std::string_view> content_signature(std::span<const std::uint8_t> content);

}  // namespace webshell::detail

#pragma once
// The steps that turn a request path into table keys, shared by asset_key and
// the serving fallbacks.
#include <string>
#include <string_view>

namespace webshell::detail {

// Trailing "/" removed, percent escapes decoded (bad UTF-8 replaced), then
// "index.html" when empty, else without its one leading "/".
std::string decoded_request_path(std::string_view path);

// Components split on "/" and "\", empty ones dropped, joined behind one "/".
std::string key_from_components(std::string_view path);

}  // namespace webshell::detail

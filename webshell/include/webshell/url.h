#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "webshell/result.h"

namespace webshell {

// An absolute address, parsed and normalised.
struct Url {
    std::string text;  // normalised form
    std::string scheme;
    std::string host;
    std::optional<int> port;
    std::string path;

    static Result<Url> parse(std::string_view text);
};

}  // namespace webshell

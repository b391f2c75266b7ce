#pragma once
// The release document an endpoint serves: `version` (or `name`), optional
// `notes` and `pub_date`, and the package address and signature, per target
// under `platforms` or once at the top level.
#include <string_view>

#include "webshell/updater.h"

namespace webshell::updater {

struct ReleaseDocument {
    SemVer version;
    Release release;           // without the package until choose_package
    nlohmann::json platforms;  // null when the package is given at the top level
};

Result<ReleaseDocument> parse_release_document(std::string_view body);

// Fills in the package address and signature for `target`.
Result<void> choose_package(ReleaseDocument& document, std::string_view target);

}  // namespace webshell::updater

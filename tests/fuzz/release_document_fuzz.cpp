// Any bytes as an endpoint's release document, as they are and in the places of a
// well-formed one (its version, its date, a package entry): reading never crashes, a
// document read has a version, and a package it gives has a parsable address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "updater/release_document.h"
#include "webshell/text.h"
#include "webshell/url.h"

namespace {

void check(const std::string& body) {
    auto read = webshell::updater::parse_release_document(body);
    if (!read) {
        if (read.error().empty()) std::abort();
        return;
    }
    auto document = std::move(read).value();
    if (document.release.version.empty()) std::abort();
    std::string named = document.platforms.is_object() && !document.platforms.empty()
                            ? document.platforms.begin().key()
                            : std::string("linux-x86_64");
    for (const std::string& target : {named, std::string("linux-x86_64")}) {
        auto copy = document;
        if (auto chosen = webshell::updater::choose_package(copy, target); !chosen) {
            if (chosen.error().empty()) std::abort();
        } else if (!webshell::Url::parse(copy.release.package_url)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string quoted = nlohmann::json(std::string(webshell::utf8_repair(text))).dump();
    check(text);
    check(R"({"version":)" + quoted + "}");
    check(R"({"version":"1.2.3","pub_date":)" + quoted + "}");
    check(R"({"version":"1.2.3","url":)" + quoted + R"(,"signature":"s"})");
    check(R"({"version":"1.2.3","platforms":{"linux-x86_64":)" + text + "}}");
    check(R"({"name":"v1.2.3","notes":"n","platforms":)" + text + "}");
    return 0;
}

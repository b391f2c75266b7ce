/*
 * Asks the endpoints in order and lets the first usable answer decide. A null Update in a
 * successful result means there is nothing newer; an error means no endpoint gave a usable answer
 * or the chosen release has no usable package for this target. Failed requests and unreadable
 * documents only move the check on to the next endpoint.
 */
#include "webshell/updater.h"
#include "updater/http.h"
#include "updater/release_document.h"

namespace webshell::updater {
namespace {

// 1 << 20 is 1,048,576 bytes, the size limit handed to each document request.
constexpr std::size_t kMaxDocumentBytes = 1 << 20;

}  // namespace

Updater::Updater(std::vector<Url> endpoints, SemVer current_version, std::shared_ptr<const Options> options)
    : endpoints_(std::move(endpoints)), current_version_(std::move(current_version)), options_(std::move(options)) {}

Result<std::shared_ptr<Update>> Updater::check() const {
    std::string failures;
    for (const auto& endpoint : endpoints_) {
        auto answer = fetch_document(endpoint.text, *options_, kMaxDocumentBytes);
        std::optional<Result<ReleaseDocument>> document;
        // Status 204, No Content, ends the check without asking further endpoints.
        if (answer && answer->status == 204) return std::shared_ptr<Update>();
        if (answer) document.emplace(parse_release_document(answer->body));
        if (document && document->ok()) {
            ReleaseDocument& found = document->value();
            // An equal version counts as up to date too.
            if (found.version <= current_version_) return std::shared_ptr<Update>();
            if (auto chosen = choose_package(found, target()); !chosen) return error(chosen.error());
            return std::make_shared<Update>(current_version_.to_string(), std::move(found.release), options_);
        }
        if (!failures.empty()) failures += "; ";
        // `document` is filled whenever `answer` succeeded, so its error can be read here.
        failures += answer ? endpoint.text + ": " + document->error() : answer.error();
    }
    return error("none of the update endpoints answered with a release document (" + failures + ")");
}

}  // namespace webshell::updater

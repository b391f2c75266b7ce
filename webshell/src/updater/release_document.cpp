/*
 * Turns a release document's JSON into a checked version, date, notes and set of packages, then
 * picks the package for one target. Packages come either from a `platforms` object keyed by target
 * or from a single `url` and `signature` at the top level. Parsing checks the type of each member
 * it uses, and `choose_package` relies on that to read texts without testing them again, so it
 * must be given a document that came from `parse_release_document`.
 */
#include "updater/release_document.h"

namespace webshell::updater {
namespace {

// Deeper documents are refused before they are built, so that nothing that
// walks them later can run out of stack.
constexpr int kMaxDepth = 64;

Result<nlohmann::json> parse_json(std::string_view body) {
    bool too_deep = false;
    // Called for each parse event. Once the limit is passed it answers false for the rest of the
    // text, so nothing more is kept.
    nlohmann::json::parser_callback_t keep = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) too_deep = true;
        return !too_deep;
    };
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    auto json = nlohmann::json::parse(body, keep, false);
    // Tested first, so that excess depth is reported as such and not as a fault in the syntax or
    // shape of what is left.
    if (too_deep)
        return error("the release document is nested more than " + std::to_string(kMaxDepth) + " levels deep");
    if (json.is_discarded()) return error("the release document is not valid JSON");
    return json;
}

// An optional text member: absent and null both mean none.
Result<std::optional<std::string>> optional_text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::optional<std::string>();
    if (!it->is_string()) return error(std::string("the release document's `") + key + "` is not a text");
    return std::optional<std::string>(it->get<std::string>());
}

// A package entry: `url` and `signature`, both texts.
Result<void> check_package(const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) return error("the release document's " + where + " is not an object");
    for (const char* key : {"url", "signature"}) {
        auto it = entry.find(key);
        if (it == entry.end() || !it->is_string())
            return error("the release document's " + where + " has no text `" + key + "`");
    }
    // Only the URL's form is checked and the parsed value is dropped; the text itself is used
    // later. The signature's contents are not examined here.
    if (auto url = Url::parse(entry["url"].get<std::string>()); !url) return error(url.error());
    return {};
}

}  // namespace

Result<ReleaseDocument> parse_release_document(std::string_view body) {
    auto parsed = parse_json(body);
    if (!parsed) return error(parsed.error());
    nlohmann::json& json = parsed.value();
    if (!json.is_object()) return error("the release document is not a JSON object");

    // `name` counts only when `version` is absent. A `version` of null still wins and ends as a
    // missing version.
    auto version_key = json.contains("version") ? "version" : "name";
    auto version_text = optional_text(json, version_key);
    if (!version_text) return error(version_text.error());
    if (!*version_text) return error("the release document has no `version`");
    auto version = SemVer::parse(**version_text);
    if (!version) return error("the release document's version " + version.error());

    auto notes = optional_text(json, "notes");
    if (!notes) return error(notes.error());
    auto date = optional_text(json, "pub_date");
    if (!date) return error(date.error());
    std::optional<Timestamp> published;
    if (*date) {
        auto stamp = Timestamp::parse_rfc3339(**date);
        if (!stamp) return error("the release document's `pub_date` " + stamp.error());
        published = stamp.value();
    }

    // Stays null when the document has no `platforms`, which is how `choose_package` tells the two
    // layouts apart. An empty object is not null and means no packages.
    nlohmann::json platforms;
    if (auto it = json.find("platforms"); it != json.end()) {
        if (!it->is_object()) return error("the release document's `platforms` is not an object");
        // Every platform's entry is checked, so one malformed package refuses the document for all
        // targets.
        for (const auto& [name, entry] : it->items())
            if (auto ok = check_package(entry, "package for " + name); !ok) return error(ok.error());
        platforms = *it;
    } else if (json.contains("url") || json.contains("signature")) {
        if (auto ok = check_package(json, "top level"); !ok) return error(ok.error());
    }

    ReleaseDocument document{std::move(version).value(), {}, std::move(platforms)};
    document.release.version = std::move(**version_text);
    document.release.date = std::move(date).value();
    document.release.published = published;
    document.release.notes = std::move(notes).value();
    // The whole document is moved last, after its members have been read; `platforms` is a copy
    // and does not depend on it.
    document.release.document = std::move(json);
    return document;
}

Result<void> choose_package(ReleaseDocument& document, std::string_view target) {
    const nlohmann::json& whole = document.release.document;
    const nlohmann::json* entry = &whole;
    if (!document.platforms.is_null()) {
        // The target must equal the key exactly. An unknown one leaves `entry` null, and the top
        // level is not tried instead.
        auto it = document.platforms.find(target);
        entry = it == document.platforms.end() ? nullptr : &*it;
    }
    // An entry with `url` is known to have `signature` too, since parsing refuses one without the
    // other. On an error the release's package fields are left as they were.
    if (!entry || !entry->contains("url"))
        return error("the release " + document.release.version + " has no package for " + std::string(target));
    document.release.package_url = (*entry)["url"].get<std::string>();
    document.release.signature = (*entry)["signature"].get<std::string>();
    return {};
}

}  // namespace webshell::updater

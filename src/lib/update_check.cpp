/*
 * Answers a page's update check by querying two release addresses in the preferred order. The
 * command reads its one argument on the calling thread, then a pool task runs the blocking check
 * and resolves or rejects the call. A found release is copied into UpdateMetadata, registered in
 * the calling web view's resource table and turned into JSON. Failures travel as error results up
 * to the command, which rejects the call with their text.
 */
#include "lib/update_check.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "release_endpoints.h"
#include "webshell/plugins.h"
#include "webshell/runtime.h"
#ifdef KORVEL_TEST_HOOKS
#include "test_update_settings.h"
#endif

namespace korvel {
namespace {

constexpr const char* kCommand = "check_update_routed";
constexpr const char* kPreferCn = "preferCn";

std::string invalid_args(const std::string& reason) {
    return std::string("invalid args `") + kPreferCn + "` for command `" + kCommand + "`: " + reason;
}

// Bytes are tested first, because a binary payload is no object either and would otherwise be
// reported as a missing key.
webshell::Result<bool> read_prefer_cn(const nlohmann::json& args) {
    if (args.is_binary())
        return webshell::error(invalid_args(std::string("command ") + kCommand + " expected a value for key " +
                                            kPreferCn + " but the IPC call used a bytes payload"));
    if (!args.is_object() || !args.contains(kPreferCn))
        return webshell::error(invalid_args(std::string("command ") + kCommand + " missing required key " + kPreferCn));
    try {
        // get<bool> does no conversion: 1, "true" or null throws type_error, which becomes a
        // rejection text.
        return args.at(kPreferCn).get<bool>();
    } catch (const nlohmann::json::type_error& e) {
        return webshell::error(invalid_args(e.what()));
    }
}

std::array<std::string, 2> configured_endpoints(bool prefer_cn) {
#ifdef KORVEL_TEST_HOOKS
    return release_endpoint_order(prefer_cn, test_build::kPrimaryReleaseEndpoint, test_build::kMirrorReleaseEndpoint);
#else
    return release_endpoint_order(prefer_cn, PRIMARY_RELEASE_ENDPOINT, MIRROR_RELEASE_ENDPOINT);
#endif
}

}  // namespace

// Builds the three parts separately and joins them with blanks. The hour is not padded, while
// minutes and seconds are: 8:30:00 with 500000000 nanoseconds and an offset of -19800 seconds
// gives "8:30:00.5 -05:30:00".
std::string format_update_date(const webshell::updater::Timestamp& t) {
    char date[32], time[32], offset[16];
    // Years outside 0 to 9999 carry a sign: 10000 becomes "+10000" and -1 becomes "-0001".
    bool plain_year = t.year >= 0 && t.year <= 9999;
    std::snprintf(date, sizeof date, plain_year ? "%04lld-%02u-%02u" : "%+05lld-%02u-%02u",
                  static_cast<long long>(t.year), t.month, t.day);
    char fraction[16];
    // Padding to nine digits keeps the leading zeros that give the fraction its value: 1000000
    // becomes "001000000", then "001". One digit always remains, so zero gives "0".
    std::snprintf(fraction, sizeof fraction, "%09u", static_cast<unsigned>(t.nanosecond));
    std::string digits(fraction);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::snprintf(time, sizeof time, "%u:%02u:%02u.%s", t.hour, t.minute, t.second, digits.c_str());
    // The sign is printed separately, so the divisions work on the absolute value; otherwise each
    // part of a negative offset could bring its own minus.
    int seconds = std::abs(t.offset_seconds);
    std::snprintf(offset, sizeof offset, "%c%02d:%02d:%02d", t.offset_seconds < 0 ? '-' : '+', seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return std::string(date) + " " + time + " " + offset;
}

// ordered_json keeps insertion order, so the order of the assignments below is the order of
// members in the answer. An absent date or body is written as null rather than left out.
nlohmann::ordered_json update_metadata_json(const std::optional<UpdateMetadata>& metadata) {
    if (!metadata) return nullptr;
    auto text_or_null = [](const std::optional<std::string>& text) {
        return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    answer["rid"] = metadata->rid;
    answer["currentVersion"] = metadata->current_version;
    answer["version"] = metadata->version;
    answer["date"] = text_or_null(metadata->date);
    answer["body"] = text_or_null(metadata->body);
    answer["rawJson"] = nlohmann::ordered_json(metadata->raw_json);  // a sorted map: byte order
    return answer;
}

std::array<std::string, 2> release_endpoint_order(bool prefer_cn, std::string primary, std::string mirror) {
    if (prefer_cn) return {std::move(mirror), std::move(primary)};
    return {std::move(primary), std::move(mirror)};
}

webshell::Result<std::optional<UpdateMetadata>> check_release_endpoints(const webshell::AppHandle& app,
                                                                        const std::string& webview_label,
                                                                        const std::array<std::string, 2>& endpoints) {
    // Both addresses are parsed before the updater is built, so one malformed address fails the
    // whole check even when the other is valid.
    std::vector<webshell::Url> urls;
    for (const auto& address : endpoints) {
        auto url = webshell::Url::parse(address);
        if (!url) return webshell::error("无效更新地址 " + address + ": " + url.error());
        urls.push_back(std::move(url).value());
    }
    auto builder = webshell::updater::builder(app);
    if (!builder) return webshell::error(builder.error());
    builder->timeout(std::chrono::seconds(20));
    if (auto ok = builder->endpoints(std::move(urls)); !ok) return webshell::error(ok.error());
    auto updater = builder->build();
    if (!updater) return webshell::error(updater.error());
    auto found = updater->check();
    if (!found) return webshell::error(found.error());
    // No newer release is a success with an empty optional, which the command answers as JSON
    // null; errors take the other path.
    if (!found.value()) return std::optional<UpdateMetadata>();

    const auto& release = found.value()->release();
    UpdateMetadata metadata;
    metadata.current_version = found.value()->current_version();
    metadata.version = release.version;
    if (release.published) metadata.date = format_update_date(*release.published);
    metadata.body = release.notes;
    metadata.raw_json = release.document;
    // The table receives the found update itself, and the id it returns goes to the page as rid.
    // This comes last, after the other fields have been filled from the update.
    metadata.rid = app.resources(webview_label)->add(found.value());
    return std::optional<UpdateMetadata>(std::move(metadata));
}

void check_update_routed(const webshell::AppHandle& app, webshell::Invoke& call) {
    auto prefer_cn = read_prefer_cn(call.args);
    if (!prefer_cn) return call.resolver.reject(prefer_cn.error());
    // The task may outlive this call, so it captures copies of the label and resolver instead of a
    // reference to the invoke. The endpoint order is settled here, before the task starts.
    webshell::runtime::spawn([app, label = call.webview_label, endpoints = configured_endpoints(prefer_cn.value()),
                              resolver = call.resolver] {
        auto answer = check_release_endpoints(app, label, endpoints);
        if (answer)
            resolver.resolve(update_metadata_json(answer.value()));
        else
            resolver.reject(answer.error());
    });
}

std::unique_ptr<webshell::Plugin> updater_plugin() {
#ifdef KORVEL_TEST_HOOKS
    webshell::updater::PluginOptions options;
    // Each inner pair starts with a string, so the braces build a JSON object with two members,
    // not an array.
    options.settings =
        nlohmann::ordered_json{{"endpoints", test_build::kUpdateEndpoints}, {"pubkey", test_build::kUpdatePublicKey}};
    options.trusted_ca_file = test_build::kUpdateTrustedCaFile;
    return webshell::plugins::updater(std::move(options));
#else
    return webshell::plugins::updater();
#endif
}

}  // namespace korvel

/*
 * Parses an absolute address with libcurl's URL parser and copies its parts into a Url. The handle
 * and the strings curl allocates are held by unique_ptrs with curl's own release functions, so
 * early returns free them too.
 */
#include "webshell/url.h"

#include <curl/curl.h>

#include <memory>

namespace webshell {
namespace {

struct CurlUrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
    void operator()(char* s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

std::string part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
    CurlString owned(raw);
    return owned ? std::string(owned.get()) : std::string();
}

}  // namespace

Result<Url> Url::parse(std::string_view text) {
    std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    if (!url) return error("out of memory");
    std::string input(text);
    // Any scheme is accepted; the address must be absolute.
    if (auto rc = curl_url_set(url.get(), CURLUPART_URL, input.c_str(), CURLU_NON_SUPPORT_SCHEME);
        rc != CURLUE_OK)
        return error("invalid URL \"" + input + "\": " + curl_url_strerror(rc));
    Url parsed;
    parsed.text = part(url.get(), CURLUPART_URL);
    parsed.scheme = part(url.get(), CURLUPART_SCHEME);
    parsed.host = part(url.get(), CURLUPART_HOST);
    parsed.path = part(url.get(), CURLUPART_PATH);
    // Flags of 0 ask curl for no default port, so an https address that names none leaves port
    // unset. curl has already held the number to 65535, so stoi cannot overflow.
    if (auto port = part(url.get(), CURLUPART_PORT); !port.empty()) parsed.port = std::stoi(port);
    return parsed;
}

}  // namespace webshell

/*
 * Fetches a release document into memory or an update package into a file, using libcurl. Both go
 * through get, which runs one blocking request and hands the body piece by piece to the caller's
 * sink. A sink that returns a text stops the transfer, and that text becomes the error. The size
 * limits are therefore enforced in the sinks, before each piece is stored.
 */
#include "updater/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace webshell::updater {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// WholeRequest limits the total time, which suits a small document. ConnectAndStall limits
// connecting and periods of silence, so a large package may take long as long as data keeps
// coming.
enum class Deadline { WholeRequest, ConnectAndStall };

// Receives each piece of the body; an error text stops the transfer.
using Sink = std::function<std::optional<std::string>(CURL*, const char*, std::size_t)>;

// Lives on get's stack while libcurl holds a plain pointer to it, so it must outlast
// curl_easy_perform.
struct Transfer {
    CURL* handle;
    Sink sink;
    std::optional<std::string> stopped;
};

// Called by libcurl, which no exception may cross: running out of memory
// stops the transfer with a text instead.
std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t length = size * count;
    try {
        transfer->stopped = transfer->sink(transfer->handle, data, length);
    } catch (const std::bad_alloc&) {
        transfer->stopped = "there is not enough memory for the download";
    }
    // Returning a count other than the one delivered makes libcurl abort the transfer.
    return transfer->stopped ? 0 : length;
}

bool curl_ready() {
    // The static runs the global initialisation once, even with several threads calling, and a
    // failure is remembered for later requests.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Runs one GET; answers the final status.
Result<long> get(const std::string& url, const Options& options, const char* accept, Deadline deadline, Sink sink) {
    if (!curl_ready()) return error("the HTTP library could not be initialised");
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) return error("the HTTP library could not start a request");
    CURL* h = handle.get();
    std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, accept));
    char message[CURL_ERROR_SIZE] = {};
    Transfer transfer{h, std::move(sink), std::nullopt};

    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are followed, so they need their own limit to https beside the one for the first
    // address.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    // Makes a status of 400 or above fail the request, so an error page is not taken for the
    // document or package.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for timeouts, which does not work well with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    if (options.trusted_ca_file) {
        curl_easy_setopt(h, CURLOPT_CAINFO, options.trusted_ca_file->c_str());
        // Clears the default certificate directory, which would otherwise count beside the given
        // file.
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    if (options.timeout) {
        long ms = static_cast<long>(options.timeout->count());
        if (deadline == Deadline::WholeRequest) {
            curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
        } else {
            curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
            curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
            // This option takes whole seconds, so the limit is rounded up: 1500 ms becomes 2. The
            // minimum of 1 matters because 0 would turn the stall check off.
            curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (ms + 999) / 1000));
        }
    }

    CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Tested first, because for a stopped transfer libcurl itself reports only a write error.
    if (transfer.stopped) return error(url + ": " + *transfer.stopped);
    if (rc == CURLE_HTTP_RETURNED_ERROR) return error(url + ": the server answered HTTP " + std::to_string(status));
    // The error buffer can be empty, in which case the general text for the code is used.
    if (rc != CURLE_OK) return error(url + ": " + (message[0] ? message : curl_easy_strerror(rc)));
    return status;
}

}  // namespace

Result<Document> fetch_document(const std::string& url, const Options& options, std::size_t max_bytes) {
    Document document;
    auto status = get(url, options, "Accept: application/json", Deadline::WholeRequest,
                      [&](CURL*, const char* data, std::size_t length) -> std::optional<std::string> {
                          // Tested before appending, so the body never exceeds the limit: with 90
                          // of 100 bytes held, a piece of 20 is refused whole.
                          if (document.body.size() + length > max_bytes)
                              return "the release document is larger than " + std::to_string(max_bytes) + " bytes";
                          document.body.append(data, length);
                          return std::nullopt;
                      });
    if (!status) return error(status.error());
    document.status = status.value();
    return document;
}

Result<PackageFile> fetch_package(const std::string& url, const Options& options, const Progress& progress) {
    // Created before the request, so a folder that cannot take the file fails without any
    // download.
    auto package = PackageFile::create(options.install_dir);
    if (!package) return error(package.error());
    std::optional<std::uint64_t> announced;
    bool started = false;
    // Runs once, at the first piece of the body, when the response headers are known.
    auto start = [&](CURL* handle) {
        // libcurl also reports -1 for an unknown length; announced then stays empty.
        curl_off_t length = -1;
        if (handle) curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        started = true;
        if (length >= 0) announced = static_cast<std::uint64_t>(length);
        if (progress.started) progress.started(announced);
    };
    auto status = get(url, options, "Accept: application/octet-stream", Deadline::ConnectAndStall,
                      [&](CURL* handle, const char* data, std::size_t length) -> std::optional<std::string> {
                          if (!started) start(handle);
                          // An announced length above the cap is refused before anything is stored.
                          std::uint64_t limit = std::min(options.max_package_bytes, announced.value_or(UINT64_MAX));
                          // The limit is the smaller of the cap and the announced length. With a
                          // cap of 1000, 500 announced and 450 stored, a piece of 60 is refused
                          // because 50 remain. Comparing with the remainder avoids an overflowing
                          // sum, and the stored size stays within the limit, so the subtraction
                          // does not wrap.
                          if (announced.value_or(0) > limit || length > limit - package->size())
                              return "the update package is longer than " + std::to_string(limit) + " bytes";
                          auto bytes = reinterpret_cast<const unsigned char*>(data);
                          if (auto stored = package->append({bytes, length}); !stored) return stored.error();
                          if (progress.chunk) progress.chunk(length);
                          return std::nullopt;
                      });
    if (!status) return error(status.error());
    // The sink was not called, so the start is reported here, without a length.
    if (!started) start(nullptr);  // an empty body
    return std::move(package).value();
}

}  // namespace webshell::updater

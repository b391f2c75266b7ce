#pragma once
// HTTPS requests of the updater (libcurl): the system's certificate store or a
// trusted certificate file, proxies from the usual environment variables,
// redirects followed but only to https.
#include <cstddef>
#include <string>

#include "updater/package_file.h"
#include "webshell/updater.h"

namespace webshell::updater {

struct Document {
    long status = 0;
    std::string body;
};

// GET with "Accept: application/json", the whole request within the timeout.
// A body longer than `max_bytes` or a failure status is an error; 204 is not.
Result<Document> fetch_document(const std::string& url, const Options& options, std::size_t max_bytes);

// GET of a package into a file in the installation folder, with progress. The
// timeout bounds connecting and any stall, not the whole transfer, so that a
// large package on a slow line still arrives. More than the announced length
// or `max_package_bytes` stops the transfer.
Result<PackageFile> fetch_package(const std::string& url, const Options& options, const Progress& progress);

}  // namespace webshell::updater

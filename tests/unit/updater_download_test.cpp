// A package download is bounded: it streams to a file, stops at the cap or
// the announced length with the updater's text, and holds no more than a
// little of it in memory.
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;

// The process's peak resident memory in bytes (VmHWM).
std::uint64_t peak_memory() {
    std::istringstream status(read_file("/proc/self/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

// Starts measuring the peak afresh from the memory in use now.
void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

TEST(UpdaterDownload, APackageLongerThanTheCapIsRefusedWhileItArrives) {
    auto& server = ReleaseServer::get();
    SigningKey key;
    const std::string prefix = "/" + test_name();
    server.route(prefix + "/endless.tar.gz", {{"endless", true}});
    server.serve(prefix + "/long.tar.gz", std::string((1 << 20) + 1, 'x'));
    struct Case {
        const char* name;
        std::uint64_t cap;
    } cases[] = {{"endless", 64 << 20}, {"long", 1 << 20}};
    for (const auto& c : cases) {
        TempFolder install("install");
        std::string package = server.url(prefix + "/" + c.name + ".tar.gz");
        server.serve(prefix + "/" + c.name + ".json", release_document("0.3.0", package, "c2ln").dump());
        auto parsed = webshell::updater::Settings::from_json(settings({server.url(prefix + "/" + c.name + ".json")}, key));
        webshell::updater::Builder builder(parsed.value(), webshell::SemVer::parse("0.2.59").value());
        builder.trusted_ca_file(server.certificate()).install_dir(install.path()).max_package_bytes(c.cap);
        auto found = builder.build().value().check();
        ASSERT_TRUE(found.ok() && found.value()) << c.name;

        reset_peak_memory();
        std::uint64_t before = peak_memory();
        auto downloaded = found.value()->download({});
        [[maybe_unused]] std::uint64_t grown = peak_memory() - before;

        ASSERT_FALSE(downloaded.ok()) << c.name;
        EXPECT_EQ(downloaded.error(),
                  package + ": the update package is longer than " + std::to_string(c.cap) + " bytes");
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer keeps freed memory in quarantine, which would count here
        EXPECT_LT(grown, std::uint64_t{16} << 20) << c.name << ": peak memory grew by " << grown << " bytes";
#endif
        EXPECT_TRUE(fs::is_empty(install.path())) << c.name;
    }
}

}  // namespace

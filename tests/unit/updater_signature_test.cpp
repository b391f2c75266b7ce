/*
 * Runs whole updates, from check to installation, with good and bad signatures, and starts the
 * installed program to see which version is there. All cases share one package and one configured
 * key, but each has its own install folder and server paths. A case names the served package, the
 * signature in its release document and the beginning of the expected error.
 */
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;

// Replaces the trusted comment line of a signature file.
std::string with_trusted_comment(const std::string& signature_file, const std::string& comment) {
    std::vector<std::string> lines;
    std::istringstream in(signature_file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The trusted comment is the third line of the file; at() throws if the text has fewer lines.
    lines.at(2) = "trusted comment: " + comment;
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Only a package signed by the configured key, with its trusted comment
// intact, is installed; every other signature leaves the old version running.
TEST(UpdaterSignature, OnlyAValidSignatureInstalls) {
    auto& server = ReleaseServer::get();
    SigningKey key, other_key;
    const std::string package = version_package("0.3.0");
    std::string tampered = package;
    // Flipping one bit in the middle keeps the length, so only the signature can tell the two
    // packages apart.
    tampered[tampered.size() / 2] ^= 0x01;
    const std::string signature_file = key.signature_file(package);

    // In "tampered-comment" the package still matches its signature and only the comment's own
    // signature fails. "truncated" is encoded after it is cut, so it passes the base64 step and
    // fails on its form, as the empty signature does.
    struct Case {
        const char* name;
        std::string served;
        std::string signature;
        std::string error;  // empty: installs
    } cases[] = {
        {"valid", package, key.signature(package), ""},
        {"valid-legacy", package, key.signature(package, true), ""},
        {"tampered-package", tampered, key.signature(package), "the update package does not match its signature"},
        {"tampered-comment", package, base64(with_trusted_comment(signature_file, "korvel test, edited")),
         "the trusted comment of the update signature does not match its signature"},
        {"other-key", package, other_key.signature(package), "the update is signed with key "},
        {"truncated", package, base64(signature_file.substr(0, signature_file.size() / 2)),
         "the update signature is not a minisign signature"},
        {"not-base64", package, "not base64 at all!", "the update signature is not base64"},
        {"empty", package, "", "the update signature is not a minisign signature"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, because a successful one leaves 0.3.0 behind and would spoil
        // the comparison with 0.2.59.
        TempFolder install("install");
        install_version(install.path(), "0.2.59");
        std::string prefix = "/" + test_name() + "/" + c.name;
        server.serve(prefix + "/package.tar.gz", c.served);
        server.serve(prefix + "/latest.json",
                     release_document("0.3.0", server.url(prefix + "/package.tar.gz"), c.signature).dump());

        auto parsed = webshell::updater::Settings::from_json(settings({server.url(prefix + "/latest.json")}, key));
        webshell::updater::Builder builder(parsed.value(), webshell::SemVer::parse("0.2.59").value());
        auto found = builder.trusted_ca_file(server.certificate()).install_dir(install.path()).build().value().check();
        // Even a malformed signature does not stop the check; it is only refused by
        // download_and_install below.
        ASSERT_TRUE(found.ok() && found.value()) << c.name;
        auto installed = found.value()->download_and_install({});
        if (c.error.empty()) {
            EXPECT_TRUE(installed.ok()) << c.name << ": " << installed.error();
            EXPECT_EQ(run_installed(install.path()), "0.3.0\n") << c.name;
        } else {
            ASSERT_FALSE(installed.ok()) << c.name;
            // Only the beginning is compared, since some texts go on with details, such as the key
            // after "signed with key ".
            EXPECT_TRUE(installed.error().starts_with(c.error)) << c.name << ": " << installed.error();
            EXPECT_EQ(run_installed(install.path()), "0.2.59\n") << c.name;
            // A failed download leaves nothing to install either.
            EXPECT_EQ(found.value()->install().error(), "the update 0.3.0 has not been downloaded") << c.name;
        }
    }
}

}  // namespace

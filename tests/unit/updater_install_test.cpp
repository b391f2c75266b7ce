#include <gtest/gtest.h>

#include <random>

#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;

struct UpdaterInstall : ::testing::Test {
    ReleaseServer& server = ReleaseServer::get();
    SigningKey key;
    TempFolder parent{"installation"};
    fs::path install = parent / "korvel";

    void SetUp() override {
        fs::create_directories(install);
        install_version(install, "0.2.59");
        write_file(install / "old-only.txt", "from 0.2.59");
    }

    // Serves `package`, validly signed, and downloads and installs it.
    webshell::Result<void> install_package(const std::string& name, const std::string& package) {
        std::string prefix = "/" + test_name() + "/" + name;
        server.serve(prefix + "/package.tar.gz", package);
        server.serve(prefix + "/latest.json",
                     release_document("0.3.0", server.url(prefix + "/package.tar.gz"), key.signature(package)).dump());
        auto parsed = webshell::updater::Settings::from_json(settings({server.url(prefix + "/latest.json")}, key));
        webshell::updater::Builder builder(parsed.value(), webshell::SemVer::parse("0.2.59").value());
        auto found = builder.trusted_ca_file(server.certificate()).install_dir(install).build().value().check();
        if (!found) return webshell::error(found.error());
        return found.value()->download_and_install({});
    }

    // What the parent folder holds besides the installation: nothing, after
    // an install that worked or failed.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(parent.path()))
            if (entry.path() != install) names.push_back(entry.path().filename().string());
        return names;
    }

    void expect_old_version_intact() const {
        EXPECT_EQ(run_installed(install), "0.2.59\n");
        EXPECT_EQ(read_file(install / "old-only.txt"), "from 0.2.59");
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    }
};

TEST_F(UpdaterInstall, ThePackageReplacesTheWholeFolder) {
    auto installed = install_package("good", version_package("0.3.0"));
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(run_installed(install), "0.3.0\n");
    EXPECT_EQ(read_file(install / "share/notes.txt"), "0.3.0");
    EXPECT_FALSE(fs::exists(install / "old-only.txt"));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(UpdaterInstall, AnInstallBrokenOffHalfWayLeavesTheOldVersionRunnable) {
    // Incompressible files, so that the cut falls inside the archive's data
    // after some entries have been unpacked.
    std::mt19937 random(7);
    std::string noise(256 * 1024, '\0');
    for (auto& c : noise) c = static_cast<char>(random());
    std::string package =
        make_package({{{"korvel", "#!/bin/sh\necho 0.3.0\n"}, {"a.bin", noise}, {"b.bin", noise + "b"}}});
    auto installed = install_package("cut", package.substr(0, package.size() * 3 / 4));
    ASSERT_FALSE(installed.ok());
    EXPECT_TRUE(installed.error().starts_with("the update package is damaged")) << installed.error();
    expect_old_version_intact();
}

TEST_F(UpdaterInstall, APackageThatIsNoArchiveIsRefused) {
    auto installed = install_package("text", "#!/bin/sh\necho 0.3.0\n");
    ASSERT_FALSE(installed.ok());
    EXPECT_TRUE(installed.error().starts_with("the update package is not a valid tar.gz archive")) << installed.error();
    expect_old_version_intact();
}

TEST_F(UpdaterInstall, EntriesThatWouldLandOutsideAreRefused) {
    const std::string outside = (parent / "escaped").string();
    const std::map<std::string, std::string> files = {
        {"korvel", "#!/bin/sh\necho 0.3.0\n"}, {"escape", "x"}, {"d/f", "f"}};
    struct Case {
        const char* name;
        Tree tree;
        std::string error;
    } cases[] = {
        {"dot-dot", {files, {}, {}, "-P --transform=s,^\\./escape$,../escaped,"}, "leaves the installation folder"},
        {"absolute", {files, {}, {}, "-P --transform=s,^\\./escape$," + outside + ","}, "has an absolute path"},
        {"absolute-link", {files, {{"lib", outside}}}, "links to an absolute path"},
        {"link-up", {files, {{"lib", "../escaped"}}}, "the update package link lib points outside"},
        {"link-chain", {files, {{"s/up", ".."}, {"e", "s/up/../escaped"}}}, "the update package link e points outside"},
        // The hard link "g" names "d/f" by way of the link "s" to "d".
        {"hardlink-through-link",
         {files, {{"s", "d"}}, {{"g", "d/f"}}, "--transform=s,^\\./d/f$,./s/f,RS", "./korvel ./escape ./d ./s ./g"},
         "links to s/f through a symbolic link"},
    };
    for (const auto& c : cases) {
        auto installed = install_package(c.name, make_package(c.tree));
        ASSERT_FALSE(installed.ok()) << c.name;
        EXPECT_NE(installed.error().find(c.error), std::string::npos) << c.name << ": " << installed.error();
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << c.name;
        expect_old_version_intact();
    }
}

TEST_F(UpdaterInstall, LinksThatStayInsideAreKept) {
    auto installed = install_package(
        "inside", make_package({{{"korvel", "#!/bin/sh\necho 0.3.0\n"}, {"lib/libk.so.1", "k"}},
                                {{"lib/libk.so", "libk.so.1"}, {"bin/korvel", "../korvel"}, {"d/up", ".."}},
                                {{"lib/libk-copy.so.1", "lib/libk.so.1"}}}));
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(read_file(install / "lib/libk.so"), "k");
    EXPECT_EQ(fs::read_symlink(install / "bin/korvel"), "../korvel");
    EXPECT_TRUE(fs::equivalent(install / "lib/libk-copy.so.1", install / "lib/libk.so.1"));
}

}  // namespace

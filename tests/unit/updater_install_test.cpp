/*
 * Runs the updater's install against a small 0.2.59 installation in a temporary folder and checks
 * what is left on disk. Most tests build a tar.gz with make_package, then go through the fixture's
 * install_package, which signs and serves it and drives check, download and install; the
 * broken-off-step test calls the install function directly so that it can inject failures. Refused
 * or damaged packages must leave the old version running, and the user's own files must survive
 * every outcome.
 */
#include <gtest/gtest.h>

#include <random>

#include "updater/package_install.h"
#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;

// The files beside an installation that are not the release's.
const std::map<std::string, std::string> kOtherFiles = {
    {"my-other-tool", "#!/bin/sh\necho other\n"}, {"notes.txt", "my notes"}, {"share/mine.txt", "mine"}};

// A 0.2.59 installation with foreign files mixed in, set up afresh for each test. The release
// server is shared by the whole process, so paths on it carry the test's name, while the key and
// folders belong to one test. The installation sits alone inside parent, because updater_leftovers
// reports anything else found there; install is built from parent and must stay declared after it.
struct UpdaterInstall : ::testing::Test {
    ReleaseServer& server = ReleaseServer::get();
    SigningKey key;
    TempFolder parent{"installation"};
    fs::path install = parent / "korvel";

    void SetUp() override {
        fs::create_directories(install);
        install_version(install, "0.2.59");
        write_file(install / "old-only.txt", "from 0.2.59");
        write_file(install / "share/notes.txt", "0.2.59");
        // share/mine.txt lies in a folder the release also fills, so an install that swapped whole
        // folders would lose it.
        for (const auto& [name, content] : kOtherFiles) write_file(install / name, content);
    }

    // Serves `package`, validly signed, and downloads and installs it.
    webshell::Result<void> install_package(const std::string& name, const std::string& package) {
        // The name keeps several packages of one test apart on the server, as in the loop over
        // refused entries.
        std::string prefix = "/" + test_name() + "/" + name;
        server.serve(prefix + "/package.tar.gz", package);
        // The signature covers exactly the bytes served, even damaged ones, so a bad package gets
        // past the signature and fails in unpacking, which is what these tests are after.
        server.serve(prefix + "/latest.json",
                     release_document("0.3.0", server.url(prefix + "/package.tar.gz"), key.signature(package)).dump());
        auto parsed = webshell::updater::Settings::from_json(settings({server.url(prefix + "/latest.json")}, key));
        webshell::updater::Builder builder(parsed.value(), webshell::SemVer::parse("0.2.59").value());
        auto found = builder.trusted_ca_file(server.certificate()).install_dir(install).build().value().check();
        if (!found) return webshell::error(found.error());
        return found.value()->download_and_install({});
    }

    void expect_other_files_intact() const {
        for (const auto& [name, content] : kOtherFiles) EXPECT_EQ(read_file(install / name), content) << name;
        EXPECT_EQ(updater_leftovers(install), std::vector<std::string>());
    }

    void expect_old_version_intact() const {
        EXPECT_EQ(run_installed(install), "0.2.59\n");
        EXPECT_EQ(read_file(install / "old-only.txt"), "from 0.2.59");
        EXPECT_EQ(read_file(install / "share/notes.txt"), "0.2.59");
        expect_other_files_intact();
    }
};

TEST_F(UpdaterInstall, TheReleaseReplacesItsOwnFilesAndLeavesEveryOtherFile) {
    auto installed = install_package("good", version_package("0.3.0"));
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(run_installed(install), "0.3.0\n");
    EXPECT_EQ(read_file(install / "share/notes.txt"), "0.3.0");
    // A file of the old release that the new package does not carry stays where it was.
    EXPECT_EQ(read_file(install / "old-only.txt"), "from 0.2.59");
    expect_other_files_intact();
}

// Each change to the installation folder fails in turn: until the last file
// is in place the previous version is back as it was; after that the new one
// stands and the failure says so.
TEST_F(UpdaterInstall, AnInstallBrokenOffAtAnyStepLeavesARunnableVersion) {
    const auto read_only = fs::perms::owner_read | fs::perms::owner_exec;
    const std::string package =
        make_package({{{"korvel", "#!/bin/sh\necho 0.3.0\n"}, {"share/notes.txt", "0.3.0"}, {"lib/sub/libk.so", "k"}},
                      {},
                      {},
                      "",
                      ".",
                      {{"lib/sub", read_only}}});
    // A full install that calls back n times takes n failing rounds and one more that succeeds:
    // with 8 steps, rounds 1 to 8 fail and round 9 sets steps to 8 and ends the loop.
    int steps = 0, put_back = 0, installed_but = 0;
    for (int fail_at = 1; steps == 0; ++fail_at) {
        SCOPED_TRACE("failing step " + std::to_string(fail_at));
        int step = 0;
        auto file = package_file(parent.path(), package);
        // The callback counts the steps and fails just the one numbered fail_at; later calls, such
        // as those made while cleaning up, succeed again.
        auto installed = webshell::updater::install_package(file, install, [&]() -> webshell::Result<void> {
            if (++step == fail_at) return webshell::error("injected failure");
            return {};
        });
        if (installed) {
            steps = step;
        } else if (installed.error().starts_with("the update is installed, but ")) {
            ++installed_but;
            EXPECT_NE(installed.error().find("injected failure"), std::string::npos) << installed.error();
            EXPECT_EQ(run_installed(install), "0.3.0\n");
            expect_other_files_intact();
            // The package leaves lib/sub without write permission, and an ordinary user could not
            // delete libk.so from it. With lib gone and SetUp run again, the next round starts
            // from 0.2.59, as the checks for a put-back version need.
            fs::permissions(install / "lib/sub", fs::perms::owner_all, fs::perm_options::add);
            fs::remove_all(install / "lib");
            SetUp();
        } else {
            ++put_back;
            EXPECT_EQ(installed.error(), "injected failure");
            expect_old_version_intact();
            EXPECT_FALSE(fs::exists(install / "lib"));
        }
        // Bounds the loop should every round fail, or should the callback never be called and
        // steps stay 0.
        ASSERT_LT(fail_at, 100) << "the install never got through";
    }
    EXPECT_GE(put_back, 6);       // its folder, two new folders, three files
    EXPECT_GE(installed_but, 2);  // the modes, the cleanup
    // Each failing round was counted in exactly one of the two groups, so together they must match
    // the steps of the successful round.
    EXPECT_EQ(steps, put_back + installed_but);
    EXPECT_EQ(run_installed(install), "0.3.0\n");
    EXPECT_EQ(read_file(install / "lib/sub/libk.so"), "k");
    EXPECT_EQ(fs::status(install / "lib/sub").permissions(), read_only);
    expect_other_files_intact();
}

// Set-id and sticky bits are dropped, and so is write permission for group and others; the rest is
// kept. For example 2770 becomes 750 and 1777 becomes 755, while 600 stays. "open" is not among
// the files, so make_package creates it as a folder.
TEST_F(UpdaterInstall, ModesComeOutPlain) {
    using enum fs::perms;
    auto installed = install_package(
        "modes", make_package({{{"korvel", "#!/bin/sh\necho 0.3.0\n"},
                                {"setuid", "s"},
                                {"setgid", "g"},
                                {"shared", "w"},
                                {"private", "p"}},
                               {},
                               {},
                               "",
                               ".",
                               {{"setuid", set_uid | owner_all | group_exec | others_exec},
                                {"setgid", set_gid | owner_all | group_all},
                                {"shared", all},
                                {"private", owner_read | owner_write},
                                {"open", all | sticky_bit}}}));
    ASSERT_TRUE(installed.ok()) << installed.error();
    const std::map<std::string, fs::perms> expected = {
        {"setuid", owner_all | group_exec | others_exec},
        {"setgid", owner_all | group_read | group_exec},
        {"shared", owner_all | group_read | group_exec | others_read | others_exec},
        {"private", owner_read | owner_write},
        {"open", owner_all | group_read | group_exec | others_read | others_exec},
    };
    for (const auto& [name, mode] : expected) EXPECT_EQ(fs::status(install / name).permissions(), mode) << name;
}

TEST_F(UpdaterInstall, AnInstallBrokenOffHalfWayLeavesTheOldVersionRunnable) {
    // Incompressible files, so that the cut falls inside the archive's data
    // after some entries have been unpacked.
    std::mt19937 random(7);
    std::string noise(256 * 1024, '\0');
    for (auto& c : noise) c = static_cast<char>(random());
    // The noise repeats in b.bin, but gzip looks back only 32 KiB and cannot shrink it. The
    // archive is thus about 512 KiB, and a cut at three quarters, near 384 KiB, falls inside
    // whichever noise file was packed second.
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
        // symlink_status looks at the name itself, so even a dangling link left there would be
        // noticed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << c.name;
        expect_old_version_intact();
    }
}

TEST_F(UpdaterInstall, LinksThatStayInsideAreKept) {
    // "d/up" points at the installation folder itself, the highest place a link may reach.
    auto installed = install_package(
        "inside", make_package({{{"korvel", "#!/bin/sh\necho 0.3.0\n"}, {"lib/libk.so.1", "k"}},
                                {{"lib/libk.so", "libk.so.1"}, {"bin/korvel", "../korvel"}, {"d/up", ".."}},
                                {{"lib/libk-copy.so.1", "lib/libk.so.1"}}}));
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(read_file(install / "lib/libk.so"), "k");
    EXPECT_EQ(fs::read_symlink(install / "bin/korvel"), "../korvel");
    // The hard link must come out as the same file on disk, not as a copy with equal content.
    EXPECT_TRUE(fs::equivalent(install / "lib/libk-copy.so.1", install / "lib/libk.so.1"));
}

}  // namespace

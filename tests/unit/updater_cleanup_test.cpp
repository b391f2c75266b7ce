// An ordinary user meets read-only folders that root walks through: the
// updater's own folder must go all the same, after a failure and after an
// update over a release with read-only folders.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "updater/package_install.h"
#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;

bool can_become_nobody() { return ::getpwnam("nobody") && run("command -v setpriv"); }

// As root, runs this test again as the user "nobody" and answers true; as
// anybody else answers false, and the test runs here.
bool ran_as_ordinary_user() {
    if (::geteuid() != 0) return false;
    const passwd* nobody = ::getpwnam("nobody");
    std::string command = "setpriv --reuid=" + std::to_string(nobody->pw_uid) + " --regid=" +
                          std::to_string(nobody->pw_gid) + " --clear-groups " +
                          quote(fs::read_symlink("/proc/self/exe")) + " --gtest_brief=1 --gtest_filter=" +
                          quote(test_name()) + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("could not start the test as nobody");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("[  SKIPPED ]"), std::string::npos) << out;
    return true;
}

struct UpdaterCleanupAsUser : ::testing::Test {
    TempFolder parent{"installation"};
    fs::path install = parent / "korvel";

    void SetUp() override {
        if (::geteuid() == 0 && !can_become_nobody())
            GTEST_SKIP() << "running as root without the user nobody or setpriv: read-only folders cannot be "
                            "shown as an ordinary user meets them";
        fs::create_directories(install);
        install_version(install, "0.2.59");
    }
};

TEST_F(UpdaterCleanupAsUser, AFailedPackageWithAReadOnlyFolderLeavesNothing) {
    if (ran_as_ordinary_user()) return;
    // "ro" is unpacked read-only before the refused link "zz".
    auto package = make_package({{{"korvel", "#!/bin/sh\necho 0.3.0\n"}, {"ro/f", "f"}},
                                 {{"zz", "/etc/passwd"}},
                                 {},
                                 "--no-recursion",
                                 "./korvel ./ro ./ro/f ./zz",
                                 {{"ro", fs::perms::owner_read | fs::perms::owner_exec}}});
    auto installed = webshell::updater::install_package(package_file(install, package), install);
    ASSERT_FALSE(installed.ok());
    EXPECT_NE(installed.error().find("links to an absolute path"), std::string::npos) << installed.error();
    EXPECT_EQ(updater_leftovers(install), std::vector<std::string>());
    EXPECT_EQ(run_installed(install), "0.2.59\n");
}

TEST_F(UpdaterCleanupAsUser, AnUpdateOverReadOnlyFoldersReplacesTheirFilesAndLeavesNothing) {
    if (ran_as_ordinary_user()) return;
    const auto read_only = fs::perms::owner_read | fs::perms::owner_exec;
    write_file(install / "share/notes.txt", "0.2.59");
    fs::permissions(install / "share", read_only);
    // The package brings a read-only folder of its own as well.
    auto package = make_package({{{"korvel", "#!/bin/sh\necho 0.3.0\n"}, {"share/notes.txt", "0.3.0"}, {"lib/k", "k"}},
                                 {},
                                 {},
                                 "",
                                 ".",
                                 {{"lib", read_only}}});
    auto installed = webshell::updater::install_package(package_file(install, package), install);
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(run_installed(install), "0.3.0\n");
    EXPECT_EQ(read_file(install / "share/notes.txt"), "0.3.0");
    EXPECT_EQ(read_file(install / "lib/k"), "k");
    EXPECT_EQ(fs::status(install / "share").permissions(), read_only);
    EXPECT_EQ(fs::status(install / "lib").permissions(), read_only);
    EXPECT_EQ(updater_leftovers(install), std::vector<std::string>());
}

}  // namespace

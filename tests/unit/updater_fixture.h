#pragma once
// What the updater tests share: a local HTTPS release server with a
// certificate made for the run, minisign keys and signatures made with the
// minisign tool, tar.gz packages, and a headless shell with the updater plugin.
#include "shell_harness.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app_context.h"
#include "lib/command_dispatcher.h"
#include "updater/package_file.h"
#include "webshell/headless.h"
#include "webshell/plugins.h"
#include "webshell/updater.h"

extern char** environ;

namespace korvel::updater_testing {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command; true when it succeeded.
inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

inline std::string base64(std::string_view bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminating NUL
    return text;
}

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        std::string pattern = (fs::path(::testing::TempDir()) / (name + "-XXXXXX")).string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // Read-only folders a test made must not keep it from going.
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all,
                                                                              fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// A port on 127.0.0.1 where nothing listens.
inline int closed_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The release server (tests/fixtures/updater/release_server.mjs), one per test
// process, serving a folder of files. It ends when this process does.
class ReleaseServer {
public:
    static ReleaseServer& get() {
        static ReleaseServer server;
        return server;
    }

    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    const fs::path& certificate() const { return certificate_; }

    void serve(const std::string& path, std::string_view bytes) const {
        write_file(files_.path() / path.substr(1), bytes);
    }
    void route(const std::string& path, const nlohmann::json& route) const {
        write_file(files_.path() / (path.substr(1) + ".route.json"), route.dump());
    }
    // The requests so far whose path starts with `prefix`, as "<path> <accept>".
    std::vector<std::string> requests(const std::string& prefix) const {
        std::vector<std::string> lines;
        std::istringstream log(read_file(files_.path() / "requests.log"));
        for (std::string line; std::getline(log, line);)
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }

    ReleaseServer(const ReleaseServer&) = delete;
    ReleaseServer& operator=(const ReleaseServer&) = delete;

    ~ReleaseServer() {
        if (input_ >= 0) ::close(input_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    ReleaseServer() : keys_("release-server-keys"), files_("release-server-files") {
        certificate_ = keys_ / "cert.pem";
        auto key = keys_ / "key.pem";
        if (!run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                 " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                 quote(key) + " -out " + quote(certificate_)))
            throw std::runtime_error("openssl could not make the test certificate");
        int to_child[2], from_child[2];
        if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
        posix_spawn_file_actions_addclose(&actions, to_child[1]);
        posix_spawn_file_actions_addclose(&actions, from_child[0]);
        std::string script = std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/updater/release_server.mjs";
        std::vector<std::string> args = {"node", script, certificate_.string(), key.string(), files_.path().string()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int rc = posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(to_child[0]);
        ::close(from_child[1]);
        input_ = to_child[1];
        if (rc != 0) throw std::runtime_error("node could not be started");
        std::string line;
        char c;
        while (::read(from_child[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(from_child[0]);
        if (!line.starts_with("listening ")) throw std::runtime_error("the release server did not start");
        port_ = std::stoi(line.substr(10));
    }

    TempFolder keys_;
    TempFolder files_;
    fs::path certificate_;
    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

// A minisign key pair made with the minisign tool.
class SigningKey {
public:
    SigningKey() : folder_("minisign-key") {
        if (!run("minisign -G -W -p " + quote(folder_ / "key.pub") + " -s " + quote(folder_ / "key.sec")))
            throw std::runtime_error("minisign could not make a key pair");
    }
    // The public key as the updater settings carry it.
    std::string pubkey() const { return base64(read_file(folder_ / "key.pub")); }

    // The signature file for `bytes`, as minisign writes it.
    std::string signature_file(std::string_view bytes, const std::string& trusted_comment = "korvel test",
                               bool legacy = false) const {
        auto file = folder_ / "signed";
        write_file(file, bytes);
        if (!run("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + quote(folder_ / "key.sec") + " -m " +
                 quote(file) + " -x " + quote(folder_ / "signed.minisig") + " -t " + quote(trusted_comment)))
            throw std::runtime_error("minisign could not sign");
        return read_file(folder_ / "signed.minisig");
    }
    // The signature as a release document carries it.
    std::string signature(std::string_view bytes, bool legacy = false) const {
        return base64(signature_file(bytes, "korvel test", legacy));
    }

private:
    TempFolder folder_;
};

// A folder to pack: `files` (name -> content, all executable), symbolic
// links and hard links (name -> target), what tar is told besides, and modes
// of files and folders other than the usual ones.
struct Tree {
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> symlinks = {};
    std::map<std::string, std::string> hardlinks = {};
    std::string tar_options = "";
    std::string members = ".";
    std::map<std::string, fs::perms> modes = {};
};

inline std::string make_package(const Tree& contents) {
    TempFolder folder("package");
    auto tree = folder / "tree";
    fs::create_directories(tree);
    for (const auto& [name, content] : contents.files) {
        write_file(tree / name, content);
        fs::permissions(tree / name, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }
    auto link = [&](const std::string& name, auto make) {
        fs::create_directories((tree / name).parent_path());
        make(tree / name);
    };
    for (const auto& [name, target] : contents.symlinks)
        link(name, [&](const fs::path& at) { fs::create_symlink(target, at); });
    for (const auto& [name, target] : contents.hardlinks)
        link(name, [&](const fs::path& at) { fs::create_hard_link(tree / target, at); });
    for (const auto& [name, mode] : contents.modes) {
        fs::create_directories((tree / name).parent_path());
        if (!fs::exists(tree / name)) fs::create_directory(tree / name);
        fs::permissions(tree / name, mode);
    }
    auto archive = folder / "package.tar.gz";
    if (!run("tar -czf " + quote(archive) + " -C " + quote(tree) + " " + contents.tar_options + " " + contents.members))
        throw std::runtime_error("tar could not make the package");
    return read_file(archive);
}

// A package whose "korvel" prints `version`.
inline std::string version_package(const std::string& version) {
    return make_package({{{"korvel", "#!/bin/sh\necho " + version + "\n"}, {"share/notes.txt", version}}});
}

// `bytes` as a downloaded package, stored in `folder`.
inline webshell::updater::PackageFile package_file(const fs::path& folder, std::string_view bytes) {
    auto file = webshell::updater::PackageFile::create(folder);
    if (!file) throw std::runtime_error(file.error());
    if (!file->append({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}))
        throw std::runtime_error("could not store the package");
    return std::move(file).value();
}

// The test's own name, to keep its paths on the shared server apart.
inline std::string test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

inline nlohmann::json release_document(const std::string& version, const std::string& url,
                                       const std::string& signature) {
    return {{"version", version},
            {"notes", "Fixes"},
            {"pub_date", "2025-06-01T08:30:00Z"},
            {"platforms", {{std::string(webshell::updater::target()), {{"url", url}, {"signature", signature}}}}}};
}

// Updater settings for the release server with `key`.
inline nlohmann::ordered_json settings(const std::vector<std::string>& endpoints, const SigningKey& key) {
    return {{"endpoints", endpoints}, {"pubkey", key.pubkey()}};
}

inline webshell::updater::PluginOptions plugin_options(nlohmann::ordered_json settings, const fs::path& install_dir) {
    webshell::updater::PluginOptions options;
    options.settings = std::move(settings);
    options.trusted_ca_file = ReleaseServer::get().certificate();
    options.install_dir = install_dir;
    return options;
}

// A headless shell with the updater plugin and the shell's own commands;
// `body` runs off the loop's thread while the loop answers calls.
inline void with_shell(webshell::updater::PluginOptions options, std::function<void(webshell::AppHandle&)> body) {
    webshell::Builder builder;
    builder.plugin(webshell::plugins::updater(std::move(options))).invoke_handler(korvel::command_dispatcher);
    ASSERT_EQ(korvel::testing::run_headless_with(builder, std::move(body)), 0);
}

// The messages sent to channel `id` of the page of window `label`, in order.
inline std::vector<nlohmann::json> channel_messages(const webshell::AppHandle& app, const std::string& label,
                                                    std::uint64_t id) {
    std::vector<nlohmann::json> messages;
    const std::string call = "window.__KORVEL_IPC__.channel(" + std::to_string(id) + ",";
    for (const auto& script : webshell::headless::page_scripts(app, label)) {
        auto at = script.find(call);
        if (at == std::string::npos) continue;
        auto message = script.find(',', at + call.size()) + 1;
        messages.push_back(nlohmann::json::parse(script.substr(message, script.size() - message - 1)));
    }
    return messages;
}

// An installation folder holding a runnable "korvel" that prints `version`.
inline void install_version(const fs::path& folder, const std::string& version) {
    write_file(folder / "korvel", "#!/bin/sh\necho " + version + "\n");
    fs::permissions(folder / "korvel", fs::perms::owner_all);
}

// What an install left of its own in the installation folder `install` or
// beside it, in a parent that holds only the installation: nothing, whether
// it worked or failed.
inline std::vector<std::string> updater_leftovers(const fs::path& install) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(install))
        if (entry.path().filename().string().starts_with(".update-")) names.push_back(entry.path().string());
    for (const auto& entry : fs::directory_iterator(install.parent_path()))
        if (entry.path() != install) names.push_back(entry.path().string());
    return names;
}

inline std::string run_installed(const fs::path& folder) {
    std::string out;
    if (FILE* pipe = ::popen((quote(folder / "korvel") + " 2>&1").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

}  // namespace korvel::updater_testing

#pragma once
// One command call from a page and the single answer that goes back to it.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace webshell {

class AppHandle;

// Sends exactly one answer to the calling page; later answers are dropped.
// A call that is dropped unanswered is rejected, so a page never waits forever.
class Resolver {
public:
    // Answers keep the key order they were built with.
    using Send = std::function<void(bool ok, const nlohmann::ordered_json& payload)>;
    explicit Resolver(Send send);

    void resolve(const nlohmann::ordered_json& value) const;
    void reject(const std::string& text) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

struct Invoke {
    std::string cmd;
    std::string window_label;
    std::string webview_label;
    std::string origin;
    nlohmann::json args = nlohmann::json::object();
    Resolver resolver;
    // Runs a script in the calling page (callback channels); any thread.
    std::function<void(std::string script)> run_in_page = [](std::string) {};
};

}  // namespace webshell

#pragma once
// What tests can see of an application built on the headless backend.
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "webshell/app.h"

namespace webshell::headless {

// The operations made on the window so far, e.g. "created", "show",
// "set_background_color 0,0,0,0", "close", in order.
std::vector<std::string> window_calls(const AppHandle& app, const std::string& label);

// The next dialog answers with `answer` (paths; nothing = cancelled, and a
// message dialog answers "accepted" for any non-empty answer).
void script_dialog(const AppHandle& app, std::optional<std::vector<std::string>> answer);

// Operations of the application as a whole: dialogs shown, addresses opened.
std::vector<std::string> app_calls(const AppHandle& app);

// Scripts the shell ran in the page of window `label` (channel messages), in order.
std::vector<std::string> page_scripts(const AppHandle& app, const std::string& label);

struct Answer {
    bool ok = false;
    nlohmann::ordered_json payload;  // as the page receives it, keys in order
};

// Acts as the page of window `label` calling `cmd`: the call is dispatched on
// the loop's thread like a page's, and the future carries its one answer.
std::future<Answer> invoke(const AppHandle& app, const std::string& label, const std::string& cmd,
                           nlohmann::json args = nlohmann::json::object(),
                           const std::string& origin = "korvel://localhost");

}  // namespace webshell::headless

#pragma once
// The message a page posts for one command call: {cmd, callback, error, payload}.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "webshell/result.h"

namespace webshell {

struct IpcMessage {
    std::string cmd;
    std::uint64_t callback = 0;
    std::uint64_t error = 0;
    nlohmann::json payload = nlohmann::json::object();
};

inline constexpr std::size_t kMaxIpcMessageBytes = 64 * 1024 * 1024;

Result<IpcMessage> parse_ipc_message(std::string_view text);

// The script that hands an answer back to the page's pending call.
std::string ipc_answer_script(std::uint64_t id, bool ok, const nlohmann::json& payload);

}  // namespace webshell

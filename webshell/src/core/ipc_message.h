#pragma once
// The message a page posts for one command call: a header line with the
// call's ids, "<callback>,<error>\n", then the JSON object {cmd, payload}.
// The ids come first so that a call whose body cannot be read is still answered.
#include <cstdint>
#include <optional>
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
// The header line without its line end: two 64-bit numbers and the comma between them.
inline constexpr std::size_t kMaxIpcHeaderBytes = 20 + 1 + 20;
// Deeper bodies are refused before they are built, so that nothing that walks
// the arguments later (writing an event out, say) can run out of stack.
inline constexpr int kMaxIpcNesting = 64;

// A message that could not be read, with the id to answer when the message named one.
struct IpcMessageError {
    std::string text;
    std::optional<std::uint64_t> error_id;
};

struct IpcParse {
    std::optional<IpcMessage> message;
    IpcMessageError failure;
};

IpcParse parse_ipc_message(std::string_view text);

// Why a message whose body is larger than kMaxIpcMessageBytes is refused.
std::string ipc_message_too_large_text();

// The script that hands an answer back to the page's pending call.
std::string ipc_answer_script(std::uint64_t id, bool ok, const nlohmann::ordered_json& payload);

}  // namespace webshell

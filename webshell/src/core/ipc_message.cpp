#include "core/ipc_message.h"

namespace webshell {
namespace {

bool read_id(const nlohmann::json& object, const char* key, std::uint64_t& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_unsigned()) return false;
    out = it->get<std::uint64_t>();
    return true;
}

}  // namespace

Result<IpcMessage> parse_ipc_message(std::string_view text) {
    if (text.size() > kMaxIpcMessageBytes) return error("command message too large");
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return error("command message is not a JSON object");
    IpcMessage message;
    auto cmd = parsed.find("cmd");
    if (cmd == parsed.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty())
        return error("command message has no command name");
    message.cmd = cmd->get<std::string>();
    if (!read_id(parsed, "callback", message.callback) || !read_id(parsed, "error", message.error))
        return error("command message has no callback ids");
    if (auto payload = parsed.find("payload"); payload != parsed.end() && !payload->is_null()) {
        if (!payload->is_object()) return error("command arguments must be a JSON object");
        message.payload = std::move(*payload);
    }
    return message;
}

std::string ipc_answer_script(std::uint64_t id, bool ok, const nlohmann::json& payload) {
    return "window.__KORVEL_IPC__&&window.__KORVEL_IPC__.answer(" + std::to_string(id) + "," +
           (ok ? "true" : "false") + "," +
           payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
}

}  // namespace webshell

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

IpcParse parse_ipc_message(std::string_view text) {
    auto fail = [](std::string why, std::optional<std::uint64_t> id = std::nullopt) {
        return IpcParse{std::nullopt, IpcMessageError{std::move(why), id}};
    };
    if (text.size() > kMaxIpcMessageBytes) return fail("command message too large");
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return fail("command message is not a JSON object");
    IpcMessage message;
    if (!read_id(parsed, "callback", message.callback) || !read_id(parsed, "error", message.error))
        return fail("command message has no callback ids");
    auto cmd = parsed.find("cmd");
    if (cmd == parsed.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty())
        return fail("command message has no command name", message.error);
    message.cmd = cmd->get<std::string>();
    if (auto payload = parsed.find("payload"); payload != parsed.end() && !payload->is_null()) {
        if (!payload->is_object()) return fail("command arguments must be a JSON object", message.error);
        message.payload = std::move(*payload);
    }
    return IpcParse{std::move(message), {}};
}

std::string ipc_answer_script(std::uint64_t id, bool ok, const nlohmann::ordered_json& payload) {
    return "window.__KORVEL_IPC__&&window.__KORVEL_IPC__.answer(" + std::to_string(id) + "," +
           (ok ? "true" : "false") + "," +
           payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
}

}  // namespace webshell

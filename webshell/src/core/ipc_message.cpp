/*
 * Reads the text a page posts for a command call and builds the script that answers it.
 * parse_ipc_message takes the header line off first, then checks the body's size, parses it and
 * checks its shape, so a failure past the header carries the error id to answer with. A success
 * fills message and leaves failure empty.
 */
#include "core/ipc_message.h"

#include <charconv>

namespace webshell {
namespace {

struct CallIds {
    std::uint64_t callback = 0;
    std::uint64_t error = 0;
};

// A whole unsigned decimal number, nothing before or after it.
std::optional<std::uint64_t> read_number(std::string_view text) {
    std::uint64_t value = 0;
    // from_chars takes no sign or space for an unsigned value and reports overflow; the end check
    // refuses trailing bytes, so "12x" gives nothing.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "<callback>,<error>" from the header line, which `text` loses.
std::optional<CallIds> read_header(std::string_view& text) {
    auto newline = text.find('\n');
    // `text` is shortened only on success, so a refused message is left whole.
    if (newline == std::string_view::npos || newline > kMaxIpcHeaderBytes) return std::nullopt;
    std::string_view header = text.substr(0, newline);
    auto comma = header.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto callback = read_number(header.substr(0, comma));
    auto error = read_number(header.substr(comma + 1));
    if (!callback || !error) return std::nullopt;
    text.remove_prefix(newline + 1);
    return CallIds{*callback, *error};
}

// The body, or nothing when it is not JSON or nests deeper than allowed.
std::optional<nlohmann::json> read_body(std::string_view body, bool& too_deep) {
    // Once too_deep is set, later values are refused as well, so the parser reads on without
    // storing them. The flag is looked at before the result, which no longer tells why it is
    // incomplete.
    nlohmann::json::parser_callback_t keep = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxIpcNesting) too_deep = true;
        return !too_deep;
    };
    nlohmann::json parsed = nlohmann::json::parse(body, keep, false);
    if (too_deep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace

std::string ipc_message_too_large_text() {
    return "command message is larger than " + std::to_string(kMaxIpcMessageBytes >> 20) + " MiB";
}

IpcParse parse_ipc_message(std::string_view text) {
    auto fail = [](std::string why, std::optional<std::uint64_t> id = std::nullopt) {
        return IpcParse{std::nullopt, IpcMessageError{std::move(why), id}};
    };
    auto ids = read_header(text);
    if (!ids) return fail("command message has no callback ids");
    // The header is gone from `text` here, so the limit applies to the body alone.
    if (text.size() > kMaxIpcMessageBytes) return fail(ipc_message_too_large_text(), ids->error);
    bool too_deep = false;
    auto parsed = read_body(text, too_deep);
    if (too_deep)
        return fail("command message is nested more than " + std::to_string(kMaxIpcNesting) + " levels deep",
                    ids->error);
    if (!parsed) return fail("command message is not valid JSON", ids->error);
    if (!parsed->is_object()) return fail("command message is not a JSON object", ids->error);
    IpcMessage message{{}, ids->callback, ids->error, nlohmann::json::object()};
    auto cmd = parsed->find("cmd");
    if (cmd == parsed->end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty())
        return fail("command message has no command name", message.error);
    message.cmd = cmd->get<std::string>();
    // An absent or null payload leaves the empty object set above.
    if (auto payload = parsed->find("payload"); payload != parsed->end() && !payload->is_null()) {
        if (!payload->is_object()) return fail("command arguments must be a JSON object", message.error);
        message.payload = std::move(*payload);
    }
    return IpcParse{std::move(message), {}};
}

// The && makes the script do nothing in a page without that object. Invalid UTF-8 in the payload
// is replaced, where dump would otherwise throw. Id 7, ok true and a null payload end in
// answer(7,true,null).
std::string ipc_answer_script(std::uint64_t id, bool ok, const nlohmann::ordered_json& payload) {
    return "window.__KORVEL_IPC__&&window.__KORVEL_IPC__.answer(" + std::to_string(id) + "," +
           (ok ? "true" : "false") + "," +
           payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
}

}  // namespace webshell

/*
 * Sends JSON messages to a page as script calls, each with the channel's id and a running index
 * that starts at 0.
 */
#include "webshell/channel.h"

#include <charconv>

namespace webshell {

Channel::Channel(std::uint64_t id, std::function<void(std::string)> run_in_page)
    : id_(id), run_in_page_(std::move(run_in_page)), next_index_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

std::optional<Channel> Channel::from_argument(const Invoke& call, const nlohmann::json& argument) {
    constexpr std::string_view kPrefix = "__CHANNEL__:";
    if (!argument.is_string()) return std::nullopt;
    const auto& text = argument.get_ref<const std::string&>();
    if (!text.starts_with(kPrefix)) return std::nullopt;
    std::uint64_t id = 0;
    const char* begin = text.data() + kPrefix.size();
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(begin, end, id);
    // The rest must be a number to its last character: "__CHANNEL__:7" gives 7, while
    // "__CHANNEL__:", "__CHANNEL__:7x" and a value beyond 64 bits give nothing.
    if (ec != std::errc() || stop != end || begin == end) return std::nullopt;
    return Channel(id, call.run_in_page);
}

void Channel::send(const nlohmann::json& message) const {
    std::uint64_t index = next_index_->fetch_add(1);
    // Invalid UTF-8 is replaced, since dump would otherwise throw.
    run_in_page_("window.__KORVEL_IPC__&&window.__KORVEL_IPC__.channel(" + std::to_string(id_) + "," +
                 std::to_string(index) + "," +
                 message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")");
}

}  // namespace webshell

#include "backends/gtk/page_bridge.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace webshell::gtk {
namespace {

constexpr std::string_view kBridgeSource = R"js((function () {
  "use strict";
  var handlers = window.webkit && window.webkit.messageHandlers;
  if (!handlers || !handlers.korvel || window.__KORVEL_BRIDGE__) return;
  var send = handlers.korvel.postMessage.bind(handlers.korvel);
  var secret = "@SECRET@";
  Object.defineProperty(window, "__KORVEL_BRIDGE__", {
    value: Object.freeze({ post: function (text) { send(secret + text); } }),
  });
})();)js";

}  // namespace

Result<std::string> new_bridge_secret() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return error(std::string("no random bytes for the page bridge: ") + std::strerror(errno));
        filled += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string secret;
    for (std::uint8_t b : bytes) {
        secret.push_back(kHex[b >> 4]);
        secret.push_back(kHex[b & 0x0F]);
    }
    return secret;
}

std::string bridge_script(std::string_view secret) {
    std::string source(kBridgeSource);
    constexpr std::string_view kPlaceholder = "@SECRET@";
    source.replace(source.find(kPlaceholder), kPlaceholder.size(), secret);
    return source;
}

std::optional<std::string_view> message_behind_secret(std::string_view message, std::string_view secret) {
    if (secret.empty() || message.size() < secret.size()) return std::nullopt;
    unsigned char difference = 0;  // compared in full, whatever the first mismatch
    for (std::size_t i = 0; i < secret.size(); ++i)
        difference |= static_cast<unsigned char>(message[i] ^ secret[i]);
    if (difference != 0) return std::nullopt;
    return message.substr(secret.size());
}

}  // namespace webshell::gtk

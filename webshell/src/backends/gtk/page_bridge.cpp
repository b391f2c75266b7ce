#include "backends/gtk/page_bridge.h"

#include <string_view>

#include "core/backend.h"

namespace webshell::gtk {
namespace {

// The two worlds share the page's document: the page dispatches each message as an
// event on its window, which the bridge's world hears. The captured functions keep
// the bridge working whatever the page later does to the globals.
constexpr std::string_view kPageSource = R"js((function () {
  "use strict";
  var dispatch = EventTarget.prototype.dispatchEvent, Message = CustomEvent, target = window;
  Object.defineProperty(window, "__KORVEL_BRIDGE__", {
    value: Object.freeze({
      post: function (text) {
        if (typeof text !== "string") throw new TypeError("command message is not text");
        if (text.length > @LIMIT@) throw new RangeError("@TOO_LARGE@");
        dispatch.call(target, new Message("@EVENT@", { detail: text }));
      },
    }),
  });
})();)js";

constexpr std::string_view kWorldSource = R"js((function () {
  "use strict";
  var handler = window.webkit.messageHandlers["@HANDLER@"];
  window.addEventListener("@EVENT@", function (event) {
    var text = event.detail;
    if (typeof text === "string" && text.length <= @LIMIT@) handler.postMessage(text);
  });
})();)js";

constexpr std::string_view kEvent = "korvel-bridge-message";

// The header line, its line end and the largest body: each code unit is at least a
// byte of the text the shell reads, so a longer message is surely too large.
constexpr std::size_t kMaxMessageUnits = kMaxIpcHeaderBytes + 1 + kMaxIpcMessageBytes;

std::string filled(std::string_view source) {
    const std::pair<std::string_view, std::string> values[] = {
        {"@LIMIT@", std::to_string(kMaxMessageUnits)},
        {"@TOO_LARGE@", ipc_message_too_large_text()},
        {"@EVENT@", std::string(kEvent)},
        {"@HANDLER@", kBridgeHandler},
    };
    std::string text(source);
    for (const auto& [placeholder, value] : values)
        for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

std::string page_bridge_script() { return filled(kPageSource); }

std::string world_bridge_script() { return filled(kWorldSource); }

}  // namespace webshell::gtk

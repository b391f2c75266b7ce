// Any bytes as a page's command message: parsing never crashes, and whatever
// it accepts has a command name, callback ids and object arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ipc_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = webshell::parse_ipc_message(text);
    if (auto& message = read.message) {
        if (message->cmd.empty() || !message->payload.is_object()) std::abort();
        auto script = webshell::ipc_answer_script(message->callback, true, message->payload);
        if (script.empty()) std::abort();
    } else if (read.failure.text.empty()) {
        std::abort();
    }
    return 0;
}

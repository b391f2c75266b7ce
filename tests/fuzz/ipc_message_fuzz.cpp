// Any bytes as a page's command message, as they are and behind a well-formed
// header: parsing never crashes, whatever it accepts has a command name and
// object arguments that can be written out again, and a refused message that
// named its ids is answered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ipc_message.h"

namespace {

void check(std::string_view text, bool names_ids) {
    auto read = webshell::parse_ipc_message(text);
    if (auto& message = read.message) {
        if (message->cmd.empty() || !message->payload.is_object()) std::abort();
        auto script = webshell::ipc_answer_script(message->callback, true, message->payload);
        if (script.empty()) std::abort();
    } else if (read.failure.text.empty() || (names_ids && read.failure.error_id != 2u)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, false);
    check("1,2\n" + std::string(text), true);
    return 0;
}

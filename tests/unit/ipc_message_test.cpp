#include <gtest/gtest.h>

#include "core/ipc_message.h"

namespace {

TEST(IpcMessage, ReadsCallsAndNamesTheCallerOfBadOnes) {
    struct Case {
        const char* text;
        bool ok;
        std::optional<std::uint64_t> answer_to;
    } cases[] = {
        {R"({"cmd":"get_api_port","callback":1,"error":2,"payload":{}})", true, std::nullopt},
        {R"({"cmd":"get_api_port","callback":1,"error":2})", true, std::nullopt},
        {R"({"cmd":"x","callback":1,"error":2,"payload":null})", true, std::nullopt},
        {R"({"cmd":"x","callback":1,"error":2,"payload":[1]})", false, 2},
        {R"({"cmd":"","callback":1,"error":2})", false, 2},
        {R"({"cmd":7,"callback":1,"error":2})", false, 2},
        {R"({"cmd":"x","callback":-1,"error":2})", false, std::nullopt},
        {R"({"cmd":"x"})", false, std::nullopt},
        {R"([1,2])", false, std::nullopt},
        {"not json", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        auto read = webshell::parse_ipc_message(c.text);
        EXPECT_EQ(read.message.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(read.failure.text.empty()) << c.text;
            EXPECT_EQ(read.failure.error_id, c.answer_to) << c.text;
        }
    }
}

TEST(IpcMessage, AnswerScriptCarriesJsonSafely) {
    auto script = webshell::ipc_answer_script(3, false, std::string("a\"</script>\xff"));
    EXPECT_EQ(script.rfind("window.__KORVEL_IPC__&&window.__KORVEL_IPC__.answer(3,false,\"a\\\"</script>", 0), 0u) << script;
    EXPECT_NE(script.find("\xEF\xBF\xBD"), std::string::npos);  // bad bytes replaced, never thrown on
}

}  // namespace

/*
 * Feeds raw message texts to parse_ipc_message and checks the two ways it can end: a message with
 * ids, command and payload, or a failure with a text and, if the header could be read, the id to
 * answer. A message is a header line of two numbers, then a JSON body. The last test goes the
 * other way and checks the script that carries an answer back to the page.
 */
#include <gtest/gtest.h>

#include "core/ipc_message.h"

namespace {

// The raw string spans two source lines, so the newline that ends the header is part of it. With
// depth 2 the event's payload is [[]], and the final braces close the outer payload and the body.
std::string nested(int depth) {
    return R"(1,2
{"cmd":"plugin:event|emit","payload":{"event":"x","payload":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}}";
}

TEST(IpcMessage, ReadsCallsAndNamesTheCallerOfBadOnes) {
    struct Case {
        std::string text;
        bool ok;
        // The second header number, expected back as error_id. It is compared for refused texts
        // only, so accepted cases leave it empty. 18446744073709551615 still fits 64 bits; one
        // more overflows, and then no id is left to answer to.
        std::optional<std::uint64_t> answer_to;
    } cases[] = {
        {"1,2\n" R"({"cmd":"get_api_port","payload":{}})", true, std::nullopt},
        {"1,2\n" R"({"cmd":"get_api_port"})", true, std::nullopt},
        {"1,2\n" R"({"cmd":"x","payload":null})", true, std::nullopt},
        {"18446744073709551615,0\n" R"({"cmd":"x"})", true, std::nullopt},
        {"1,2\n" R"({"cmd":"x","payload":[1]})", false, 2},
        {"1,2\n" R"({"cmd":""})", false, 2},
        {"1,2\n" R"({"cmd":7})", false, 2},
        {"1,2\n" R"([1,2])", false, 2},
        {"1,2\nnot json", false, 2},
        {"1,2\n", false, 2},
        {"1,2\n" R"({"cmd":"x","payload":{"t":"\ud800"}})", false, 2},  // an unpaired surrogate
        {"-1,2\n" R"({"cmd":"x"})", false, std::nullopt},
        {"1,2x\n" R"({"cmd":"x"})", false, std::nullopt},
        {"18446744073709551616,2\n" R"({"cmd":"x"})", false, std::nullopt},
        {"1\n" R"({"cmd":"x"})", false, std::nullopt},
        {R"({"cmd":"x","callback":1,"error":2})", false, std::nullopt},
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

TEST(IpcMessage, KeepsTheIdsOfTheHeader) {
    auto read = webshell::parse_ipc_message("7,9\n" R"({"cmd":"c","payload":{"a":1}})");
    ASSERT_TRUE(read.message);
    EXPECT_EQ(read.message->callback, 7u);
    EXPECT_EQ(read.message->error, 9u);
    EXPECT_EQ(read.message->cmd, "c");
    EXPECT_EQ(read.message->payload, nlohmann::json({{"a", 1}}));
}

TEST(IpcMessage, RefusesDeepNestingWithATextAndTheCallersId) {
    // The body is level 0 and the event's payload level 2: n arrays in it reach level n + 1.
    EXPECT_TRUE(webshell::parse_ipc_message(nested(webshell::kMaxIpcNesting - 1)).message);
    // The first depth is one array more than the accepted case above. The second would exhaust the
    // stack of a parser that recursed without a limit.
    for (int depth : {webshell::kMaxIpcNesting, 100000}) {
        auto read = webshell::parse_ipc_message(nested(depth));
        EXPECT_FALSE(read.message) << depth;
        EXPECT_EQ(read.failure.text, "command message is nested more than 64 levels deep");
        EXPECT_EQ(read.failure.error_id, 2u);
    }
}

TEST(IpcMessage, RefusesAnOversizedBodyWithATextAndTheCallersId) {
    std::string text = "3,4\n" R"({"cmd":"x","payload":{"t":")";
    // The string value alone is as long as the limit, so the quotes and braces around it push the
    // body over. The JSON is closed properly, which leaves size as the only reason to refuse.
    text.append(webshell::kMaxIpcMessageBytes, 'a');
    text.append("\"}}");
    auto read = webshell::parse_ipc_message(text);
    EXPECT_FALSE(read.message);
    EXPECT_EQ(read.failure.text, "command message is larger than 64 MiB");
    EXPECT_EQ(read.failure.error_id, 4u);
}

TEST(IpcMessage, AnswerScriptCarriesJsonSafely) {
    auto script = webshell::ipc_answer_script(3, false, std::string("a\"</script>\xff"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It stops before the byte \xff, which is not valid UTF-8 and is looked for below as U+FFFD.
    EXPECT_EQ(script.rfind("window.__KORVEL_IPC__&&window.__KORVEL_IPC__.answer(3,false,\"a\\\"</script>", 0), 0u) << script;
    EXPECT_NE(script.find("\xEF\xBF\xBD"), std::string::npos);  // bad bytes replaced, never thrown on
}

}  // namespace

// UTF-8 repair: one U+FFFD for each maximal invalid subpart, valid text untouched.
#include <webshell/text.h>

#include <gtest/gtest.h>

namespace {

constexpr std::string_view fffd = "\xEF\xBF\xBD";

std::string replaced(int times, std::string_view around = "") {
    std::string text;
    for (int i = 0; i < times; ++i) text += fffd;
    return text + std::string(around);
}

TEST(Utf8Repair, ReplacesEachMaximalInvalidSubpart) {
    using namespace std::string_literals;
    const struct {
        std::string input, output;
    } cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"caf\xC3\xA9 \xE4\xBD\xA0 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE4\xBD\xA0 \xF0\x9F\x98\x80"},
        {"nul\0inside"s, "nul\0inside"s},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"\x80", replaced(1)},                             // lone continuation byte
        {"\xBF\x80", replaced(2)},                         // each continuation byte alone
        {"\xC0\x80", replaced(2)},                         // overlong lead: never valid
        {"\xC1\xBF", replaced(2)},
        {"\xE0\x80\x80", replaced(3)},                     // overlong three-byte form
        {"\xED\xA0\x80", replaced(3)},                     // surrogate
        {"\xF4\x90\x80\x80", replaced(4)},                 // above U+10FFFF
        {"\xF5\x80", replaced(2)},
        {"\xFF", replaced(1)},
        {"\xE2\x82", replaced(1)},                         // truncated at the end
        {"\xE2\x82" "A", replaced(1, "A")},                // truncated before ASCII
        {"\xF0\x9F\x98" "A", replaced(1, "A")},
        {"\xF0\x9F\x98\xE2\x82\xAC", replaced(1, "\xE2\x82\xAC")},  // then a valid sequence
        {"caf\xE9 au lait", "caf" + replaced(1, " au lait")},
        {"sixteen ascii ch\xC3\xA9 and more ascii", "sixteen ascii ch\xC3\xA9 and more ascii"},  // past whole words
        {"eight by\xFFtes and on", "eight by" + replaced(1, "tes and on")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(webshell::utf8_repair(c.input), c.output) << c.input;
        EXPECT_EQ(webshell::is_valid_utf8(c.input), c.input == c.output) << c.input;
    }
}

}  // namespace

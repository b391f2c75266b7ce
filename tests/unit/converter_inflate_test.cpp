/*
 * Checks the inflate functions against streams that the fixtures compress with zlib: data goes
 * through deflate, back through one of three inflate calls, and is compared with the original or
 * with an expected error code. Each call takes two bounds, a limit of its own and a budget object
 * the caller keeps. Most tests use a budget far larger than the data so that the limit or the
 * damage decides the result; the last one reuses a small budget across calls.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "converter_fixtures.h"
#include "containers/inflate.h"

namespace {

using converter_fixtures::bytes;
using converter_fixtures::deflate;
using pagemill::ErrorCode;
using pagemill::InflateBudget;

// The same seed gives the same bytes, so a failing case can be repeated. Text-like output repeats
// seven words and compresses well; the other kind is random bytes that hardly compress.
std::string sample(std::size_t size, unsigned seed, bool text_like) {
    std::mt19937 random(seed);
    std::string out;
    const std::string words[] = {"转换 ", "page ", "mill ", "the ", "document ", "表格 ", "\n"};
    while (out.size() < size) {
        if (text_like) out += words[random() % std::size(words)];
        else out.push_back(static_cast<char>(random()));
    }
    // The last word can overshoot, so the end is cut to the exact size, possibly inside a UTF-8
    // character; the tests compare bytes only.
    out.resize(size);
    return out;
}

TEST(ConverterInflate, MatchesZlibAtEveryLevel) {
    // Level 0 stores without compressing, and a stored block holds at most 65,535 bytes, so 70,000
    // bytes need more than one.
    for (int level : {0, 1, 6, 9})
        for (bool text_like : {true, false})
            for (std::size_t size : {0u, 1u, 300u, 70'000u, 600'000u}) {
                std::string data = sample(size, static_cast<unsigned>(level * 7 + size), text_like);
                InflateBudget budget{1u << 30};
                auto raw = pagemill::inflate_raw(bytes(deflate(data, level)), 1u << 30, budget);
                ASSERT_TRUE(raw) << raw.error().message << " level " << level << " size " << size;
                EXPECT_EQ(raw.value(), data) << "level " << level << " size " << size;
                auto wrapped = pagemill::inflate_zlib(bytes(deflate(data, level, true)), 1u << 30, budget);
                ASSERT_TRUE(wrapped) << wrapped.error().message;
                EXPECT_EQ(wrapped.value(), data);
            }
}

TEST(ConverterInflate, RefusesBrokenAndOversizedData) {
    std::string data = sample(100'000, 3, true);
    std::string packed = deflate(data);
    struct Case {
        std::string input;
        std::size_t limit;
        ErrorCode code;
    };
    // Half a stream ends before its final block; the first bits of 0xff select the reserved block
    // type 3. The last two are valid streams whose output, 100,000 bytes and 50 MiB, exceeds the
    // limit.
    const Case cases[] = {
        {packed.substr(0, packed.size() / 2), 1u << 30, ErrorCode::malformed},
        {std::string("\xff\xff\xff", 3), 1u << 30, ErrorCode::malformed},
        {packed, 50'000, ErrorCode::resourceLimit},
        {deflate(std::string(50u << 20, '\0'), 9), 1u << 20, ErrorCode::resourceLimit},
    };
    for (const auto& c : cases) {
        InflateBudget budget{1u << 30};
        auto result = pagemill::inflate_raw(bytes(c.input), c.limit, budget);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, c.code) << result.error().message;
    }
}

TEST(ConverterInflate, DamagedDataKeepsWhatCameBeforeTheDamage) {
    std::string data = sample(100'000, 5, true);
    std::string packed = deflate(data, 6, true);
    struct Case {
        const char* what;
        std::string input;
        std::size_t limit;
        std::size_t at_least;  // bytes of `data` it gives back
        std::optional<ErrorCode> code;
    };
    // The bytes 1 and 2 fail as a zlib header because the method is not 8.
    const Case cases[] = {
        {"whole", packed, 1u << 30, data.size(), std::nullopt},
        {"cut in half", packed.substr(0, packed.size() / 2), 1u << 30, 1000, ErrorCode::malformed},
        {"not zlib", "\x01\x02" + packed, 1u << 30, 0, ErrorCode::malformed},
        {"over the limit", packed, 50'000, 0, ErrorCode::resourceLimit},
    };
    for (const auto& c : cases) {
        InflateBudget budget{1u << 30};
        auto result = pagemill::inflate_zlib_prefix(bytes(c.input), c.limit, budget);
        EXPECT_EQ(result.error.has_value(), c.code.has_value()) << c.what;
        if (result.error && c.code) {
            EXPECT_EQ(result.error->code, *c.code) << c.what << ": " << result.error->message;
        }
        EXPECT_GE(result.data.size(), c.at_least) << c.what;
        if (c.code == ErrorCode::resourceLimit || c.at_least == 0) {
            EXPECT_TRUE(result.data.empty()) << c.what;
        }
        // What comes back before the damage is the data as it was.
        std::size_t whole = std::min(result.data.size(), c.at_least);
        EXPECT_EQ(result.data.substr(0, whole), data.substr(0, whole)) << c.what;
    }
}

TEST(ConverterInflate, ManySmallStreamsShareOneBudget) {
    std::string packed = deflate(std::string(600'000, 'a'), 9);
    // The first call leaves 400,000 of the 1,000,000 bytes, too few for another 600,000, although
    // the limit alone would allow it.
    InflateBudget budget{1'000'000};
    EXPECT_TRUE(pagemill::inflate_raw(bytes(packed), 1u << 30, budget));
    auto second = pagemill::inflate_raw(bytes(packed), 1u << 30, budget);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, ErrorCode::resourceLimit);
}

}  // namespace

#include <gtest/gtest.h>

#include <random>

#include "converter_fixtures.h"
#include "containers/inflate.h"

namespace {

using converter_fixtures::bytes;
using converter_fixtures::deflate;
using pagemill::ErrorCode;
using pagemill::InflateBudget;

std::string sample(std::size_t size, unsigned seed, bool text_like) {
    std::mt19937 random(seed);
    std::string out;
    const std::string words[] = {"转换 ", "page ", "mill ", "the ", "document ", "表格 ", "\n"};
    while (out.size() < size) {
        if (text_like) out += words[random() % std::size(words)];
        else out.push_back(static_cast<char>(random()));
    }
    out.resize(size);
    return out;
}

TEST(ConverterInflate, MatchesZlibAtEveryLevel) {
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

TEST(ConverterInflate, ManySmallStreamsShareOneBudget) {
    std::string packed = deflate(std::string(600'000, 'a'), 9);
    InflateBudget budget{1'000'000};
    EXPECT_TRUE(pagemill::inflate_raw(bytes(packed), 1u << 30, budget));
    auto second = pagemill::inflate_raw(bytes(packed), 1u << 30, budget);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, ErrorCode::resourceLimit);
}

}  // namespace

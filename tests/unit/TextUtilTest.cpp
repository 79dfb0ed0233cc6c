// Integer reading and formatting in the C library's manner.
#include "data/TextUtil.h"

#include <gtest/gtest.h>

TEST(TextUtil, LeadingIntegerReadsLikeWcstol)
{
    const std::vector<std::pair<wxString, long>> cases = {
        {"1", 1},   {"0", 0},   {"", 0},         {"yes", 0},      {"2", 2},       {"-1", -1},
        {"1abc", 1}, {"  +7x", 7}, {"\t-0", 0},    {"4-ERROR-", 4}, {"-3-X", -3},    {"- 3", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LeadingInteger(text), expected) << text;
}

TEST(TextUtil, FormatIntIsPlainDecimal)
{
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(100000), "100000");
}

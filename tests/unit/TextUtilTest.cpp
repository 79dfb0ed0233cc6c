// The text helpers: integers read and formatted in the C library's manner, lenient UTF-8 decoding, shortening.
#include "data/TextUtil.h"

#include <gtest/gtest.h>

// Checks the text helpers with fixed inputs and results. Integer reading skips leading white
// space, takes one sign and stops at the first character that is no digit: "4-ERROR-" gives 4,
// while "- 3" gives 0 because a space follows the sign.
TEST(TextUtil, LeadingIntegerReadsLikeWcstol)
{
    const std::vector<std::pair<wxString, long>> cases = {
        {"1", 1},    {"0", 0},     {"", 0},     {"yes", 0},      {"2", 2},     {"-1", -1},
        {"1abc", 1}, {"  +7x", 7}, {"\t-0", 0}, {"4-ERROR-", 4}, {"-3-X", -3}, {"- 3", 0},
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

namespace
{
const wxUniChar ELLIPSIS(0x2026);
} // namespace

TEST(TextUtil, ShortenForDisplayNotesTheGivenFullLength)
{
    EXPECT_EQ(ShortenForDisplay("abc", 3), "abc");
    // Of the 300 characters 200 are kept, and the note gives the passed length, 5000, not that of
    // the text.
    EXPECT_EQ(ShortenForDisplay(wxString(300, 'b'), 5000), wxString(200, 'b') + ELLIPSIS + " (5000 characters)");
}

TEST(TextUtil, QuantitiesTakeTheSingularForOne)
{
    EXPECT_EQ(FormatQuantity(0, "quote", "quotes"), "0 quotes");
    EXPECT_EQ(FormatQuantity(1, "quote", "quotes"), "1 quote");
    EXPECT_EQ(FormatQuantity(12, "quote", "quotes"), "12 quotes");
}

TEST(TextUtil, LenientDecodingTellsWhetherEveryByteDecoded)
{
    bool clean = false;
    EXPECT_EQ(FromUtf8Lenient("Caf\xC3\xA9", 5, &clean), wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_TRUE(clean);
    // The lone byte E9 opens a longer sequence that never follows, so it becomes one replacement
    // character.
    EXPECT_EQ(FromUtf8Lenient("Caf\xE9", 4, &clean), "Caf" + wxString(wxUniChar(0xFFFD)));
    EXPECT_FALSE(clean);
}

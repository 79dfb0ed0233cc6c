// Line amounts computed exactly in decimal and rounded half away from zero to the cent, and their stored text.
#include "data/QuoteAmounts.h"

#include <gtest/gtest.h>

namespace
{
struct LineCase
{
    const char* quantity;
    const char* price;
    std::optional<long long> cents;
};

const LineCase LINE_CASES[] = {
    {"1", "30", 3000},
    {"4", "12.50", 5000},
    {"3", "0.335", 101},   // 1.005: no double holds it, the decimal rounds up
    {"3", "0.3349", 100},  // 1.0047
    {"3", "-0.335", -101}, // a discount rounds away from zero as well
    {"1", "-20", -2000},
    {"2.5", "10", 2500}, // a quantity with a point, as a stored file may hold
    {"1000000", "999999.99", 99999999000000},
    {"0", "30", 0},
    {"", "30", std::nullopt},
    {"1", "", std::nullopt},
    {"-1", "30", std::nullopt}, // only the price may be negative
    {"1", "--3", std::nullopt},
    {"1", " 30", std::nullopt},
    {"1", "30,5", std::nullopt},
    {"1", "1234567890123456789", std::nullopt},
};
} // namespace

TEST(QuoteAmounts, LineIsQuantityTimesPriceRoundedToTheCent)
{
    for (const LineCase& c : LINE_CASES)
        EXPECT_EQ(QuoteAmounts::LineCents(c.quantity, c.price), c.cents) << c.quantity << " x " << c.price;
}

TEST(QuoteAmounts, CentsAreStoredWithTwoDecimalsAndASign)
{
    const std::pair<long long, const char*> cases[] = {
        {0, "0.00"}, {5, "0.05"}, {-5, "-0.05"}, {123456, "1234.56"}, {-1550, "-15.50"}, {99999999000000, "999999990000.00"}};
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(QuoteAmounts::CentsText(cents), text) << cents;
}

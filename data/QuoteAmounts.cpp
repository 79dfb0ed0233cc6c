// Exact decimal arithmetic: a price such as 0.335 has no exact double, and a line of 3 x 0.335 must round to 1.01
// as it does in the server's NUMERIC.
#include "data/QuoteAmounts.h"

#include "data/SqliteDecimal.h"

#include <cstdio>

namespace
{
// Eighteen digits times eighteen digits need more than 64 bits.
__extension__ using Wide = __int128;

// A decimal text as an integer count of 10^-scale units.
struct ScaledDecimal
{
    Wide units = 0;
    int scale = 0;
};

constexpr size_t MOST_DIGITS = 18;

std::optional<ScaledDecimal> Parse(std::string_view text, bool signAllowed)
{
    const bool negative = signAllowed && !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (!SqliteDecimal::IsDecimal(text) || text.size() > MOST_DIGITS)
        return std::nullopt;
    ScaledDecimal value;
    bool afterPoint = false;
    for (const char c : text)
    {
        if (c == '.')
        {
            afterPoint = true;
            continue;
        }
        value.units = value.units * 10 + (c - '0');
        value.scale += afterPoint ? 1 : 0;
    }
    if (negative)
        value.units = -value.units;
    return value;
}
} // namespace

std::optional<long long> QuoteAmounts::LineCents(std::string_view quantity, std::string_view price)
{
    const auto count = Parse(quantity, false);
    const auto each = Parse(price, true);
    if (!count || !each)
        return std::nullopt;
    Wide product = count->units * each->units;
    // Down to a tenth of a cent, then half away from zero to the cent.
    int scale = count->scale + each->scale;
    for (; scale < 3; ++scale)
        product *= 10;
    for (; scale > 3; --scale)
        product /= 10;
    const Wide tenths = product;
    const Wide cents = (tenths + (tenths < 0 ? -5 : 5)) / 10;
    constexpr Wide LIMIT = static_cast<Wide>(1) << 62;
    if (cents > LIMIT || cents < -LIMIT)
        return std::nullopt;
    return static_cast<long long>(cents);
}

std::string QuoteAmounts::CentsText(long long cents)
{
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

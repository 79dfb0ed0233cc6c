// Exact decimal arithmetic: a price such as 0.335 has no exact double, and a line of 3 x 0.335 must round to 1.01
// as it does in the server's NUMERIC.
#include "data/QuoteAmounts.h"

#include "data/SqliteDecimal.h"
#include "data/TextUtil.h"

#include <cmath>
#include <cstdio>

namespace
{
// Eighteen digits times eighteen digits need more than 64 bits.
__extension__ using Wide = __int128;

// A decimal text as an integer count of 10^-scale units.
struct ScaledDecimal
{
    Wide units = 0;
    // Digits after the point, trailing zeros included: "12.50" is units 1250 with scale 2.
    int scale = 0;
};

constexpr size_t MOST_DIGITS = 18;
constexpr long long MICROS_PER_UNIT = 1000000;
constexpr long long MICROS_PER_CENT = 10000;
// Twelve whole and six fraction digits keep an amount below 10^18 millionths, so a long long can
// hold the sum of nine such amounts.
constexpr size_t MOST_WHOLE_DIGITS_SUMMED = 12;
constexpr size_t MOST_FRACTION_DIGITS_SUMMED = 6;
const std::string_view STORED_NULL = "NULL";

// True for empty text as well, so that Micros can take "12." or ".5"; it refuses the case where
// both parts are empty itself.
bool AllDigits(std::string_view text)
{
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The quantity that saving stores for the quote's own line.
std::string_view OwnQuantity(std::string_view quantity)
{
    // The text is compared as it stands, without trimming. The result views either the caller's
    // text or a literal, so it lives as long as the argument does.
    return quantity.empty() || quantity == STORED_NULL ? std::string_view("1") : quantity;
}

// Reads the digits as one integer and counts those after the point, so no value passes through a
// double. With signAllowed false a leading minus stays in the text that IsDecimal judges.
std::optional<ScaledDecimal> Parse(std::string_view text, bool signAllowed)
{
    const bool negative = signAllowed && !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // The length limit counts the point too, but not a minus already taken off.
    if (!SqliteDecimal::IsDecimal(text) || text.size() > MOST_DIGITS)
        return std::nullopt;
    ScaledDecimal value;
    bool afterPoint = false;
    // Whatever is not a point is taken as a digit, so this loop relies on the IsDecimal test
    // before it.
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

// Multiplies the two integers and adds their scales, then brings the product to scale 3, which is
// tenths of a cent. The quantity may have decimals: 2.5 x 0.33 is 25 x 33 = 825 at scale 3, which
// rounds to 83 cents.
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
    // Cutting digits toward zero cannot change the rounding below, since the tenths digit alone
    // decides it: 3 x 0.3349 is 10047 at scale 4, cut to 1004, hence 100 cents.
    for (; scale > 3; --scale)
        product /= 10;
    const Wide tenths = product;
    // Integer division cuts toward zero, so five is added away from zero first: 1005 becomes 101
    // and -1005 becomes -101.
    const Wide cents = (tenths + (tenths < 0 ? -5 : 5)) / 10;
    constexpr Wide LIMIT = static_cast<Wide>(1) << 62;
    // The range is tested in the wide type because the conversion to long long would drop the high
    // bits.
    if (cents > LIMIT || cents < -LIMIT)
        return std::nullopt;
    return static_cast<long long>(cents);
}

std::string QuoteAmounts::CentsText(long long cents)
{
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    // The longest result has a minus, 17 whole digits, a point and two decimals, which fits with
    // its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

// The first point or comma splits the text, and a second one fails the digit test. The fraction is
// filled up to six digits, so "12,5" gives 12500000.
std::optional<long long> QuoteAmounts::Micros(std::string_view amount)
{
    amount = TrimBlanks(amount);
    const size_t point = amount.find_first_of(".,");
    const std::string_view whole = amount.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : amount.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || whole.length() > MOST_WHOLE_DIGITS_SUMMED ||
        fraction.length() > MOST_FRACTION_DIGITS_SUMMED || !AllDigits(whole) || !AllDigits(fraction))
        return std::nullopt;
    long long units = 0;
    for (const char c : whole)
        units = units * 10 + (c - '0');
    long long parts = 0;
    for (size_t i = 0; i < MOST_FRACTION_DIGITS_SUMMED; ++i)
        parts = parts * 10 + (i < fraction.length() ? fraction[i] - '0' : 0);
    return units * MICROS_PER_UNIT + parts;
}

long long QuoteAmounts::RoundToCents(long long micros)
{
    return static_cast<long long>(std::llround(static_cast<long double>(micros) / MICROS_PER_CENT));
}

// Micros takes no sign, so the minus is removed first and put back after rounding; "-0.005"
// becomes -1 cent, mirroring "0.005".
std::optional<long long> QuoteAmounts::StoredCents(std::string_view amount)
{
    amount = TrimBlanks(amount);
    const bool negative = !amount.empty() && amount.front() == '-';
    if (negative)
        amount.remove_prefix(1);
    const std::optional<long long> micros = Micros(amount);
    if (!micros)
        return std::nullopt;
    const long long cents = RoundToCents(*micros);
    return negative ? -cents : cents;
}

std::string QuoteAmounts::FollowedTotal(std::string_view quantity, std::string_view price,
                                        std::string_view storedQuantity, std::string_view storedPrice,
                                        std::string_view storedTotal)
{
    const std::optional<long long> own = LineCents(OwnQuantity(quantity), price);
    if (!own)
        return std::string();
    const std::optional<long long> total = StoredCents(storedTotal);
    const std::optional<long long> storedOwn = LineCents(OwnQuantity(storedQuantity), storedPrice);
    // Only the own line's share of the stored total is exchanged: with 50.00 stored, an own line
    // of 1 x 20.00 and a new price of 25.50, the result is 25.50 + 30.00 = "55.50". Both stored
    // values must be readable for the difference to count.
    return CentsText(*own + (total && storedOwn ? *total - *storedOwn : 0));
}

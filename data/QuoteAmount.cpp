// Exact arithmetic in millionths and cents, so that a total shown in the grid is the one the database stores.
#include "data/QuoteAmount.h"

#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"

#include <cmath>

namespace
{
// Reads amount texts into whole millionths, multiplies them as integers and rounds to cents only
// once at the end. ParseMicros handles unsigned text, and SignedMicros takes off a minus before it
// for Cents and LineCents, which both finish in RoundToCents. FollowedTotal builds on these two
// and writes its result with CentsText. No state is kept between calls, and a reader that returns
// false leaves its output argument untouched.
constexpr long long MICROS_PER_UNIT = 1000000;
constexpr long long MICROS_PER_CENT = 10000;
constexpr size_t MAX_WHOLE_DIGITS = 12;
constexpr size_t MAX_FRACTION_DIGITS = 6;

// Empty text passes, which lets ParseMicros accept ".5" and "5."; callers must refuse empty text
// themselves where it matters.
bool AllDigits(std::string_view text)
{
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// An amount that may start with a minus, in millionths.
bool SignedMicros(const wxString& amount, long long& micros)
{
    const std::string text = amount.utf8_string();
    std::string_view plain = TrimBlanks(text);
    const bool negative = !plain.empty() && plain.front() == '-';
    if (negative)
        plain.remove_prefix(1);
    if (!QuoteAmount::ParseMicros(plain, micros))
        return false;
    micros = negative ? -micros : micros;
    return true;
}

bool WholeQuantity(const wxString& quantity, long long& value)
{
    const std::string text = quantity.utf8_string();
    const std::string_view plain = TrimBlanks(text);
    // A quantity not given is one, as saving makes it, also where the row shows a stored NULL.
    if (plain.empty() || plain == "NULL")
    {
        value = 1;
        return true;
    }
    // A sign or a decimal point is not a digit, so "-2" and "2.5" are refused, while "0" is a
    // valid quantity.
    if (plain.length() > QUANTITY_MAX_DIGITS || !AllDigits(plain))
        return false;
    value = 0;
    for (const char c : plain)
        value = value * 10 + (c - '0');
    return true;
}
} // namespace

bool QuoteAmount::ParseMicros(std::string_view amount, long long& micros)
{
    amount = TrimBlanks(amount);
    // Point and comma both mark decimals, so "1,234" is 1.234. A second mark stays in the fraction
    // and fails the digit test, as in "1.234,50".
    const size_t point = amount.find_first_of(".,");
    const std::string_view whole = amount.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : amount.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || whole.length() > MAX_WHOLE_DIGITS ||
        fraction.length() > MAX_FRACTION_DIGITS || !AllDigits(whole) || !AllDigits(fraction))
        return false;
    long long units = 0;
    for (const char c : whole)
        units = units * 10 + (c - '0');
    long long parts = 0;
    // Missing fraction digits count as zeros: "12.5" gives parts 500000 and so 12500000
    // millionths.
    for (size_t i = 0; i < MAX_FRACTION_DIGITS; ++i)
        parts = parts * 10 + (i < fraction.length() ? fraction[i] - '0' : 0);
    micros = units * MICROS_PER_UNIT + parts;
    return true;
}

long long QuoteAmount::RoundToCents(long long micros)
{
    return static_cast<long long>(std::llround(static_cast<long double>(micros) / MICROS_PER_CENT));
}

bool QuoteAmount::Cents(const wxString& amount, long long& cents)
{
    long long micros = 0;
    if (!SignedMicros(amount, micros))
        return false;
    cents = RoundToCents(micros);
    return true;
}

bool QuoteAmount::LineCents(const wxString& quantity, const wxString& price, long long& cents)
{
    long long count = 0;
    long long micros = 0;
    long long lineMicros = 0;
    // The unrounded price is multiplied: 3 x 0.335 is 1005000 millionths, hence 101 cents, whereas
    // rounding the price to 0.34 first would give 102. A product beyond 64 bits is refused.
    if (!WholeQuantity(quantity, count) || !SignedMicros(price, micros) ||
        __builtin_mul_overflow(count, micros, &lineMicros))
        return false;
    cents = RoundToCents(lineMicros);
    return true;
}

wxString QuoteAmount::CentsText(long long cents)
{
    // The sign is written separately because -5 / 100 is 0 and would lose it; -5 becomes "-0.05".
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    return wxString::Format("%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

wxString QuoteAmount::FollowedTotal(const wxString& quantity, const wxString& price, const wxString& storedQuantity,
                                    const wxString& storedPrice, const wxString& storedTotal)
{
    long long own = 0;
    if (!LineCents(quantity, price, own))
        return wxString();
    long long total = 0;
    long long storedOwn = 0;
    // With a stored total of 100.00 and a stored line of 2 x 10.00, the further positions hold
    // 80.00, so a new line of 3 x 10.00 shows 110.00. An unreadable stored line also makes this
    // part zero.
    const long long further =
        Cents(storedTotal, total) && LineCents(storedQuantity, storedPrice, storedOwn) ? total - storedOwn : 0;
    return CentsText(own + further);
}

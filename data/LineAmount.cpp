// Line amounts in exact millionths of the currency unit; the only rounding is the one to the cent at the end.
#include "data/LineAmount.h"

#include <cmath>

namespace
{
constexpr long long MICROS_PER_UNIT = 1000000;
constexpr long long MICROS_PER_CENT = 10000;
// With 12 whole and 6 fraction digits the largest value is 999999999999999999 millionths, which
// fits a long long.
constexpr size_t MAX_WHOLE_DIGITS = 12;
constexpr size_t MAX_FRACTION_DIGITS = 6;
constexpr size_t MAX_QUANTITY_DIGITS = 9;

bool AllDigits(const wxString& text)
{
    for (const wxUniChar character : text)
    {
        if (character < '0' || character > '9')
            return false;
    }
    return true;
}
} // namespace

// Works on digits alone, without floating point: "-12.5" gives units 12 and parts 500000, so
// micros becomes -12500000. On failure micros is left unchanged.
bool LineAmount::ParseMicros(const wxString& price, long long& micros)
{
    wxString text = price;
    text.Trim(true).Trim(false);
    const bool negative = text.StartsWith("-");
    if (negative)
        text.Remove(0, 1);
    const wxString whole = text.BeforeFirst('.');
    const bool hasPoint = text.Find('.') != wxNOT_FOUND;
    const wxString fraction = text.AfterFirst('.');
    // Digits are needed on both sides of a point, so "12." and ".5" are refused. In "1.2.3" the
    // fraction is "2.3", which fails AllDigits.
    if (whole.empty() || whole.length() > MAX_WHOLE_DIGITS || !AllDigits(whole) ||
        (hasPoint && (fraction.empty() || fraction.length() > MAX_FRACTION_DIGITS || !AllDigits(fraction))))
        return false;
    long long units = 0;
    long long parts = 0;
    if (!whole.ToLongLong(&units) || (!fraction.empty() && !fraction.ToLongLong(&parts)))
        return false;
    // Pads the fraction to six digits: "5" becomes 500000 and "05" becomes 50000.
    for (size_t digits = fraction.length(); digits < MAX_FRACTION_DIGITS; ++digits)
        parts *= 10;
    micros = (units * MICROS_PER_UNIT + parts) * (negative ? -1 : 1);
    return true;
}

bool LineAmount::Cents(const wxString& quantity, const wxString& unitPrice, long long& cents)
{
    wxString count = quantity;
    count.Trim(true).Trim(false);
    long long units = 0;
    long long micros = 0;
    if (count.empty() || count.length() > MAX_QUANTITY_DIGITS || !AllDigits(count) || !count.ToLongLong(&units) ||
        !ParseMicros(unitPrice, micros))
        return false;
    // The product can exceed a long long, hence long double. 3 x "0.335" is 1005000 millionths, or
    // 100.5 cents, giving 101; with "-0.335" it gives -101.
    cents = std::llround(static_cast<long double>(units) * static_cast<long double>(micros) / MICROS_PER_CENT);
    return true;
}

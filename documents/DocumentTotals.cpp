// Exact sums of decimal price texts; the only rounding is the one to cents on each total.
#include "documents/DocumentTotals.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Prices are summed in millionths of the currency unit, so that sums of stored texts carry no binary fraction error.
constexpr long long MICROS_PER_CENT = 10000;

bool ParseMicros(wxString text, long long& micros)
{
    text.Trim(true).Trim(false);
    // A decimal comma is read as a point, so 7,50 is 7.50; 1,234.50 turns into 1.234.50 and is
    // refused below, because its fraction still holds a point.
    text.Replace(",", ".");
    // A discount is a line with a negative price.
    const bool negative = text.StartsWith("-");
    if (negative)
        text.Remove(0, 1);
    const wxString whole = text.BeforeFirst('.');
    const wxString fraction = text.AfterFirst('.');
    // One side of the point may be missing, so 5. and .5 are prices, but a lone point or minus
    // sign is not.
    if (whole.empty() && fraction.empty())
        return false;
    if (!whole.IsNumber() && !whole.empty())
        return false;
    if (!fraction.empty() && (!fraction.IsNumber() || fraction.length() > 6))
        return false;
    // IsNumber accepts a leading sign, so without this check --5 or 1.-5 would pass. Twelve whole
    // digits also keep the result in millionths below 10^18, inside 64 bits.
    if (whole.StartsWith("-") || whole.StartsWith("+") || fraction.StartsWith("-") || fraction.StartsWith("+") ||
        whole.length() > 12)
        return false;
    long long units = 0;
    long long parts = 0;
    if ((!whole.empty() && !whole.ToLongLong(&units)) || (!fraction.empty() && !fraction.ToLongLong(&parts)))
        return false;
    // Scales the fraction to six digits by the length of its text, so that leading zeros count: .5
    // gives 500000 and .05 gives 50000.
    for (size_t digits = fraction.length(); digits < 6; ++digits)
        parts *= 10;
    micros = units * 1000000 + parts;
    if (negative)
        micros = -micros;
    return true;
}

bool ParseQuantity(wxString text, long long& quantity)
{
    text.Trim(true).Trim(false);
    // Whole numbers only; a sign or a fraction is not a quantity.
    return !text.empty() && text.length() <= 9 && text.IsNumber() && !text.StartsWith("-") && !text.StartsWith("+") &&
           text.ToLongLong(&quantity);
}

long long RoundToCents(long double micros)
{
    return static_cast<long long>(std::llround(micros / MICROS_PER_CENT));
}

wxString PlainRate(double rate)
{
    wxString text = wxString::FromCDouble(rate, 4);
    // Zeros are taken off only behind a point, then the bare point goes too: 19.0000 becomes 19
    // and 7.7000 becomes 7.7.
    if (text.Contains("."))
    {
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith("."))
            text.RemoveLast();
    }
    return text;
}
} // namespace

bool DocumentTotals::ParseCents(const wxString& price, long long& cents)
{
    long long micros = 0;
    if (!ParseMicros(price, micros))
        return false;
    cents = RoundToCents(micros);
    return true;
}

bool DocumentTotals::LineAmount(const wxString& quantity, const wxString& unitPrice, long long& cents)
{
    long long count = 0;
    long long micros = 0;
    if (!ParseQuantity(quantity, count) || !ParseMicros(unitPrice, micros))
        return false;
    // Twelve digits before the point and nine of quantity stay far inside 64 bits only up to this bound.
    if (micros != 0 && count > std::numeric_limits<long long>::max() / std::llabs(micros))
        return false;
    const long long product = micros * count;
    // Integer division cuts toward zero, so half a cent is first added away from zero: 3 times
    // 0.335 is 1005000 millionths, plus 5000 makes 1010000, which gives 101 cents.
    const long long half = MICROS_PER_CENT / 2;
    cents = (product >= 0 ? product + half : product - half) / MICROS_PER_CENT;
    return true;
}

DocumentTotals DocumentTotals::Of(const std::vector<wxString>& prices, const wxString& vatRate, bool pricesIncludeVat)
{
    long long sum = 0;
    for (const wxString& price : prices)
    {
        long long micros = 0;
        // A price that cannot be read adds nothing to the sum, and the result does not show that
        // it was left out.
        if (ParseMicros(price, micros))
            sum += micros;
    }
    return OfMicros(sum, vatRate, pricesIncludeVat);
}

DocumentTotals DocumentTotals::OfAmounts(const std::vector<long long>& amounts, const wxString& vatRate,
                                         bool pricesIncludeVat)
{
    long long sum = 0;
    for (const long long cents : amounts)
        sum += cents;
    // Cents are scaled up to millionths so that both entry points share OfMicros.
    return OfMicros(sum * MICROS_PER_CENT, vatRate, pricesIncludeVat);
}

DocumentTotals DocumentTotals::OfMicros(long long sum, const wxString& vatRate, bool pricesIncludeVat)
{
    DocumentTotals totals;
    wxString rateText = vatRate;
    rateText.Trim(true).Trim(false);
    rateText.Replace(",", ".");
    double rate = 0;
    // A rate of 0 still counts as VAT, with an amount of zero; an empty, unreadable or negative
    // rate, or one of 1000 or more, takes the branch without VAT.
    totals.hasVat = !rateText.empty() && rateText.ToCDouble(&rate) && rate >= 0 && rate < 1000;
    if (!totals.hasVat)
    {
        totals.total = RoundToCents(sum);
        totals.net = totals.total;
        return totals;
    }
    totals.rate = PlainRate(rate);
    const long double factor = 1.0L + static_cast<long double>(rate) / 100.0L;
    if (pricesIncludeVat)
    {
        totals.total = RoundToCents(sum);
        totals.net = RoundToCents(sum / factor);
        // VAT is the difference of the two rounded figures, so net and VAT always add up to the
        // total: 10.00 gross at 19 percent gives net 8.40 and VAT 1.60.
        totals.vat = totals.total - totals.net;
    }
    else
    {
        totals.net = RoundToCents(sum);
        // VAT comes from the unrounded sum, but the total adds the rounded figures so that the
        // printed column adds up: 9.99 at 19 percent gives VAT 1.90 and total 11.89.
        totals.vat = RoundToCents(sum * (factor - 1.0L));
        totals.total = totals.net + totals.vat;
    }
    return totals;
}

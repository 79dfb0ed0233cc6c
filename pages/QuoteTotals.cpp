// Sums of the grid's quotes, read straight from the grid's packed cells so that a hundred thousand rows add up fast.
#include "pages/QuoteTotals.h"

#include "constants/QuoteStatus.h"
#include "data/QuoteStatusRules.h"
#include "data/TextUtil.h"
#include "documents/ReaderLocale.h"

#include <wx/intl.h>

#include <cmath>

namespace
{
constexpr long long MICROS_PER_CENT = 10000;
constexpr size_t MAX_WHOLE_DIGITS = 12;
constexpr size_t MAX_FRACTION_DIGITS = 6;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text)
{
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A plain decimal price ("1230", "12.5", "12,50") in millionths; the same texts the documents add up.
bool ParseMicros(std::string_view price, long long& micros)
{
    price = Trimmed(price);
    const size_t point = price.find_first_of(".,");
    const std::string_view whole = price.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : price.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || whole.length() > MAX_WHOLE_DIGITS ||
        fraction.length() > MAX_FRACTION_DIGITS || !AllDigits(whole) || !AllDigits(fraction) ||
        (point != std::string_view::npos && fraction.empty() && whole.empty()))
        return false;
    long long units = 0;
    for (const char c : whole)
        units = units * 10 + (c - '0');
    long long parts = 0;
    for (size_t i = 0; i < MAX_FRACTION_DIGITS; ++i)
        parts = parts * 10 + (i < fraction.length() ? fraction[i] - '0' : 0);
    micros = units * 1000000 + parts;
    return true;
}

long long RoundToCents(long long micros)
{
    return static_cast<long long>(std::llround(static_cast<long double>(micros) / MICROS_PER_CENT));
}

const std::string DRAFT = QUOTE_STATUS_DRAFT.utf8_string();
const std::string SENT = QUOTE_STATUS_SENT.utf8_string();
const std::string ACCEPTED = QUOTE_STATUS_ACCEPTED.utf8_string();
} // namespace

QuoteTotals::QuoteTotals(const wxString& validFrom) : cutOff(validFrom.utf8_string()) {}

void QuoteTotals::Add(std::string_view status, std::string_view price, std::string_view generated)
{
    ++count;
    status = Trimmed(status);
    const bool draft = status.empty() || status == "NULL" || status == DRAFT;
    const bool open = draft || (status == SENT && !QuoteStatusRules::StampExpired(generated, cutOff));
    const bool accepted = !open && status == ACCEPTED;
    long long micros = 0;
    if ((!open && !accepted) || !ParseMicros(price, micros))
        return;
    (open ? openMicros : acceptedMicros) += micros;
}

long long QuoteTotals::OpenCents() const
{
    return RoundToCents(openMicros);
}

long long QuoteTotals::AcceptedCents() const
{
    return RoundToCents(acceptedMicros);
}

wxString QuoteTotals::Text(const wxString& currency, const ReaderLocale& locale) const
{
    const wxString separator = wxString::FromUTF8(" \xC2\xB7 ");
    return FormatQuantity(count, _("quote"), _("quotes")) + separator + _("open") + " " +
           locale.Total(OpenCents(), currency) + separator + _("accepted") + " " +
           locale.Total(AcceptedCents(), currency);
}

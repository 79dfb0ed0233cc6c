// Money and dates in the reader's own conventions, from glibc's locale data without touching the process locale.
#include "documents/ReaderLocale.h"

#include <wx/datetime.h>

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstdlib>
#include <memory>

namespace
{
// Formats amounts and dates by the conventions of a named locale, using locale objects of its own
// so the process locale stays as it is. The constructor copies separators, symbol placement, date
// pattern and month names into members; the money methods then work from those copies alone, while
// Date opens the locale again for each call. When the locale cannot be opened, the members keep
// their initial values.
struct LocaleDeleter
{
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocalePtr = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

LocalePtr OpenLocale(const wxString& name)
{
    // Gives null for a name the system does not know, so callers must test the result.
    return LocalePtr(newlocale(LC_ALL_MASK, name.utf8_str(), static_cast<locale_t>(nullptr)));
}

wxString Item(locale_t locale, nl_item item)
{
    // Text that is not valid UTF-8 comes back empty. The constructor then keeps its existing
    // decimal point, date pattern or month name, but an empty thousands separator turns grouping
    // off.
    return wxString::FromUTF8(nl_langinfo_l(item, locale));
}

// The one-byte numeric items (P_CS_PRECEDES and the like) arrive as the first character of a string.
int Flag(locale_t locale, nl_item item)
{
    const char* value = nl_langinfo_l(item, locale);
    return value ? static_cast<signed char>(value[0]) : -1;
}

bool IsCurrencyCode(const wxString& currency)
{
    if (currency.length() != 3)
        return false;
    for (const wxUniChar c : currency)
    {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}
} // namespace

ReaderLocale::ReaderLocale(const wxString& localeName)
{
    const LocalePtr locale = OpenLocale(localeName);
    if (!locale)
        return;
    localeForDates = localeName;
    const wxString point = Item(locale.get(), MON_DECIMAL_POINT);
    if (!point.empty())
        decimalPoint = point;
    thousandsSeparator = Item(locale.get(), MON_THOUSANDS_SEP);
    // In C conventions the flags are unset (CHAR_MAX); the symbol then follows the amount after a blank.
    symbolPrecedes = Flag(locale.get(), P_CS_PRECEDES) == 1;
    symbolSpaced = Flag(locale.get(), P_SEP_BY_SPACE) != 0;
    // The C locale's two-digit year pattern is no reader's own: the stored year-first text stays then.
    const wxString pattern = Item(locale.get(), D_FMT);
    if (!pattern.empty() && pattern != "%m/%d/%y")
        dateFormat = pattern;
    for (size_t month = 0; month < monthAbbreviations.size(); ++month)
    {
        const wxString name = Item(locale.get(), static_cast<nl_item>(ABMON_1 + month));
        if (!name.empty())
            monthAbbreviations[month] = name;
    }
}

wxString ReaderLocale::MonthAbbreviation(int month) const
{
    if (month < 1 || month > static_cast<int>(monthAbbreviations.size()))
        return wxString();
    return monthAbbreviations[static_cast<size_t>(month - 1)];
}

wxString ReaderLocale::GroupedDigits(long long whole) const
{
    wxString digits = wxString::Format("%lld", whole);
    if (thousandsSeparator.empty())
        return digits;
    // Inserting from the right keeps the positions still to come valid: 1234567 is cut at 4, then
    // at 1, giving 1,234,567 with a comma. The number must not be negative, or a minus sign would
    // count as a digit.
    for (int at = static_cast<int>(digits.length()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), thousandsSeparator);
    return digits;
}

wxString ReaderLocale::Money(long long cents, const wxString& currency) const
{
    return Amount(cents, currency, true);
}

wxString ReaderLocale::Total(long long cents, const wxString& currency) const
{
    // Cents show only when there are some: 120000 ends without decimals, 120050 keeps its 50.
    return Amount(cents, currency, cents % 100 != 0);
}

wxString ReaderLocale::Amount(long long cents, const wxString& currency, bool withCents) const
{
    const bool negative = cents < 0;
    // The sign is taken off first, since -5 cents has a whole part of 0 and would lose it; it is
    // put back after grouping.
    const long long magnitude = negative ? -cents : cents;
    wxString amount = GroupedDigits(magnitude / 100);
    if (withCents)
        amount += decimalPoint + wxString::Format("%02lld", magnitude % 100);
    if (negative)
        amount = "-" + amount;
    if (currency.empty())
        return amount;
    // Three-letter codes follow the amount after a blank whatever the locale says; only other
    // symbols obey its placement flags.
    if (IsCurrencyCode(currency) || !symbolPrecedes)
        return amount + (symbolSpaced || IsCurrencyCode(currency) ? " " : "") + currency;
    return currency + (symbolSpaced ? " " : "") + amount;
}

wxString ReaderLocale::Decimal(const wxString& plain) const
{
    wxString text = plain;
    text.Replace(".", decimalPoint);
    return text;
}

wxString ReaderLocale::Date(const wxString& stamp) const
{
    const wxString day = stamp.BeforeFirst(' ');
    wxDateTime date;
    wxString::const_iterator end;
    // Text that is not entirely a year/month/day date is returned as it stands, without whatever
    // followed the first blank.
    if (!date.ParseFormat(day, "%Y/%m/%d", &end) || end != day.end())
        return day;
    struct tm parts = {};
    // struct tm counts years from 1900, while wxDateTime months already start at 0 as tm_mon does.
    parts.tm_year = date.GetYear() - 1900;
    parts.tm_mon = date.GetMonth();
    parts.tm_mday = date.GetDay();
    const LocalePtr locale = OpenLocale(localeForDates);
    char buffer[128];
    const size_t length = locale ? strftime_l(buffer, sizeof buffer, dateFormat.utf8_str(), &parts, locale.get())
                                 : strftime(buffer, sizeof buffer, dateFormat.utf8_str(), &parts);
    // A length of 0 means the result was empty or did not fit the buffer, so the stored day is
    // shown instead.
    return length > 0 ? wxString::FromUTF8(buffer, length) : day;
}

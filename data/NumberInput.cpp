// Reading typed numbers in the desktop's format, from glibc's locale data without touching the process locale.
#include "data/NumberInput.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace
{
// The longest whole number that always fits a long long.
constexpr size_t MAX_WHOLE_DIGITS = 18;

struct LocaleDeleter
{
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocalePtr = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

bool AllDigits(const wxString& text)
{
    for (const wxUniChar character : text)
    {
        if (character < '0' || character > '9')
            return false;
    }
    return true;
}

// The locale the environment names for numbers, as the C library picks it: the first of these that is set.
std::string DesktopLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return std::string();
}
} // namespace

NumberInput::NumberInput(const wxString& localeName)
{
    const LocalePtr locale(newlocale(LC_NUMERIC_MASK, localeName.utf8_str(), static_cast<locale_t>(nullptr)));
    if (!locale)
        return;
    const wxString radix = wxString::FromUTF8(nl_langinfo_l(RADIXCHAR, locale.get()));
    if (!radix.empty())
        separator = radix;
}

const NumberInput& NumberInput::Desktop()
{
    // Checked on every call, so a test or a session that changes the environment is followed; the lookup itself runs
    // only on a change.
    static std::string lookedUp = DesktopLocaleName();
    static NumberInput desktop{wxString()};
    const std::string current = DesktopLocaleName();
    if (current != lookedUp)
    {
        lookedUp = current;
        desktop = NumberInput(wxString());
    }
    return desktop;
}

wxString NumberInput::Stored(const wxString& typed) const
{
    if (separator == "." || typed.Find('.') != wxNOT_FOUND)
        return typed;
    const size_t at = typed.find(separator);
    if (at == wxString::npos || typed.find(separator, at + separator.length()) != wxString::npos)
        return typed;
    wxString stored = typed;
    stored.replace(at, separator.length(), ".");
    return stored;
}

wxString NumberInput::Shown(const wxString& stored) const
{
    wxString shown = stored;
    shown.Replace(".", separator);
    return shown;
}

bool NumberInput::IsDecimal(const wxString& stored, size_t maxDecimals, bool negativeAllowed)
{
    const wxString number = negativeAllowed && stored.StartsWith("-") ? stored.Mid(1) : stored;
    const wxString whole = number.BeforeFirst('.');
    const bool hasPoint = number.Find('.') != wxNOT_FOUND;
    const wxString decimals = number.AfterFirst('.');
    return !whole.empty() && AllDigits(whole) &&
           (!hasPoint || (!decimals.empty() && decimals.length() <= maxDecimals && AllDigits(decimals)));
}

bool NumberInput::WholeNumber(const wxString& text, long long minimum, long long maximum, long long& value)
{
    const size_t significant = text.find_first_not_of('0');
    const size_t digits = significant == wxString::npos ? 0 : text.length() - significant;
    long long number = 0;
    if (text.empty() || !AllDigits(text) || digits > MAX_WHOLE_DIGITS || !text.ToLongLong(&number) ||
        number < minimum || number > maximum)
        return false;
    value = number;
    return true;
}

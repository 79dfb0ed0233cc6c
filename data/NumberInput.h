// Numbers as the user types them: with the desktop's decimal separator (a comma on a German or French desktop) or
// with a point, and the one form the program stores them in, with a point ("24,90" is stored as "24.90").
#pragma once

#include <wx/string.h>

class NumberInput
{
public:
    /// The conventions of the named locale ("de_DE.UTF-8"); an empty name means the desktop's (LC_ALL, LC_NUMERIC,
    /// LANG). A locale the system does not have writes numbers with a point.
    explicit NumberInput(const wxString& localeName);

    /// The desktop's conventions, looked up again only when the environment names another locale.
    static const NumberInput& Desktop();

    const wxString& DecimalSeparator() const { return separator; }
    /// Typed text in the stored form: the desktop's decimal separator, where it stands once in text without a point,
    /// becomes a point ("24,90" -> "24.90"); any other text comes back as it is, for the checks to refuse.
    wxString Stored(const wxString& typed) const;
    /// A stored number as the user writes it ("12.50" -> "12,50"), for the examples in messages.
    wxString Shown(const wxString& stored) const;

    /// Whether stored text is a decimal number: digits, at most one point with digits on both sides and at most
    /// maxDecimals after it, a leading minus only when negativeAllowed.
    static bool IsDecimal(const wxString& stored, size_t maxDecimals, bool negativeAllowed);
    /// Whether text is a whole number written in digits only, with its value from minimum to maximum; value gets it.
    static bool WholeNumber(const wxString& text, long long minimum, long long maximum, long long& value);

private:
    wxString separator = ".";
};

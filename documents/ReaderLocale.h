// How the reader of a document writes money and dates: the separators, the currency's place and the date
// pattern of a locale, read once from the system's locale data.
#pragma once

#include <wx/string.h>

#include <array>

class ReaderLocale
{
public:
    /// The conventions of the named locale ("de_DE.UTF-8"); an empty name means the user's environment
    /// (LC_ALL, LC_MONETARY, LC_TIME, LANG). A locale the system does not have falls back to plain C conventions.
    explicit ReaderLocale(const wxString& localeName = wxString());

    /// An amount in cents with two decimals, the locale's separators and, when currency is not empty, the
    /// currency where the locale puts its own symbol. A three-letter code is always written after the amount.
    wxString Money(long long cents, const wxString& currency) const;
    /// Money for a sum at a glance: whole amounts without their decimals ("1,230 €").
    wxString Total(long long cents, const wxString& currency) const;
    /// A decimal number such as a rate with the locale's decimal separator ("7,7" under de_DE).
    wxString Decimal(const wxString& plain) const;
    /// A stored "YYYY/MM/DD" date (time part ignored) in the locale's date format; other text unchanged.
    wxString Date(const wxString& stamp) const;
    /// The locale's short name of a month (1 to 12), "Jan" in C conventions.
    wxString MonthAbbreviation(int month) const;

private:
    wxString GroupedDigits(long long whole) const;
    wxString Amount(long long cents, const wxString& currency, bool withCents) const;

    wxString decimalPoint = ".";
    wxString thousandsSeparator;
    bool symbolPrecedes = false;
    bool symbolSpaced = true;
    wxString dateFormat = "%Y/%m/%d";
    wxString localeForDates;
    std::array<wxString, 12> monthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

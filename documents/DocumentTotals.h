// The sums at the foot of a quote document: net, VAT and total in cents, each rounded once.
#pragma once

#include <wx/string.h>

#include <vector>

class DocumentTotals
{
public:
    /// Adds the stored prices exactly and rounds the results to cents. vatRate is a percentage as configured
    /// ("19", "7.7"); empty or not a number >= 0 means no VAT. With pricesIncludeVat the prices are gross.
    static DocumentTotals Of(const std::vector<wxString>& prices, const wxString& vatRate, bool pricesIncludeVat);
    /// A stored price in cents (rounded half away from zero); false when the text is not a plain decimal number.
    static bool ParseCents(const wxString& price, long long& cents);

    bool hasVat = false;
    wxString rate; // the rate as configured, without trailing zeros
    long long net = 0;
    long long vat = 0;
    long long total = 0;
};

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
    /// The same for amounts already in cents: the lines of a document, each rounded on its own.
    static DocumentTotals OfAmounts(const std::vector<long long>& amounts, const wxString& vatRate,
                                    bool pricesIncludeVat);
    /// Quantity times unit price in cents (rounded half away from zero), computed exactly; false when the quantity
    /// is not a whole number or the price not a plain decimal number (a leading "-", a discount, is one).
    static bool LineAmount(const wxString& quantity, const wxString& unitPrice, long long& cents);
    /// A stored price in cents (rounded half away from zero); false when the text is not a plain decimal number.
    static bool ParseCents(const wxString& price, long long& cents);

    bool hasVat = false;
    wxString rate; // the rate as configured, without trailing zeros
    long long net = 0;
    long long vat = 0;
    long long total = 0;

private:
    /// The totals of a sum in millionths of the currency unit.
    static DocumentTotals OfMicros(long long sum, const wxString& vatRate, bool pricesIncludeVat);
};

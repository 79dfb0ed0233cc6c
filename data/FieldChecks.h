// The rules for the values of the price list's, the customers' and the quote lines' fields, as the message a refused
// value gets. Numbers may be typed with the desktop's decimal separator; the messages show examples in that format.
#pragma once

#include <wx/string.h>

class FieldChecks
{
public:
    /// A price is a number that is not negative, with at most two decimals: "30", "12.50" (or "12,50" where the desktop
    /// writes a decimal comma).
    static wxString PriceProblem(const wxString& price);
    /// A quantity is a whole number of at least 1 written in digits only, with at most QUANTITY_MAX_DIGITS of them.
    static wxString QuantityProblem(const wxString& quantity);
    /// An email address needs at least an "@".
    static wxString EmailProblem(const wxString& email);
    /// A line's unit price is a price that may be negative, for a discount: "30", "12.50", "-5".
    static wxString UnitPriceProblem(const wxString& price);
    /// A line is priced from the list by material and size together, or is a free line without either.
    static wxString MaterialAndSizeProblem(const wxString& material, const wxString& size);
};

// The rules for the values of the price list's, the quotes' and the customers' fields, as the message a refused value gets.
#pragma once

#include <wx/string.h>

class FieldChecks
{
public:
    /// A price is a number that is not negative, with at most two decimals: "30", "12.50".
    static wxString PriceProblem(const wxString& price);
    /// A quantity is a whole number of at least 1 written in digits only, with at most QUANTITY_MAX_DIGITS of them.
    static wxString QuantityProblem(const wxString& quantity);
    /// An email address needs at least an "@".
    static wxString EmailProblem(const wxString& email);
};

// The rules for the values of the price list's and the customers' fields, as the message a refused value gets.
#pragma once

#include <wx/string.h>

class FieldChecks
{
public:
    /// A price is a number that is not negative, with at most two decimals: "30", "12.50".
    static wxString PriceProblem(const wxString& price);
    /// An email address needs at least an "@".
    static wxString EmailProblem(const wxString& email);
};

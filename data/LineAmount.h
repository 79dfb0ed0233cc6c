// The amount of one line of a quote: its quantity times its unit price, rounded to the cent as the stored totals are.
#pragma once

#include <wx/string.h>

class LineAmount
{
public:
    /// quantity x unitPrice in cents, rounded half away from zero; false when the quantity is not a whole number or
    /// the price not a plain decimal number (a leading "-" for a discount).
    static bool Cents(const wxString& quantity, const wxString& unitPrice, long long& cents);
    /// A plain decimal number with an optional leading "-" in millionths; false for any other text.
    static bool ParseMicros(const wxString& price, long long& micros);
};

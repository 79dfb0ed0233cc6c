// Amounts of a quote's lines as the database computes them: quantity times unit price, rounded to the cent, and the
// total a row shows while its own line is being changed.
#pragma once

#include <wx/string.h>

#include <string_view>

class QuoteAmount
{
public:
    /// A plain decimal amount without a sign ("1230", "12.5", "12,50") in millionths; false for other text.
    static bool ParseMicros(std::string_view amount, long long& micros);
    /// Millionths rounded to the nearest cent, halves away from zero.
    static long long RoundToCents(long long micros);
    /// A stored amount such as a Total ("1234.50", "-5.00") in cents; false for other text, NULL included.
    static bool Cents(const wxString& amount, long long& cents);
    /// The amount of a line: a whole quantity (empty counts as 1) times a unit price that may start with a minus,
    /// rounded to the cent; false when either is not such a number.
    static bool LineCents(const wxString& quantity, const wxString& price, long long& cents);
    /// Cents as the database writes an amount: two decimals and a point, "1234.50", "-5.00".
    static wxString CentsText(long long cents);
    /// The total of a quote whose own line now has quantity and price, while its stored total was storedTotal with
    /// its own line at storedQuantity and storedPrice: the further positions keep their part. Empty when the line's
    /// amount cannot be worked out; without a readable stored total the further positions count as none.
    static wxString FollowedTotal(const wxString& quantity, const wxString& price, const wxString& storedQuantity,
                                  const wxString& storedPrice, const wxString& storedTotal);
};

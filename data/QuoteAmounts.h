// The amounts of quote lines, computed exactly in decimal: quantity x unit price rounded half away from zero to the
// cent, as the server's NUMERIC does, so that the program, a file and a server agree to the cent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QuoteAmounts
{
public:
    /// The line's amount in cents; none unless the quantity is digits with at most one point and the price the same
    /// with an optional leading minus (a discount), or when it is too large.
    static std::optional<long long> LineCents(std::string_view quantity, std::string_view price);
    /// Cents as text with two decimals and a point ("-15.50"), the form totals are stored in.
    static std::string CentsText(long long cents);
};

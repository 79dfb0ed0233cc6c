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
    /// A stored amount such as a Total ("1234.50", "-5.00") in cents; none for other text, NULL included.
    static std::optional<long long> StoredCents(std::string_view amount);
    /// A plain decimal amount without a sign ("1230", "12.5", "12,50"), blanks around it allowed, in millionths, for
    /// sums that round only once; none for other text.
    static std::optional<long long> Micros(std::string_view amount);
    /// Millionths rounded to the nearest cent, halves away from zero.
    static long long RoundToCents(long long micros);
    /// The total of a quote whose own line now has quantity and price (a quantity not given, or shown as a stored
    /// NULL, is the 1 that saving stores), while its stored total was storedTotal with its own line at
    /// storedQuantity and storedPrice: the further positions keep their part. Empty when the line's amount cannot be
    /// worked out; without a readable stored total the further positions count as none.
    static std::string FollowedTotal(std::string_view quantity, std::string_view price, std::string_view storedQuantity,
                                     std::string_view storedPrice, std::string_view storedTotal);
};

// What the quotes overview shows: per month the quotes and their value by answer, and the biggest customers.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <vector>

/// How the overview counts a quote's answer: accepted; open (a draft, or sent and still valid); declined or expired
/// (declined, or sent and past its validity). The order is the order of the chart's stacked bars, bottom first.
enum class QuoteAnswer : size_t
{
    ACCEPTED = 0,
    OPEN = 1,
    DECLINED_OR_EXPIRED = 2,
};
inline constexpr size_t QUOTE_ANSWER_COUNT = 3;

/// Quotes of one kind: how many, how many of them have a numeric total, and the sum of those totals in cents.
struct OverviewAmount
{
    long quotes = 0;
    long priced = 0;
    long long cents = 0;

    void Add(const OverviewAmount& other);
    void Subtract(const OverviewAmount& other);
};

struct OverviewMonth
{
    int year = 0;
    int month = 0; // 1 to 12
    std::array<OverviewAmount, QUOTE_ANSWER_COUNT> answers;

    /// The month's quotes of every answer together.
    OverviewAmount Total() const;
    const OverviewAmount& Of(QuoteAnswer answer) const { return answers[static_cast<size_t>(answer)]; }
};

struct OverviewCustomer
{
    wxString name;
    long accepted = 0;   // accepted quotes
    long long cents = 0; // their value
};

struct OverviewFigures
{
    /// Every month of the period, oldest first, months without quotes included.
    std::vector<OverviewMonth> months;
    /// The customers with the highest accepted value, highest first; at most ten.
    std::vector<OverviewCustomer> topCustomers;

    /// The period's quotes of one answer, or of all answers.
    OverviewAmount Of(QuoteAnswer answer) const;
    OverviewAmount Total() const;
    /// Accepted quotes divided by the accepted, declined and expired ones; negative when there is none of these.
    double AcceptanceRate() const;
    /// The value of the average quote with a numeric total, in cents; 0 when there is none.
    long long AverageCents() const;
};

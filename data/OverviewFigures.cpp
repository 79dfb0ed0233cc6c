// Totals over the months of the quotes overview.
#include "data/OverviewFigures.h"

#include <cmath>

// Rolls the amounts of the months up into sums for the period and derives the acceptance rate and
// the average value from them. Nothing is cached, so each call walks the months again and follows
// any change to them. Sums go through Add, so a new counter has to be added there and in Subtract.
void OverviewAmount::Add(const OverviewAmount& other)
{
    quotes += other.quotes;
    priced += other.priced;
    cents += other.cents;
}

void OverviewAmount::Subtract(const OverviewAmount& other)
{
    quotes -= other.quotes;
    priced -= other.priced;
    cents -= other.cents;
}

OverviewAmount OverviewMonth::Total() const
{
    OverviewAmount total;
    for (const OverviewAmount& amount : answers)
        total.Add(amount);
    return total;
}

OverviewAmount OverviewFigures::Of(QuoteAnswer answer) const
{
    OverviewAmount total;
    for (const OverviewMonth& month : months)
        total.Add(month.Of(answer));
    return total;
}

OverviewAmount OverviewFigures::Total() const
{
    OverviewAmount total;
    for (const OverviewMonth& month : months)
        total.Add(month.Total());
    return total;
}

double OverviewFigures::AcceptanceRate() const
{
    const long accepted = Of(QuoteAnswer::ACCEPTED).quotes;
    const long answered = accepted + Of(QuoteAnswer::DECLINED_OR_EXPIRED).quotes;
    // With 3 accepted and 1 declined quote this gives 0.75; open quotes count on neither side.
    return answered > 0 ? static_cast<double>(accepted) / static_cast<double>(answered) : -1.0;
}

long long OverviewFigures::AverageCents() const
{
    const OverviewAmount total = Total();
    if (total.priced == 0)
        return 0;
    // Divided by priced, not quotes: 1001 cents over 2 priced quotes give 501.
    return std::llround(static_cast<double>(total.cents) / static_cast<double>(total.priced));
}

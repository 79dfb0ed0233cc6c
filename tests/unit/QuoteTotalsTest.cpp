// The totals of the quotes in the grid: how many, what is open and what was accepted, in the shop's currency.
#include "pages/QuoteTotals.h"

#include "documents/ReaderLocale.h"
#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
struct Quote
{
    const char* status;
    const char* price;
    const char* generated;
};

QuoteTotals TotalsOf(const std::vector<Quote>& quotes)
{
    QuoteTotals totals("2026/11/17");
    for (const Quote& quote : quotes)
        totals.Add(quote.status, quote.price, quote.generated);
    return totals;
}

const char* const RECENT = "2026/12/01 10:00:00";
const char* const OLD = "2026/11/16 23:59:59";

TEST(QuoteTotals, SumsOpenAndAcceptedQuotes)
{
    const ReaderLocale plain("C");
    const struct
    {
        std::vector<Quote> quotes;
        const char* currency;
        const char* expected;
    } cases[] = {
        {{}, "EUR", "0 quotes \xC2\xB7 open 0 EUR \xC2\xB7 accepted 0 EUR"},
        {{{"NULL", "30", RECENT}}, "EUR", "1 quote \xC2\xB7 open 30 EUR \xC2\xB7 accepted 0 EUR"},
        // Drafts in every stored form and sent quotes still valid are open; an expired one and a declined one count
        // only as quotes.
        {{{"NULL", "10", RECENT},
          {"", "20", RECENT},
          {"Draft", "30", OLD},
          {"Sent", "40", RECENT},
          {"Sent", "1000", OLD},
          {"Declined", "500", RECENT},
          {"Accepted", "1200", OLD},
          {"Accepted", "30.5", RECENT}},
         "",
         "8 quotes \xC2\xB7 open 100 \xC2\xB7 accepted 1230.50"},
        // Prices that are not plain numbers are left out; a comma is a decimal point, as in the documents.
        {{{"Draft", "n/a", RECENT}, {"Draft", "12,25", RECENT}, {"Draft", "-5", RECENT}, {"Draft", "", RECENT}},
         "\xE2\x82\xAC",
         "4 quotes \xC2\xB7 open 12.25 \xE2\x82\xAC \xC2\xB7 accepted 0 \xE2\x82\xAC"},
        // A sent quote without a readable stamp cannot run out.
        {{{"Sent", "7", "NULL"}, {"Sent", "8", ""}}, "EUR", "2 quotes \xC2\xB7 open 15 EUR \xC2\xB7 accepted 0 EUR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TotalsOf(c.quotes).Text(wxString::FromUTF8(c.currency), plain), wxString::FromUTF8(c.expected))
            << c.expected;
}

// Thousands of prices with cents add up exactly and are rounded once.
TEST(QuoteTotals, ManyPricesWithCentsAddUpExactly)
{
    QuoteTotals totals("2026/11/17");
    for (int i = 0; i < 100000; ++i)
        totals.Add(i % 2 ? "Accepted" : "Draft", "0.01", RECENT);
    EXPECT_EQ(totals.Count(), 100000u);
    EXPECT_EQ(totals.OpenCents(), 50000);
    EXPECT_EQ(totals.AcceptedCents(), 50000);
}

TEST(QuoteTotals, GroupsThousandsAsTheUsersLocaleDoes)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    QuoteTotals totals("2026/11/17");
    totals.Add("Draft", "1230", RECENT);
    totals.Add("Accepted", "4560", RECENT);
    EXPECT_EQ(totals.Text("EUR", ReaderLocale("en_US.UTF-8")),
              wxString::FromUTF8("2 quotes \xC2\xB7 open 1,230 EUR \xC2\xB7 accepted 4,560 EUR"));
}
} // namespace

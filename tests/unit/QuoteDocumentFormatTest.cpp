// What a customer's document says in numbers: money and dates in the reader's locale, the VAT totals to the
// cent, one document per customer and the names of its files.
#include "documents/CustomerDocument.h"
#include "documents/DocumentTotals.h"
#include "documents/ReaderLocale.h"
#include "documents/ShopDetails.h"
#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(ReaderLocale, MoneyAndDatesAsTheReaderWritesThem)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    const struct
    {
        const char* locale;
        long long cents;
        const char* currency;
        const char* expected;
    } cases[] = {
        {"de_DE.UTF-8", 123450, "€", "1.234,50 €"},
        {"de_DE.UTF-8", 123450, "EUR", "1.234,50 EUR"},
        {"de_DE.UTF-8", 1000, "", "10,00"},
        {"de_DE.UTF-8", 123456789, "€", "1.234.567,89 €"},
        {"en_US.UTF-8", 123450, "€", "€1,234.50"},
        {"en_US.UTF-8", 123450, "EUR", "1,234.50 EUR"},
        {"en_US.UTF-8", 5, "$", "$0.05"},
        {"C", 123450, "EUR", "1234.50 EUR"},
        {"C", 3000, "", "30.00"},
        {"xx_NOWHERE.UTF-8", 3000, "EUR", "30.00 EUR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReaderLocale(c.locale).Money(c.cents, wxString::FromUTF8(c.currency)), wxString::FromUTF8(c.expected))
            << c.locale << " " << c.cents;

    const std::pair<const char*, const char*> dates[] = {
        {"de_DE.UTF-8", "05.03.2024"}, {"en_US.UTF-8", "03/05/2024"}, {"C", "2024/03/05"}};
    for (const auto& [locale, expected] : dates)
        EXPECT_EQ(ReaderLocale(locale).Date("2024/03/05 09:15:00"), expected) << locale;
    EXPECT_EQ(ReaderLocale("de_DE.UTF-8").Date("not a date"), "not");
    EXPECT_EQ(ReaderLocale("de_DE.UTF-8").Decimal("7.7"), "7,7");

    const std::tuple<const char*, int, const char*> months[] = {
        {"de_DE.UTF-8", 3, "M\xC3\xA4r"}, {"de_DE.UTF-8", 12, "Dez"}, {"en_US.UTF-8", 5, "May"},
        {"C", 1, "Jan"},                 {"xx_NOWHERE.UTF-8", 10, "Oct"}, {"C", 13, ""}};
    for (const auto& [locale, month, expected] : months)
        EXPECT_EQ(ReaderLocale(locale).MonthAbbreviation(month), wxString::FromUTF8(expected)) << locale << month;
}

TEST(DocumentTotals, VatToTheCentRoundedOnceOnTheTotals)
{
    const struct
    {
        const char* rate;
        bool inclusive;
        std::vector<wxString> prices;
        bool hasVat;
        long long net, vat, total;
    } cases[] = {
        {"", false, {"30", "70"}, false, 10000, 0, 10000},
        {"19", false, {"30", "70", "40"}, true, 14000, 2660, 16660},
        {"19", true, {"30", "70", "40"}, true, 11765, 2235, 14000},
        {"7.7", false, {"10.10", "10.10", "10.10"}, true, 3030, 233, 3263},
        {"7,7", true, {"0.333", "0.333", "0.334"}, true, 93, 7, 100},
        // Three lines of 0.333 each add up to 0.999: rounding each line first would give 0.99.
        {"0", false, {"0.333", "0.333", "0.333"}, true, 100, 0, 100},
        {"nineteen", false, {"30"}, false, 3000, 0, 3000},
        {"-5", false, {"30"}, false, 3000, 0, 3000},
        {"19", false, {"30", "n/a"}, true, 3000, 570, 3570},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.rate) + (c.inclusive ? " inclusive" : " exclusive"));
        const DocumentTotals totals = DocumentTotals::Of(c.prices, c.rate, c.inclusive);
        EXPECT_EQ(totals.hasVat, c.hasVat);
        EXPECT_EQ(totals.net, c.net);
        EXPECT_EQ(totals.vat, c.vat);
        EXPECT_EQ(totals.total, c.total);
    }
    EXPECT_EQ(DocumentTotals::Of({"1"}, "7.70", false).rate, "7.7");
}

TEST(CustomerDocument, OneDocumentPerCustomerNamedAfterItsFirstQuote)
{
    const std::vector<QuoteDocument> quotes = {
        {"12", "Bay", "Ann", "Wood", "S", "30", "2024/01/02 10:00:00"},
        {"9", "Hall", "Bob / Sons: \"best\"", "Metal", "L", "70", "2024/01/01 10:00:00"},
        {"10", "Attic", "Ann", "Metal", "M", "50", "2024/02/01 10:00:00"},
        {"3", "Door", "ann", "Wood", "M", "40", "2024/01/01 10:00:00"},
    };
    const std::vector<CustomerDocument> documents = CustomerDocument::GroupByCustomer(quotes);
    ASSERT_EQ(documents.size(), 3u) << "names compare exactly";
    EXPECT_EQ(documents[0].customer, "Ann");
    ASSERT_EQ(documents[0].quotes.size(), 2u);
    EXPECT_EQ(documents[0].quotes[0].id, "10") << "lines in the order of their numbers";
    EXPECT_EQ(documents[0].FileName(false), "Quote-10.pdf");
    EXPECT_EQ(documents[0].FileName(true), "Quote-10-Ann.pdf");
    EXPECT_EQ(documents[0].Title(), "Quote no. 10");
    EXPECT_EQ(documents[0].Date(), "2024/02/01");
    EXPECT_EQ(documents[1].FileName(true), "Quote-9-Bob _ Sons_ _best_.pdf");
    EXPECT_EQ(documents[2].FileName(true), "Quote-3-ann.pdf");

    CustomerDocument hidden;
    hidden.customer = "../..";
    hidden.quotes = {quotes[0]};
    EXPECT_EQ(hidden.FileName(true), "Quote-12-_._...pdf") << "never a path out of the folder";
}

TEST(ShopDetails, TermsAndFooterLinesSplitAtBackslashN)
{
    const std::pair<wxString, std::vector<wxString>> cases[] = {
        {"", {}},
        {"Payment within 14 days.", {"Payment within 14 days."}},
        {"Payment within 14 days.\\nPrices in EUR. \\n Thank you!",
         {"Payment within 14 days.", "Prices in EUR.", "Thank you!"}},
        {"\\nIBAN DE00 1234\\n\\nBIC ABCD\\n", {"IBAN DE00 1234", "", "BIC ABCD"}},
    };
    for (const auto& [value, lines] : cases)
        EXPECT_EQ(ShopDetails::SplitLines(value), lines) << value;
}

// What a quote's document says in numbers: money and dates in the reader's locale, the amounts of its lines and the
// VAT totals to the cent, and the names of its files.
#include "documents/DocumentTotals.h"
#include "documents/QuoteDocument.h"
#include "documents/ReaderLocale.h"
#include "documents/ShopDetails.h"
#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <tuple>

// Checks the figures and texts of a quote's document on values built in memory, with no database
// and no file written. A quote turns into lines, the lines into amounts in whole cents, and the
// amounts into net, VAT and total; ReaderLocale then gives such figures their written form. Totals
// can start from price texts, which are added exactly and rounded at the end, or from line amounts
// already rounded to the cent. The two ways can differ by cents, so the tests cover them
// separately.
TEST(ReaderLocale, MoneyAndDatesAsTheReaderWritesThem)
{
    // An unknown locale falls back to plain formatting, as the xx_NOWHERE case shows. Without this
    // check, a locale that could not be made would appear as a wrong number format.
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
    // Both texts are converted from UTF-8 explicitly, because building a wxString from a plain
    // char pointer goes by the current locale and could garble the euro sign.
    for (const auto& c : cases)
        EXPECT_EQ(ReaderLocale(c.locale).Money(c.cents, wxString::FromUTF8(c.currency)), wxString::FromUTF8(c.expected))
            << c.locale << " " << c.cents;

    const std::pair<const char*, const char*> dates[] = {
        {"de_DE.UTF-8", "05.03.2024"}, {"en_US.UTF-8", "03/05/2024"}, {"C", "2024/03/05"}};
    for (const auto& [locale, expected] : dates)
        EXPECT_EQ(ReaderLocale(locale).Date("2024/03/05 09:15:00"), expected) << locale;
    // Text that is not a date comes back up to its first blank, the place where a stored stamp's
    // time begins.
    EXPECT_EQ(ReaderLocale("de_DE.UTF-8").Date("not a date"), "not");
    EXPECT_EQ(ReaderLocale("de_DE.UTF-8").Decimal("7.7"), "7,7");

    // Months count from 1. A number past 12 gives an empty text, and an unknown locale gives the
    // English names.
    const std::tuple<const char*, int, const char*> months[] = {
        {"de_DE.UTF-8", 3, "M\xC3\xA4r"}, {"de_DE.UTF-8", 12, "Dez"},
        {"en_US.UTF-8", 5, "May"},        {"C", 1, "Jan"},
        {"xx_NOWHERE.UTF-8", 10, "Oct"},  {"C", 13, ""}};
    for (const auto& [locale, month, expected] : months)
        EXPECT_EQ(ReaderLocale(locale).MonthAbbreviation(month), wxString::FromUTF8(expected)) << locale << month;
}

TEST(DocumentTotals, VatToTheCentRoundedOnceOnTheTotals)
{
    const struct
    {
        const char* rate;
        // Decides whether VAT is added or taken out. For prices of 140.00 at 19 percent, exclusive
        // adds 26.60 to reach 166.60; inclusive keeps 140.00 as the total, rounds 140 / 1.19 to
        // 117.65 net and leaves 22.35 as VAT, so net and VAT still add up to the total.
        bool inclusive;
        std::vector<wxString> prices;
        // A rate of "0" still counts as having VAT, with an amount of zero, while an empty,
        // unreadable or negative rate means none. A price that cannot be read is left out of the
        // sum, as "n/a" is in the last case.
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
    // The rate is kept in a shortened form, without the trailing zero.
    EXPECT_EQ(DocumentTotals::Of({"1"}, "7.70", false).rate, "7.7");
}

// The rules for the texts differ from those of QuoteAmounts::LineCents: blanks around a number and
// a decimal comma are accepted here, but a quantity with a decimal point is not. The case of
// 100000 x 999999999999.99 would come to 9,999,999,999,999,900,000 cents, more than a long long
// can hold, and is refused.
TEST(DocumentTotals, LineAmountIsQuantityTimesUnitPriceRoundedToTheCent)
{
    const struct
    {
        const char* quantity;
        const char* unitPrice;
        bool valid;
        long long cents;
    } cases[] = {
        {"1", "30", true, 3000},
        {"2", "49.99", true, 9998},
        {"3", "0.333", true, 100},     // 0.999 rounds up
        {"3", "0.3333", true, 100},    // 0.9999
        {"7", "0.125", true, 88},      // 0.875: half a cent rounds away from zero
        {"1", "-15", true, -1500},     // a discount
        {"3", "-0.125", true, -38},    // -0.375: away from zero as well
        {" 4 ", " 12,5 ", true, 5000}, // blanks and a decimal comma as stored texts may have them
        {"1000", "1234567.89", true, 123456789000},
        {"100000", "999999999999.99", false, 0}, // beyond what a sum can hold exactly: no amount, never a wrong one
        {"0", "30", true, 0},
        {"", "30", false, 0},
        {"1.5", "30", false, 0},
        {"-2", "30", false, 0},
        {"two", "30", false, 0},
        {"2", "", false, 0},
        {"2", "n/a", false, 0},
        {"2", "--5", false, 0},
        {"2", "1.2345678", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.unitPrice);
        // Starts at zero, which is also what the refused cases expect, so a value written despite
        // the refusal would be noticed.
        long long cents = 0;
        ASSERT_EQ(DocumentTotals::LineAmount(c.quantity, c.unitPrice, cents), c.valid);
        EXPECT_EQ(cents, c.cents) << "nothing is written without an amount";
    }
}
namespace
{
// Its own line is worth 2 x 30, or 6000 cents, the first amount expected below. Positions are left
// empty for the test to add.
QuoteDocument StoredQuote(const wxString& id, const wxString& customer)
{
    QuoteDocument quote;
    quote.id = id;
    quote.name = "Kitchen window";
    quote.customer = customer;
    quote.material = "Wood";
    quote.size = "M";
    quote.quantity = "2";
    quote.price = "30";
    quote.generated = "2024/12/18 09:15:00";
    return quote;
}
} // namespace

// The document is the quote's own: its key names it, its own stamp dates it, the quote row is position 1.
TEST(QuoteDocument, NamedNumberedAndDatedByItsQuote)
{
    // Slashes, colons, quotation marks and tabs become underscores, leading blanks are dropped,
    // and a leading dot is replaced too: "../.." turns into "_._..". Without a customer, the dash
    // before the name goes as well.
    const struct
    {
        const char* id;
        const char* customer;
        const char* file;
    } names[] = {
        {"17", "Ann", "Quote-17-Ann.pdf"},  {"9", "Bob / Sons: \"best\"", "Quote-9-Bob _ Sons_ _best_.pdf"},
        {"3", "", "Quote-3.pdf"},           {"12", "../..", "Quote-12-_._...pdf"}, // never a path out of the folder
        {"5", "  Cy\t", "Quote-5-Cy_.pdf"},
    };
    for (const auto& n : names)
    {
        const QuoteDocument quote = StoredQuote(n.id, n.customer);
        EXPECT_EQ(quote.FileName(), n.file) << n.customer;
        EXPECT_EQ(quote.Title(), wxString("Quote no. ") + n.id);
        EXPECT_EQ(quote.Date(), "2024/12/18");
    }
}

// Position 1 is the quote row with its quantity and price; the further positions follow in their order; the lines
// with an amount are summed, each rounded to the cent first, as the quote's Total is.
TEST(QuoteDocument, LinesAreTheQuoteAndItsPositionsWithTheirAmounts)
{
    QuoteDocument quote = StoredQuote("17", "Ann");
    quote.positions = {
        {"2", "Living room", "Metal", "L", "4", "70"},
        {"3", "Fitting", "", "", "1", "120.5"},
        {"4", "Loyalty discount", "", "", "1", "-25"},
        {"5", "Sealing strip", "", "", "3", "0.335"}, // 1.005: half a cent rounds up
        {"6", "Not priced yet", "", "", "1", "on request"},
    };
    // Six lines but only five amounts below: "on request" gives no amount, yet its line stays in
    // the document. Amounts therefore cannot be matched to lines by index.
    const std::vector<DocumentLine> lines = quote.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].position, "1");
    EXPECT_EQ(lines[0].DescriptionParagraphs(),
              std::vector<wxString>({"Kitchen window", L"Window panel \u2014 Wood, size M"}));
    EXPECT_EQ(lines[1].DescriptionParagraphs(),
              std::vector<wxString>({"Living room", L"Window panel \u2014 Metal, size L"}));
    EXPECT_EQ(lines[2].DescriptionParagraphs(), std::vector<wxString>({"Fitting"})) << "a free line: its text only";
    EXPECT_EQ(quote.Amounts(), std::vector<long long>({6000, 28000, 12050, -2500, 101}));
    const DocumentTotals totals = DocumentTotals::OfAmounts(quote.Amounts(), "19", false);
    EXPECT_EQ(totals.net, 43651);
    EXPECT_EQ(totals.vat, 8294); // 436.51 x 0.19 = 82.9369
    EXPECT_EQ(totals.total, 51945);
    // The same sum read as including VAT: 436.51 / 1.19 = 366.815, so 366.82 net, and the
    // remaining 69.69 is the VAT.
    const DocumentTotals gross = DocumentTotals::OfAmounts(quote.Amounts(), "19", true);
    EXPECT_EQ(std::vector<long long>({gross.net, gross.vat, gross.total}),
              std::vector<long long>({36682, 6969, 43651}));

    const QuoteDocument alone = StoredQuote("18", "Ann");
    ASSERT_EQ(alone.Lines().size(), 1u);
    EXPECT_EQ(alone.Amounts(), std::vector<long long>({6000}));
}

// The separator is the two characters backslash and n as typed in a setting, not a line break.
// Blanks around each piece are trimmed; an empty piece is kept between two lines but dropped at
// the start and the end.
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

// The quotes overview as the database computes it, on every engine: months, answers, values, rate and customers.
#include "data/QuoteOverview.h"
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/SqlText.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
// Checks the figures that QuoteOverview::Read computes from stored quotes, once per database
// engine. Rows go in through Insert, which stores a quote and then has the database work out its
// Total, because the sums are taken from that total. Read asks for the figures as of a given day,
// and Months, Customers and Amount turn them into short strings, so that one comparison covers
// counts, cents and order together. Each test has a store of its own, so the expected numbers
// follow from the rows that test inserts.
struct FixtureQuote
{
    const char* customer;
    const char* status; // nullptr stores NULL
    const char* price;
    const char* generated;
};

// Today is 2026/06/15 and quotes stay valid 30 days: a sent quote generated before 2026/05/16 has expired.
const FixtureQuote QUOTES[] = {
    {"Ann", "Accepted", "100", "2026/06/01 10:00:00"},
    {"Ann", "Accepted", "50.25", "2026/04/10 09:00:00"},
    {"Bob", "Accepted", "200", "2026/04/11 09:00:00"},
    {"Bob", "Declined", "70", "2026/04/12 09:00:00"},
    {"Cleo", "Sent", "30", "2026/05/16 00:00:00"},     // still valid on its last day
    {"Cleo", "Sent", "40", "2026/05/15 23:59:59"},     // expired
    {"Dan", "Draft", "abc", "2026/06/02 10:00:00"},    // no number
    {"Dan", nullptr, "12.5", "2026/02/03 10:00:00"},   // no status counts as a draft
    {"Eve", "", "1.2.3", "2026/02/04 10:00:00"},       // empty status; two points
    {"Eve", "Accepted", "5.", "2026/02/05 10:00:00"},  // a point without decimals
    {"Ann", "Accepted", " 10", "2026/06/03 10:00:00"}, // a blank before the digits
    {"O'Brien", "Accepted", "10", "2026/06/04 10:00:00"},
    {"Old", "Accepted", "999", "2025/06/30 23:59:59"},    // before the twelve months
    {"Future", "Accepted", "999", "2026/07/01 00:00:00"}, // after today's month
};

class QuoteOverviewRead : public testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once and keeps the test body from running, so no SQL is sent to
        // an engine that this run cannot reach.
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
        // RunSetup answers with an error text, and empty means success. A failure here is fatal
        // and also keeps the test body from running against missing tables.
        ASSERT_EQ(DatabaseSchema::RunSetup(*store), "");
    }

    void Insert(const FixtureQuote& quote)
    {
        // A null pointer becomes the bare keyword NULL, while "" stays an empty text literal, so
        // the fixture can store both kinds of missing status. SqlLiteral also makes names such as
        // O'Brien fit into the statement.
        const wxString status = quote.status ? SqlLiteral(wxString::FromUTF8(quote.status)) : wxString("NULL");
        QueryResult rows;
        wxString error;
        // The generated stamp is stored as the updated one too. A failed ASSERT leaves only
        // Insert, not the calling test, which goes on with the row missing.
        ASSERT_TRUE(store->Execute("INSERT INTO Quotes (Name, Customer, Material, Size, Price, DateTimeGenerated, "
                                   "DateTimeUpdated, Status) VALUES ('q', " +
                                       SqlLiteral(wxString::FromUTF8(quote.customer)) + ", 'Wood', 'S', " +
                                       SqlLiteral(quote.price) + ", " + SqlLiteral(quote.generated) + ", " +
                                       SqlLiteral(quote.generated) + ", " + status + ")",
                                   rows, error))
            << error;
        // As every write of a quote does, the database sets its total; a price that is no number leaves it empty.
        ASSERT_TRUE(store->Execute(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), COLUMN_TOTAL + " IS NULL"),
                                   rows, error))
            << error;
    }

    void InsertFixture()
    {
        for (const FixtureQuote& quote : QUOTES)
            Insert(quote);
    }

    // Uses EXPECT because ASSERT cannot be used in a method that returns a value. After a failed
    // read the caller still gets the figures object, so tests that index into months check its
    // size first.
    OverviewFigures Read(const SearchCriteria& conditions = {}, const wxDateTime& today = TODAY, long validDays = 30)
    {
        OverviewFigures figures;
        wxString error;
        EXPECT_TRUE(QuoteOverview::Read(*store, conditions, today, validDays, figures, error)) << error;
        return figures;
    }

    // Zero-padded "year/month" texts in the order of the figures, so a comparison also shows a gap
    // or a wrong order.
    static std::vector<wxString> Months(const OverviewFigures& figures)
    {
        std::vector<wxString> months;
        for (const OverviewMonth& month : figures.months)
            months.push_back(wxString::Format("%04d/%02d", month.year, month.month));
        return months;
    }

    // Each entry reads "name accepted cents", for example "Ann 3 15025" for three accepted quotes
    // worth 150.25. The order is kept, so comparing the lists checks the ranking as well.
    static std::vector<wxString> Customers(const OverviewFigures& figures)
    {
        std::vector<wxString> customers;
        for (const OverviewCustomer& customer : figures.topCustomers)
            customers.push_back(customer.name + wxString::Format(" %ld %lld", customer.accepted, customer.cents));
        return customers;
    }

    // Noon, not midnight, on purpose of the boundary: 30 days back from here is 2026/05/16 12:00,
    // yet the fixture's quote of 2026/05/16 00:00:00 must still be open. Validity therefore has to
    // be counted in whole days.
    static inline const wxDateTime TODAY{15, wxDateTime::Jun, 2026, 12, 0, 0};
    // The order of these three members matters: the target needs the directory's path and the
    // store comes from the target. They are destroyed in reverse, so the store goes before the
    // directory it may use. All three are built before SetUp decides whether to skip.
    TempDir dir;
    TestTarget target{GetParam(), dir.Path()};
    std::unique_ptr<DataStore> store = target.NewStore();
};

// "quotes priced cents" of one answer in one month
wxString Amount(const OverviewAmount& amount)
{
    // The first two numbers differ when a quote has no usable total: "3 2 11000" is three quotes,
    // two of them with a number, worth 110.00 together.
    return wxString::Format("%ld %ld %lld", amount.quotes, amount.priced, amount.cents);
}
} // namespace

TEST_P(QuoteOverviewRead, MonthsFromTheFirstWithQuotesToTodayIncludeEmptyOnes)
{
    InsertFixture();
    const OverviewFigures figures = Read();
    EXPECT_EQ(Months(figures), (std::vector<wxString>{"2026/02", "2026/03", "2026/04", "2026/05", "2026/06"}));
}

TEST_P(QuoteOverviewRead, EachMonthCountsAndSumsEveryAnswerWithNumericPricesOnly)
{
    InsertFixture();
    const OverviewFigures figures = Read();
    // Fatal, because the cases below index months 0 to 4, which stand for 2026/02 to 2026/06.
    ASSERT_EQ(figures.months.size(), 5u);
    struct Expected
    {
        size_t month;
        QuoteAnswer answer;
        const char* amount;
    };
    // Every month is listed with all three answers, so a quote put in the wrong place fails twice.
    // June's accepted quotes are Ann's 100, Ann's " 10" and O'Brien's 10: three counted, but the
    // blank makes one no number, which leaves two worth 110.00.
    const Expected cases[] = {
        {0, QuoteAnswer::ACCEPTED, "1 0 0"},
        {0, QuoteAnswer::OPEN, "2 1 1250"},
        {0, QuoteAnswer::DECLINED_OR_EXPIRED, "0 0 0"},
        {1, QuoteAnswer::ACCEPTED, "0 0 0"},
        {1, QuoteAnswer::OPEN, "0 0 0"},
        {1, QuoteAnswer::DECLINED_OR_EXPIRED, "0 0 0"},
        {2, QuoteAnswer::ACCEPTED, "2 2 25025"},
        {2, QuoteAnswer::OPEN, "0 0 0"},
        {2, QuoteAnswer::DECLINED_OR_EXPIRED, "1 1 7000"},
        {3, QuoteAnswer::ACCEPTED, "0 0 0"},
        {3, QuoteAnswer::OPEN, "1 1 3000"},
        {3, QuoteAnswer::DECLINED_OR_EXPIRED, "1 1 4000"},
        {4, QuoteAnswer::ACCEPTED, "3 2 11000"},
        {4, QuoteAnswer::OPEN, "1 0 0"},
        {4, QuoteAnswer::DECLINED_OR_EXPIRED, "0 0 0"},
    };
    for (const Expected& c : cases)
        EXPECT_EQ(Amount(figures.months[c.month].Of(c.answer)), c.amount)
            << "month " << c.month << " answer " << static_cast<size_t>(c.answer);
}

TEST_P(QuoteOverviewRead, TotalsRateAverageAndTopCustomers)
{
    InsertFixture();
    const OverviewFigures figures = Read();
    // Of the 14 fixture quotes, "Old" and "Future" fall outside the period, leaving 12. Four of
    // those have a price that is no number ("abc", "1.2.3", "5." and " 10"), so eight add up to
    // 512.75.
    EXPECT_EQ(Amount(figures.Total()), "12 8 51275");
    // Open quotes stay out of the rate: six accepted against one declined and one expired gives 6
    // of 8, although 12 quotes are counted.
    EXPECT_DOUBLE_EQ(figures.AcceptanceRate(), 6.0 / 8.0);
    EXPECT_EQ(figures.AverageCents(), 6409); // 512.75 over eight quotes with a number
    // Ranked by accepted value, not by number: Bob's single quote comes before Ann's three. Eve is
    // listed with 0 cents because her accepted quote has no numeric price, while Cleo and Dan have
    // accepted nothing and are absent.
    EXPECT_EQ(Customers(figures), (std::vector<wxString>{"Bob 1 20000", "Ann 3 15025", "O'Brien 1 1000", "Eve 1 0"}));
}

TEST_P(QuoteOverviewRead, SearchFieldsNarrowTheQuotesAsTheSearchDoes)
{
    InsertFixture();
    struct Case
    {
        const char* customer;
        const char* total;
        std::vector<wxString> customers;
    };
    // "AN" matches Ann's three quotes and Dan's two, of which 100, 50.25 and 12.5 count as
    // numbers: 162.75. Dan is missing from the customers because neither of his is accepted. The
    // last entry must be searched for as plain text, so it finds nothing.
    const Case cases[] = {
        {"AN", "5 3 16275", {"Ann 3 15025"}}, // Ann and Dan, letter case ignored
        {"o'b", "1 1 1000", {"O'Brien 1 1000"}},
        {"' OR ''='", "0 0 0", {}},
    };
    for (const Case& c : cases)
    {
        SearchCriteria conditions;
        conditions[COLUMN_CUSTOMER] = SearchCriterion{c.customer, false, true};
        const OverviewFigures figures = Read(conditions);
        EXPECT_EQ(Amount(figures.Total()), c.total) << c.customer;
        EXPECT_EQ(Customers(figures), c.customers) << c.customer;
    }
}

// Whether a sent quote has expired depends on its month alone, except in the month its validity ends in, where its
// stamp decides; that month is read on its own, also when search fields narrow the quotes.
TEST_P(QuoteOverviewRead, ASentQuoteExpiresByItsStampInEveryMonthAlsoWhenSearched)
{
    // The prices are powers of two, so each sum tells which quotes are in it: 1900 cents can only
    // be 1 + 2 + 16. The quote priced "xx" shows up in the counts alone.
    const FixtureQuote sent[] = {
        {"Ann", "Sent", "1", "2026/04/20 10:00:00"},  {"Ann", "Sent", "2", "2026/05/15 23:59:59"},
        {"Ann", "Sent", "4", "2026/05/16 00:00:00"},  {"Ann", "Sent", "8", "2026/06/01 10:00:00"},
        {"Bob", "Sent", "16", "2026/05/10 10:00:00"}, {"Bob", "Sent", "xx", "2026/06/12 10:00:00"},
    };
    for (const FixtureQuote& quote : sent)
        Insert(quote);
    struct Case
    {
        long validDays;
        const char* customer;
        const char* expired;
        const char* open;
    };
    const Case cases[] = {
        {30, "", "3 3 1900", "3 2 1200"},   // valid from 2026/05/16: April's, and May's before the 16th
        {30, "ann", "2 2 300", "2 2 1200"}, // Bob's expired May quote is not Ann's
        {5, "", "5 5 3100", "1 0 0"},       // valid from 2026/06/10: only Bob's of the 12th is left
        {5, "bob", "1 1 1600", "1 0 0"},
        {400, "", "0 0 0", "6 5 3100"},     // valid from before the period: nothing has expired
        {1, "", "6 5 3100", "0 0 0"},       // valid from 2026/06/14
    };
    for (const Case& c : cases)
    {
        SearchCriteria conditions;
        // An empty customer sets no condition at all, so these cases read the quotes without any
        // search field.
        if (*c.customer)
            conditions[COLUMN_CUSTOMER] = SearchCriterion{c.customer, false, true};
        const OverviewFigures figures = Read(conditions, TODAY, c.validDays);
        EXPECT_EQ(Amount(figures.Of(QuoteAnswer::DECLINED_OR_EXPIRED)), c.expired)
            << c.validDays << " days, " << c.customer;
        EXPECT_EQ(Amount(figures.Of(QuoteAnswer::OPEN)), c.open) << c.validDays << " days, " << c.customer;
    }
}

TEST_P(QuoteOverviewRead, WithoutQuotesOnlyTodaysMonthShowsAndTheRateIsUnknown)
{
    const OverviewFigures figures = Read();
    EXPECT_EQ(Months(figures), std::vector<wxString>{"2026/06"});
    EXPECT_EQ(Amount(figures.Total()), "0 0 0");
    // With no answered quote there is nothing to divide by, so a negative rate stands for
    // "unknown" and stays distinct from a real rate of 0.
    EXPECT_LT(figures.AcceptanceRate(), 0.0);
    EXPECT_EQ(figures.AverageCents(), 0);
    EXPECT_TRUE(figures.topCustomers.empty());
}

TEST_P(QuoteOverviewRead, TwelveMonthsAtMostAcrossAYearEnd)
{
    for (int month = 1; month <= 12; ++month)
    {
        // The text made by Format is a temporary that lives until the end of this statement, so
        // the pointer in FixtureQuote is valid during Insert but must not be kept afterwards.
        Insert({"Ann", "Accepted", "1", wxString::Format("2025/%02d/10 10:00:00", month).utf8_str()});
        Insert({"Ann", "Sent", "2", wxString::Format("2025/%02d/10 10:00:00", month).utf8_str()});
    }
    Insert({"Ann", "Sent", "2", "2026/01/31 23:59:59"});
    // Twelve months back from January 2026 begin with 2025/02, so both quotes of 2025/01 drop out.
    // That leaves 11 accepted at 1.00 and 11 sent at 2.00, plus the one sent in 2026/01.
    const OverviewFigures figures = Read({}, wxDateTime(20, wxDateTime::Jan, 2026));
    ASSERT_EQ(figures.months.size(), 12u);
    EXPECT_EQ(Months(figures).front(), "2025/02");
    EXPECT_EQ(Months(figures).back(), "2026/01");
    EXPECT_EQ(Amount(figures.Of(QuoteAnswer::ACCEPTED)), "11 11 1100");
    // Sent before 2025/12/21 has expired; the one of the 31st is still open.
    EXPECT_EQ(Amount(figures.Of(QuoteAnswer::DECLINED_OR_EXPIRED)), "11 11 2200");
    EXPECT_EQ(Amount(figures.Of(QuoteAnswer::OPEN)), "1 1 200");
}

TEST_P(QuoteOverviewRead, TheTenCustomersWithTheHighestAcceptedValue)
{
    for (int i = 1; i <= 14; ++i)
    {
        // Held in named strings because FixtureQuote stores bare pointers, which have to stay
        // valid through both inserts.
        const std::string customer = wxString::Format("Customer %02d", i).utf8_string();
        const std::string price = wxString::Format("%d", i * 10).utf8_string();
        Insert({customer.c_str(), "Accepted", price.c_str(), "2026/05/01 10:00:00"});
        // A large declined quote for every customer: if it counted towards the ranking, the cents
        // would no longer be 1000 times the customer's number. Of 14 customers, numbers 14 down to
        // 05 remain.
        Insert({customer.c_str(), "Declined", "100000", "2026/05/01 10:00:00"});
    }
    const std::vector<wxString> customers = Customers(Read());
    ASSERT_EQ(customers.size(), 10u);
    EXPECT_EQ(customers.front(), "Customer 14 1 14000");
    EXPECT_EQ(customers.back(), "Customer 05 1 5000");
}

// A quote counts once, with its Total: its own line times its quantity and its further positions, discounts
// included; positions are no quotes of their own.
TEST_P(QuoteOverviewRead, AQuoteCountsOnceWithTheTotalOfAllItsPositions)
{
    // The statements below name quotes by QID, so the order of these inserts matters: Ann's
    // accepted quote must get 1 and her draft 2.
    Insert({"Ann", "Accepted", "100", "2026/06/01 10:00:00"});
    Insert({"Ann", "Draft", "30", "2026/06/02 10:00:00"});
    Insert({"Bob", "Accepted", "abc", "2026/06/03 10:00:00"});
    QueryResult rows;
    wxString error;
    ASSERT_TRUE(store->Execute("UPDATE Quotes SET Quantity = '2' WHERE QID = 1; INSERT INTO QuotePositions (QID, "
                               "Position, Description, Quantity, Price) VALUES (1, '2', 'Fitting', '1', '45.50'), "
                               "(1, '3', 'Discount', '1', '-20'), (2, '2', 'Delivery', '3', '10')",
                               rows, error))
        << error;
    // Insert recomputes only totals that are still NULL. Quotes 1 and 2 already have one, so after
    // the new quantity and positions every total has to be worked out again.
    ASSERT_TRUE(store->Execute(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), "1 = 1"), rows, error)) << error;
    const OverviewFigures figures = Read();
    EXPECT_EQ(Amount(figures.Of(QuoteAnswer::ACCEPTED)), "2 1 22550"); // 2 x 100 + 45.50 - 20
    EXPECT_EQ(Amount(figures.Of(QuoteAnswer::OPEN)), "1 1 6000");      // 30 + 3 x 10
    EXPECT_EQ(Customers(figures), (std::vector<wxString>{"Ann 1 22550", "Bob 1 0"}));
}

// Tests of this suite defined further down are covered too, since GoogleTest expands the
// parameters only after all tests are registered.
INSTANTIATE_TEST_SUITE_P(Engines, QuoteOverviewRead, testing::ValuesIn(AllEngines()), EngineCaseName);

TEST_P(QuoteOverviewRead, APriceIsANumberOnlyAsDigitsWithAtMostOneDecimalPoint)
{
    const std::pair<const char*, const char*> cases[] = {
        {"30", "30"},           {"12.50", "12.5"}, {"0007", "7"},     {"0.05", "0.05"},
        {"", "NULL"},           {"5.", "NULL"},    {".5", "NULL"},    {"1.2.3", "NULL"},
        {" 10", "NULL"},        {"10 ", "NULL"},   {"12,50", "NULL"}, {"-5", "NULL"},
        {"+5", "NULL"},         {"1e3", "NULL"},   {"abc", "NULL"},   {"\xD9\xA3", "NULL"}, // an Arabic-Indic digit
        {"1234.56", "1234.56"},
    };
    for (const auto& [price, expected] : cases)
    {
        QueryResult rows;
        wxString error;
        ASSERT_TRUE(store->ExecuteWithParameters("SELECT " + store->Engine().NumericValue("CAST($1 AS TEXT)") + " AS v",
                                                 {wxString::FromUTF8(price)}, rows, error))
            << error;
        ASSERT_EQ(rows.size(), 1u);
        // Engines may write the same number differently, so a value is passed through a double
        // before comparing: "12.50" becomes "12.5" and "0007" becomes "7". ToCDouble expects a
        // decimal point whatever the locale. A missing value arrives as the text "NULL" and is
        // left alone.
        wxString value = rows[0].at("v");
        double number = 0;
        if (value != "NULL" && value.ToCDouble(&number))
            value = wxString::FromCDouble(number);
        EXPECT_EQ(value, expected) << "'" << price << "'";
    }
}

// The overview's index covers each quote's Total. A database made with the older index over the prices gets the new
// one when it is opened and loses the older one; opening it again changes nothing.
TEST_P(QuoteOverviewRead, OpeningReplacesTheOverviewIndexOfPricesByOneOfTotals)
{
    QueryResult rows;
    wxString error;
    // Shares rows and error with the test body and overwrites both at each call. An index exists
    // when the engine's lookup query returns a row.
    const auto hasIndex = [&](const wxString& index)
    {
        EXPECT_TRUE(store->Execute(store->Engine().FindIndex(index), rows, error)) << error;
        return !rows.empty();
    };
    EXPECT_TRUE(hasIndex(INDEX_QUOTES_OVERVIEW));
    EXPECT_FALSE(hasIndex(INDEX_QUOTES_OVERVIEW_OF_PRICES));
    // Puts the database back into its older state, with only the index over prices, before the
    // quotes are inserted.
    ASSERT_TRUE(store->Execute("DROP INDEX " + INDEX_QUOTES_OVERVIEW + "; CREATE INDEX " +
                                   INDEX_QUOTES_OVERVIEW_OF_PRICES + " ON Quotes ((" +
                                   DatabaseSchema::GeneratedMonth() + "), Status, Price, Customer)",
                               rows, error))
        << error;
    InsertFixture();
    // The first round has to swap the indexes, the second has to find them in order and leave them
    // so.
    for (int opening = 0; opening < 2; ++opening)
    {
        store->CompleteSchema();
        EXPECT_TRUE(hasIndex(INDEX_QUOTES_OVERVIEW)) << opening;
        EXPECT_FALSE(hasIndex(INDEX_QUOTES_OVERVIEW_OF_PRICES)) << opening;
    }
    EXPECT_EQ(Amount(Read().Total()), "12 8 51275");
}

// A quote's quantity and amounts: the quantity rule, line amounts rounded to the cent as the database rounds them,
// the total that follows an edited line, and the CSV records of a quote's positions.
#include "data/QuoteAmount.h"
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/FieldChecks.h"
#include "data/PositionsOfQuotes.h"
#include "documents/QuoteCsvLines.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
const wxString QUANTITY_RULE = "Quantity must be a whole number from 1 to 999999, such as 1 or 12.";

long long LineCents(const wxString& quantity, const wxString& price)
{
    long long cents = -999999;
    EXPECT_TRUE(QuoteAmount::LineCents(quantity, price, cents)) << quantity << " x " << price;
    return cents;
}
} // namespace

TEST(QuoteQuantity, AWholeNumberFromOneIsTakenAndAnythingElseRefusedWithTheRule)
{
    for (const char* good : {"1", "2", "12", "007", "999999"})
        EXPECT_EQ(FieldChecks::QuantityProblem(good), "") << good;
    for (const char* bad : {"0", "000", "-1", "+2", "1.5", "1,5", "2.0", "1e3", "1000000", "two", "1 2",
                            "\xD9\xA3" /* an Arabic-Indic digit */})
        EXPECT_EQ(FieldChecks::QuantityProblem(wxString::FromUTF8(bad)), QUANTITY_RULE) << bad;
}

TEST(QuoteAmount, ALineIsItsQuantityTimesItsUnitPriceRoundedToTheCent)
{
    const struct
    {
        const char* quantity;
        const char* price;
        long long cents;
    } cases[] = {
        {"1", "30", 3000},
        {"2", "12.50", 2500},
        {"4", "0.05", 20},
        {"999999", "70", 6999993000},
        {"", "30", 3000},
        {"NULL", "12.5", 1250},
        {" 3 ", "10", 3000},
        {"1", "-20", -2000},
        {"3", "-0.10", -30},
        {"3", "12.345", 3704},
        {"2", "0.005", 1},
        {"2", "-0.005", -1},
        {"1", "123456789012.99", 12345678901299},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineCents(c.quantity, c.price), c.cents) << c.quantity << " x " << c.price;
    long long cents = 0;
    for (const auto& [quantity, price] :
         {std::pair("two", "30"), std::pair("1.5", "30"), std::pair("-1", "30"), std::pair("1", ""),
          std::pair("1", "abc"), std::pair("1", "NULL"), std::pair("1", "--5"), std::pair("1", "1.2.3")})
        EXPECT_FALSE(QuoteAmount::LineCents(quantity, price, cents)) << quantity << " x " << price;
}

TEST(QuoteAmount, CentsAreWrittenAsTheDatabaseWritesThem)
{
    const std::pair<long long, const char*> cases[] = {{0, "0.00"},         {5, "0.05"},
                                                       {123450, "1234.50"}, {-5, "-0.05"},
                                                       {-2000, "-20.00"},   {100000000000, "1000000000.00"}};
    for (const auto& [cents, text] : cases)
    {
        EXPECT_EQ(QuoteAmount::CentsText(cents), text);
        long long read = -1;
        EXPECT_TRUE(QuoteAmount::Cents(text, read));
        EXPECT_EQ(read, cents) << text;
    }
}

TEST(QuoteAmount, TheTotalFollowsTheOwnLineAndKeepsTheFurtherPositions)
{
    const struct
    {
        const char* quantity;
        const char* price;
        const char* storedQuantity;
        const char* storedPrice;
        const char* storedTotal;
        const char* total;
    } cases[] = {
        {"1", "100", "1", "100", "145.50", "145.50"}, // unchanged
        {"3", "100", "1", "100", "145.50", "345.50"}, // the quantity: the 45.50 of the positions stay
        {"3", "70", "1", "100", "145.50", "255.50"},  // and the price, from another material and size
        {"1", "100", "2", "100", "180.00", "80.00"},  // positions with a discount worth more than the line
        {"2", "40", "", "", "", "80.00"},             // a new row: nothing stored
        {"2", "40", "1", "abc", "NULL", "80.00"},     // a stored price that was no number: no total to go by
        {"2", "", "1", "100", "145.50", ""},          // no price: no total
        {"x", "40", "1", "40", "40.00", ""},          // a quantity Save will refuse
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteAmount::FollowedTotal(c.quantity, c.price, c.storedQuantity, c.storedPrice, c.storedTotal),
                  c.total)
            << c.quantity << " x " << c.price << " stored " << c.storedTotal;
}

// What the grid shows while a line changes is what the database stores when it is saved, on both engines.
class QuoteAmountAgreement : public testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
        target = std::make_unique<TestTarget>(GetParam(), dir.Path());
        db = std::make_unique<TestDatabase>(target->NewStore());
    }

    TempDir dir;
    std::unique_ptr<TestTarget> target;
    std::unique_ptr<TestDatabase> db;
};

TEST_P(QuoteAmountAgreement, TheTotalWorkedOutInTheGridIsTheStoredOne)
{
    const struct
    {
        const char* quantity;
        const char* price;
        std::vector<std::pair<const char*, const char*>> positions; // quantity, unit price
    } quotes[] = {
        {"1", "30", {}},
        {"4", "12.50", {{"2", "0.05"}, {"1", "-3.10"}}},
        {"999999", "70", {{"3", "45"}}},
        {"2", "0.10", {{"7", "0.10"}, {"1", "-0.30"}}},
        {"1", "10", {{"1", "-25"}}}, // a discount bigger than the quote
        {"3", "abc", {{"1", "45"}}}, // no price: no total
    };
    for (const auto& quote : quotes)
    {
        const long key = db->AddQuote("q", "c", "Wood", "S", quote.price);
        const wxString id = wxString::Format("%ld", key);
        db->Query("UPDATE Quotes SET Quantity = '" + wxString(quote.quantity) + "' WHERE QID = " + id);
        int position = FIRST_FURTHER_POSITION;
        for (const auto& [quantity, price] : quote.positions)
            db->Query(wxString::Format("INSERT INTO QuotePositions (QID, Position, Quantity, Price) VALUES (%s, "
                                       "'%d', '%s', '%s')",
                                       id, position++, quantity, price));
        db->Query(DatabaseSchema::RecomputeQuoteTotals(db->Store().Engine(), COLUMN_QID + " = " + id));
        const QueryRow stored = db->Query("SELECT * FROM Quotes WHERE QID = " + id).at(0);
        long long further = 0;
        for (const auto& [quantity, price] : quote.positions)
            further += LineCents(quantity, price);
        long long own = 0;
        const wxString expected = QuoteAmount::LineCents(quote.quantity, quote.price, own)
                                      ? QuoteAmount::CentsText(own + further)
                                      : wxString("NULL");
        EXPECT_EQ(stored.at(COLUMN_TOTAL), expected) << quote.quantity << " x " << quote.price;
        // Changing the own line back and forth in the grid lands on the stored total again.
        if (expected != "NULL")
        {
            const wxString changed = QuoteAmount::FollowedTotal("5", "1.00", quote.quantity, quote.price, expected);
            EXPECT_EQ(QuoteAmount::FollowedTotal(quote.quantity, quote.price, "5", "1.00", changed), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, QuoteAmountAgreement, testing::ValuesIn(AllEngines()), EngineCaseName);

TEST(QuoteCsvLines, EveryPositionIsOneRecordWithItsQuotesIdNameCustomerAndTotal)
{
    const QueryRow quote = {{COLUMN_QID, "17"},
                            {COLUMN_NAME, "Kitchen"},
                            {COLUMN_CUSTOMER, "NULL"},
                            {COLUMN_MATERIAL, "Wood"},
                            {COLUMN_SIZE, "M"},
                            {COLUMN_QUANTITY, "2"},
                            {COLUMN_PRICE, "40"},
                            {COLUMN_TOTAL, "115.50"},
                            {COLUMN_STATUS, "Sent"},
                            {COLUMN_DATETIME_GENERATED, "2024/01/01 10:00:00"},
                            {COLUMN_DATETIME_UPDATED, "2024/01/02 10:00:00"}};
    const std::vector<PositionLine> further = {{"2", "Fitting", "", "", "1", "45.50"},
                                               {"3", "Discount", "", "", "", "-10"}, // no quantity: not counted
                                               {"4", "Delivery", "", "", "3", "-0.50"}};
    std::vector<QuoteCsvLines::Record> records = {QuoteCsvLines::Header()};
    QuoteCsvLines::Append(quote, further, records);
    // A row added but never saved has no ID, no stamps and no stage yet.
    QuoteCsvLines::Append({{COLUMN_NAME, "New"}, {COLUMN_PRICE, "30"}, {COLUMN_TOTAL, "30.00"}}, {}, records);
    const std::vector<QuoteCsvLines::Record> expected = {
        {"ID", "Name", "Customer", "Position", "Description", "Material", "Size", "Qty", "Unit price", "Amount",
         "Total", "Status", "Generated", "Updated"},
        {"17", "Kitchen", "", "1", "Kitchen", "Wood", "M", "2", "40", "80.00", "115.50", "Sent", "2024/01/01 10:00:00",
         "2024/01/02 10:00:00"},
        {"17", "Kitchen", "", "2", "Fitting", "", "", "1", "45.50", "45.50", "115.50", "Sent", "2024/01/01 10:00:00",
         "2024/01/02 10:00:00"},
        {"17", "Kitchen", "", "3", "Discount", "", "", "", "-10", "", "115.50", "Sent", "2024/01/01 10:00:00",
         "2024/01/02 10:00:00"},
        {"17", "Kitchen", "", "4", "Delivery", "", "", "3", "-0.50", "-1.50", "115.50", "Sent", "2024/01/01 10:00:00",
         "2024/01/02 10:00:00"},
        {"", "New", "", "1", "New", "", "", "1", "30", "30.00", "30.00", "Draft", "", ""},
    };
    EXPECT_EQ(records, expected);
}

// One statement reads the positions of every quote asked for, each quote's in the order of its position numbers
// (numbers, not texts: 10 after 9), whatever order they were stored in; quotes not asked for are left out.
TEST(PositionsOfQuotes, OneReadGivesEachQuoteItsPositionsInTheirOrder)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(3000);
    db.Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
             "INSERT INTO QuotePositions (QID, Position, Description, Quantity, Price) "
             "SELECT i, '10', 'ten ' || i, '1', '5' FROM n UNION ALL SELECT i, '9', NULL, NULL, '-1' FROM n "
             "UNION ALL SELECT i, '2', 'two', '3', '0.50' FROM n WHERE i % 2 = 0");
    std::vector<wxString> keys;
    for (long key = 1; key <= 3000; key += 2)
        keys.push_back(wxString::Format("%ld", key));
    keys.push_back("2");
    keys.push_back("9999"); // a quote without positions
    PositionsOfQuotes::ByQuote positions;
    wxString error;
    ASSERT_TRUE(PositionsOfQuotes::Read(db.Store(), keys, positions, error)) << error;
    EXPECT_EQ(positions.size(), 1501u);
    ASSERT_EQ(positions.count("2"), 1u);
    const auto& two = positions.at("2");
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(std::vector<wxString>({two[0].position, two[1].position, two[2].position}),
              std::vector<wxString>({"2", "9", "10"}));
    EXPECT_EQ(two[0].description, "two");
    EXPECT_EQ(two[0].quantity, "3");
    EXPECT_EQ(two[0].price, "0.50");
    EXPECT_EQ(two[1].description, ""); // stored NULL
    EXPECT_EQ(two[1].quantity, "");
    EXPECT_EQ(two[2].description, "ten 2");
    ASSERT_EQ(positions.count("2999"), 1u);
    EXPECT_EQ(positions.at("2999").size(), 2u);
    EXPECT_EQ(positions.count("4"), 0u);

    ASSERT_TRUE(PositionsOfQuotes::Read(db.Store(), {}, positions, error)) << error;
    EXPECT_TRUE(positions.empty());
    // A key is a value like any other.
    ASSERT_TRUE(PositionsOfQuotes::Read(db.Store(), {"1' OR '1' = '1"}, positions, error)) << error;
    EXPECT_TRUE(positions.empty());
}

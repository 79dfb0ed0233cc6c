// A quote's quantity and total: the quantity rule, stored totals read back, the total that follows an edited line as
// the database then stores it, and the CSV records of a quote's positions.
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/FieldChecks.h"
#include "data/QuoteAmounts.h"
#include "data/QuotePositionReader.h"
#include "documents/QuoteCsvLines.h"
#include "support/EngineStoreTest.h"

#include <gtest/gtest.h>

namespace
{
const wxString QUANTITY_RULE = "Quantity must be a whole number from 1 to 999999, such as 1 or 12.";

long long LineCents(const char* quantity, const char* price)
{
    const std::optional<long long> cents = QuoteAmounts::LineCents(quantity, price);
    EXPECT_TRUE(cents.has_value()) << quantity << " x " << price;
    return cents.value_or(0);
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

TEST(QuoteAmounts, StoredTotalsReadBackAsCents)
{
    const std::pair<const char*, std::optional<long long>> cases[] = {{"0.00", 0},
                                                                      {"1234.50", 123450},
                                                                      {"-20.00", -2000},
                                                                      {" 5.00 ", 500},
                                                                      {"1000000000.00", 100000000000},
                                                                      {"NULL", std::nullopt},
                                                                      {"", std::nullopt},
                                                                      {"--5.00", std::nullopt},
                                                                      {"abc", std::nullopt}};
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(QuoteAmounts::StoredCents(text), cents) << text;
    for (const long long cents : {0LL, 5LL, -5LL, 123450LL, -2000LL})
        EXPECT_EQ(QuoteAmounts::StoredCents(QuoteAmounts::CentsText(cents)), cents);
}

TEST(QuoteAmounts, TheTotalFollowsTheOwnLineAndKeepsTheFurtherPositions)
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
        {"", "40", "NULL", "40", "NULL", "40.00"},    // no quantity: the 1 that saving stores
        {"2", "0.335", "1", "0.335", "0.34", "0.67"}, // rounded exactly, as the database rounds
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteAmounts::FollowedTotal(c.quantity, c.price, c.storedQuantity, c.storedPrice, c.storedTotal),
                  c.total)
            << c.quantity << " x " << c.price << " stored " << c.storedTotal;
}

// What the grid shows while a line changes is what the database stores when it is saved, on both engines.
class QuoteAmountAgreement : public EngineStoreTest
{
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
        {"3", "0.335", {{"3", "-0.335"}}}, // 1.005 and -1.005: no double holds them
        {"1", "10", {{"1", "-25"}}},       // a discount bigger than the quote
        {"3", "abc", {{"1", "45"}}},       // no price: no total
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
        const std::optional<long long> own = QuoteAmounts::LineCents(quote.quantity, quote.price);
        const std::string expected = own ? QuoteAmounts::CentsText(*own + further) : std::string("NULL");
        EXPECT_EQ(stored.at(COLUMN_TOTAL).utf8_string(), expected) << quote.quantity << " x " << quote.price;
        // Changing the own line back and forth in the grid lands on the stored total again.
        if (own)
        {
            const std::string changed = QuoteAmounts::FollowedTotal("5", "1.00", quote.quantity, quote.price, expected);
            EXPECT_EQ(QuoteAmounts::FollowedTotal(quote.quantity, quote.price, "5", "1.00", changed), expected);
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
    const std::vector<QuotePositionReader::Position> further = {
        {"2", "Fitting", "", "", "1", "45.50"},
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

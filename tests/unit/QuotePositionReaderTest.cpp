// The further positions of the selected quotes, read on both engines: in the order of their numbers, NULL as empty
// text, only the quotes asked for, and more quotes than one statement takes.
#include "data/QuotePositionReader.h"
#include "constants/GeneralConstants.h"
#include "support/EngineStoreTest.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
// Stores further positions of quotes and checks what QuotePositionReader::Read gives back for a
// list of quote keys, on each engine. AddPositions writes the rows in one statement, Read fills a
// map from quote key to its positions, and Descriptions reduces those to short texts whose order
// can be compared. The rows are stored out of order on purpose, so that a right result cannot come
// from the order of insertion.
class QuotePositionReaderTest : public EngineStoreTest
{
protected:
    /// Inserts positions given as (quote key, position, description) with the other columns as given literals.
    void AddPositions(const std::vector<std::vector<wxString>>& rows)
    {
        // Each value must be a finished, non-empty SQL literal, quotes included, because an empty
        // first value would lose its comma. Values follow the column order of the INSERT: quote,
        // position, description, material, size, quantity, price. At least one row is needed for a
        // valid statement.
        wxString values;
        for (const std::vector<wxString>& row : rows)
        {
            wxString line;
            for (const wxString& value : row)
                line += (line.empty() ? "" : ", ") + value;
            values += (values.empty() ? "(" : ", (") + line + ")";
        }
        db->Query("INSERT INTO " + TABLE_POSITIONS + " (" + COLUMN_POSITION_QUOTE + ", " + COLUMN_POSITION + ", " +
                  COLUMN_DESCRIPTION + ", " + COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_QUANTITY + ", " +
                  COLUMN_PRICE + ") VALUES " + values);
    }
};

// Joins number and description with a blank, so a position without a description reads "3 " with
// the blank at its end.
std::vector<wxString> Descriptions(const std::vector<QuotePositionReader::Position>& positions)
{
    std::vector<wxString> descriptions;
    for (const auto& position : positions)
        descriptions.push_back(position.position + " " + position.description);
    return descriptions;
}
} // namespace

TEST_P(QuotePositionReaderTest, PositionsOfTheAskedQuotesInTheOrderOfTheirNumbers)
{
    // Stored out of order; "10" comes after "9" as a number, not as text.
    AddPositions({{"7", "'10'", "'Delivery'", "''", "''", "'1'", "'45'"},
                  {"7", "'2'", "'Living room'", "'Metal'", "'L'", "'4'", "'70'"},
                  {"7", "'9'", "'Loyalty discount'", "NULL", "NULL", "'1'", "'-25'"},
                  {"7", "'3'", "NULL", "''", "''", "'1'", "'12.5'"},
                  {"99", "'2'", "'Not asked for'", "''", "''", "'1'", "'1'"}});
    QuotePositionReader::PositionsByQuote positions;
    wxString error;
    ASSERT_TRUE(QuotePositionReader::Read(db->Store(), {"7", "8"}, positions, error)) << error;
    // Checked before positions["7"] below, since operator[] would add a missing key and change the
    // size.
    ASSERT_EQ(positions.size(), 1u) << "quote 8 has none, quote 99 was not asked for";
    const std::vector<QuotePositionReader::Position>& quote7 = positions["7"];
    EXPECT_EQ(Descriptions(quote7),
              std::vector<wxString>({"2 Living room", "3 ", "9 Loyalty discount", "10 Delivery"}));
    EXPECT_EQ(std::vector<wxString>({quote7[0].material, quote7[0].size, quote7[0].quantity, quote7[0].price}),
              std::vector<wxString>({"Metal", "L", "4", "70"}));
    EXPECT_EQ(std::vector<wxString>({quote7[2].material, quote7[2].size, quote7[2].price}),
              std::vector<wxString>({"", "", "-25"}))
        << "NULL is read as empty text";

    // The map still holds quote 7 from the first read. Asking for no quotes must succeed and empty
    // it, not leave old positions behind.
    ASSERT_TRUE(QuotePositionReader::Read(db->Store(), {}, positions, error)) << error;
    EXPECT_TRUE(positions.empty());
}

// More quotes than one statement takes: every one is read, each with its own positions.
TEST_P(QuotePositionReaderTest, ManySelectedQuotesAreReadInFewStatements)
{
    // Enough keys for two full statements and a third with only five, so both a full and a partly
    // filled one are read.
    const long count = static_cast<long>(QuotePositionReader::KEYS_PER_STATEMENT) * 2 + 5;
    std::vector<std::vector<wxString>> rows;
    std::vector<wxString> keys;
    for (long key = 1; key <= count; ++key)
    {
        const wxString text = wxString::Format("%ld", key);
        keys.push_back(text);
        // Position 3 is stored before position 2 for every quote, so the order has to be restored
        // within each statement's result.
        rows.push_back({text, "'3'", "'Second of " + text + "'", "''", "''", "'1'", "'2'"});
        rows.push_back({text, "'2'", "'First of " + text + "'", "''", "''", "'1'", "'1'"});
    }
    AddPositions(rows);
    QuotePositionReader::PositionsByQuote positions;
    wxString error;
    ASSERT_TRUE(QuotePositionReader::Read(db->Store(), keys, positions, error)) << error;
    ASSERT_EQ(positions.size(), static_cast<size_t>(count));
    // The first and last key and the pairs 1000/1001 and 2000/2001, which lie on either side of a
    // change of statement when KEYS_PER_STATEMENT is 1000. With another value, these keys have to
    // move along.
    for (const long key : {1L, 1000L, 1001L, 2000L, 2001L, count})
    {
        const wxString text = wxString::Format("%ld", key);
        EXPECT_EQ(Descriptions(positions[text]), std::vector<wxString>({"2 First of " + text, "3 Second of " + text}));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, QuotePositionReaderTest, testing::ValuesIn(AllEngines()), EngineCaseName);

/*
 * Sets up the schema in a store and gives tests short ways to insert and read rows with plain SQL.
 * Most helpers go through Query, which reports a failed statement as a test failure but lets the
 * test go on, so callers must cope with an empty result. Helpers that insert quotes or positions
 * also recompute the totals, since the INSERT itself leaves them out.
 */
#include "support/TestDatabase.h"

#include "constants/GeneralConstants.h"
#include "data/DatabaseSchema.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"

#include <gtest/gtest.h>

TestDatabase::TestDatabase(const wxString& path) : TestDatabase(std::make_unique<DataStore>(path)) {}

TestDatabase::TestDatabase(std::unique_ptr<DataStore> dataStore) : store(std::move(dataStore))
{
    // Uses the member, because the parameter has been moved from by now.
    const wxString errors = DatabaseSchema::RunSetup(*store);
    EXPECT_TRUE(errors.empty()) << errors;
}

QueryResult TestDatabase::Query(const wxString& statement)
{
    QueryResult rows;
    wxString error;
    EXPECT_TRUE(store->Execute(statement, rows, error)) << error;
    return rows;
}

long TestDatabase::AddQuote(const wxString& name, const wxString& customer, const wxString& material,
                            const wxString& size, const wxString& price, const wxString& stamp)
{
    const auto rows = Query("INSERT INTO Quotes (Name, Customer, Material, Size, Price, DateTimeGenerated, "
                            "DateTimeUpdated) VALUES (" +
                            SqlLiteral(name) + ", " + SqlLiteral(customer) + ", " + SqlLiteral(material) + ", " +
                            SqlLiteral(size) + ", " + SqlLiteral(price) + ", " + SqlLiteral(stamp) + ", " +
                            SqlLiteral(stamp) + ")" + store->Engine().ReturnNewKey(COLUMN_QID));
    // The text that the engine appends to the INSERT makes it return the new key as a row. The key
    // stays 0 if the statement failed and there is no row.
    long key = 0;
    if (!rows.empty())
        rows.front().at(SQL_LAST_INSERT_ROWID).ToLong(&key);
    // The total, as every write of a quote sets it.
    Query(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), COLUMN_QID + " = " + SqlLiteral(FormatInt(key))));
    return key;
}

void TestDatabase::AddPosition(long quote, const wxString& position, const wxString& description,
                               const wxString& material, const wxString& size, const wxString& quantity,
                               const wxString& price)
{
    const wxString key = wxString::Format("%ld", quote);
    // Both statements go in one call, the recompute last, so that the quote's total includes the
    // new position.
    Query("INSERT INTO QuotePositions (QID, Position, Description, Material, Size, Quantity, Price, "
          "DateTimeGenerated, DateTimeUpdated) VALUES (" +
          key + ", " + SqlLiteral(position) + ", " + SqlLiteral(description) + ", " + SqlLiteral(material) + ", " +
          SqlLiteral(size) + ", " + SqlLiteral(quantity) + ", " + SqlLiteral(price) +
          ", '2024/01/01 10:00:00', '2024/01/01 10:00:00'); " +
          DatabaseSchema::RecomputeQuoteTotals(store->Engine(), "QID = " + key));
}

QueryResult TestDatabase::AllRows(const wxString& table, const wxString& key)
{
    return Query("SELECT * FROM " + table + " ORDER BY " + key);
}

long TestDatabase::CountQuotes()
{
    const auto rows = Query("SELECT COUNT(*) AS n FROM Quotes");
    // A failed query leaves -1, which cannot be mistaken for an empty table's 0.
    long count = -1;
    if (!rows.empty())
        rows.front().at("n").ToLong(&count);
    return count;
}

void TestDatabase::AddManyQuotes(long count)
{
    // The recursion counts from 1 to count, so 3 gives Quote 1 to Quote 3, and anything below 1
    // still gives one row. The doubled percent sign is Format's escape for the modulo: quote 98
    // belongs to Customer 1, and there are at most 97 different customers.
    Query(wxString::Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %ld) "
                           "INSERT INTO Quotes (Name, Customer, Material, Size, Price, DateTimeGenerated, "
                           "DateTimeUpdated) SELECT 'Quote ' || i, 'Customer ' || (i %% 97), 'Wood', 'S', '10', "
                           "'2024/01/01 10:00:00', '2024/01/01 10:00:00' FROM n",
                           count));
    // The new rows have no total yet, so this condition picks them without listing their keys.
    Query(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), COLUMN_TOTAL + " IS NULL"));
}

QueryResult TestDatabase::QuotesExactly(const wxString& path)
{
    QueryResult rows;
    wxString error;
    // SQLite's quote() writes each value as an SQL literal, so NULL, an empty text, the number 10
    // and the text '10' all stay distinct. The file is opened through a store of its own, without
    // running the schema setup on it.
    EXPECT_TRUE(DataStore(path).Execute("SELECT QID, quote(Name) AS n, quote(Customer) AS c, quote(Material) AS m, "
                                        "quote(Size) AS s, quote(Price) AS p, quote(Status) AS st, "
                                        "quote(DateTimeGenerated) AS g, quote(DateTimeUpdated) AS u "
                                        "FROM Quotes ORDER BY QID",
                                        rows, error))
        << error;
    return rows;
}

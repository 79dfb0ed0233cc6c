// The Prices and Customers tables on every engine: setup, adding them to a database made before them, and reading
// the price list and the customers back.
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
// Builds the tables of a shop database on each engine and checks them with plain SQL and with the
// store's own readers. The fixture holds a directory, a target made on it and one store, and the
// fixture's statements go through that store. It creates no tables itself, so a test first calls
// RunSetup or CreateOldDatabase, unless it is about a database without them. Results are compared
// as text, with SQL NULL read back as "NULL". The last test stores quotes with further positions
// and compares the recomputed totals with worked cases.
class ShopTables : public testing::TestWithParam<EngineKind>
{
protected:
    // A skip raised here keeps the test body from running. The members are initialised before this
    // call, so the target and the store are constructed even for an engine that is then skipped.
    void SetUp() override
    {
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
    }

    // A failing statement is recorded as a test failure but does not stop the test. Callers that
    // index the result rely on it holding a row.
    QueryResult Query(const wxString& statement)
    {
        QueryResult rows;
        wxString error;
        EXPECT_TRUE(store->Execute(statement, rows, error)) << error;
        return rows;
    }

    // Drops the error text and records no failure, so a test can expect a statement to fail, such
    // as a SELECT on a table that must not exist.
    bool Runs(const wxString& statement)
    {
        QueryResult rows;
        wxString error;
        return store->Execute(statement, rows, error);
    }

    // A database as the program made it before it had a price list: Database and Quotes only, version 0.1, each quote
    // one panel without quantity or total.
    void CreateOldDatabase()
    {
        Query(DatabaseSchema::CreateDatabaseTable(store->Engine()));
        // The inserts below name no QID, so the key type taken from the engine has to number the
        // rows by itself.
        Query("CREATE TABLE Quotes (QID " + store->Engine().KeyColumnType() +
              ", Name TEXT, Customer TEXT, Material TEXT, Size TEXT, Price TEXT, Status TEXT, DateTimeGenerated TEXT, "
              "DateTimeUpdated TEXT)");
        Query("INSERT INTO Database (Version) VALUES (0.1)");
        for (int i = 0; i < 300; ++i)
        {
            // The apostrophe and the non-ASCII letter make any change to quoting or encoding show
            // up when the rows are compared later.
            const wxString name = wxString::FromUTF8("Quote O'Neil \xC3\xA9 ") + FormatInt(i);
            const wxString material = i % 2 ? "Wood" : "Metal";
            // Every third quote, from i = 0 on, gets the price with spaces: 100 of the 300 rows
            // hold " 31 " and 200 hold "30".
            const wxString price = i % 3 ? "30" : " 31 ";
            Query("INSERT INTO Quotes (Name, Customer, Material, Size, Price, DateTimeGenerated, DateTimeUpdated) "
                  "VALUES (" +
                  SqlLiteral(name) + ", " + SqlLiteral(wxString::FromUTF8("Zo\xC3\xAB")) + ", " + SqlLiteral(material) +
                  ", 'M', " + SqlLiteral(price) + ", '2023/05/01 10:00:00', '2023/05/02 11:00:00')");
        }
        // A quote with nothing but its key set, so that completing the schema also meets a NULL
        // price.
        Query("INSERT INTO Quotes (Name) VALUES (NULL)");
    }

    // Puts each row into one string, such as "2 Wood M 30", so that whole lists can be compared.
    // Ordering by PID keeps the result independent of the order in which an engine returns rows.
    std::vector<wxString> Prices()
    {
        std::vector<wxString> prices;
        for (const auto& row : Query("SELECT * FROM Prices ORDER BY PID"))
            prices.push_back(row.at(COLUMN_PID) + " " + row.at(COLUMN_MATERIAL) + " " + row.at(COLUMN_SIZE) + " " +
                             row.at(COLUMN_PRICE));
        return prices;
    }

    // The order of these three members matters: the target needs the directory's path and the
    // store comes from the target. They are destroyed in reverse, so the store goes before the
    // directory.
    TempDir dir;
    TestTarget target{GetParam(), dir.Path()};
    std::unique_ptr<DataStore> store = target.NewStore();
};

// Keys run through the sizes of one material before the next, so PID 2 is Wood in size M and PID 4
// is Metal in size S.
const std::vector<wxString> STARTING_LIST = {"1 Wood S 10",  "2 Wood M 30",  "3 Wood L 50",
                                             "4 Metal S 20", "5 Metal M 40", "6 Metal L 70"};
} // namespace

TEST_P(ShopTables, SetupCreatesEveryTableWithTheStartingPricesAndVersion)
{
    // Fatal on failure, because the reads that follow need the tables.
    ASSERT_EQ(DatabaseSchema::RunSetup(*store), "");
    EXPECT_EQ(Prices(), STARTING_LIST);
    const auto price = Query("SELECT * FROM Prices WHERE PID = 1");
    EXPECT_EQ(price.at(0).at(COLUMN_STATUS), "NULL");
    // Equal stamps mean that a new price counts as last updated at the moment it was generated.
    EXPECT_EQ(price.at(0).at(COLUMN_DATETIME_GENERATED), price.at(0).at(COLUMN_DATETIME_UPDATED));
    EXPECT_TRUE(Query("SELECT * FROM Customers").empty());
    // Names the columns one by one, so a missing or differently named one fails the statement.
    Query("INSERT INTO Customers (Name, Address, Email, Phone) VALUES ('a', 'b', 'c', 'd')");
    EXPECT_EQ(Query("SELECT * FROM Database").at(0).at(COLUMN_VERSION), "0.4");

    // Setup again fails on the existing tables and writes no second price list.
    EXPECT_NE(DatabaseSchema::RunSetup(*store), "");
    EXPECT_EQ(Prices(), STARTING_LIST);
}

TEST_P(ShopTables, DropRemovesEveryTable)
{
    ASSERT_EQ(DatabaseSchema::RunSetup(*store), "");
    Query(DatabaseSchema::DropTables());
    // Absence is shown by a failing SELECT, which works alike on every engine and needs no
    // catalogue query.
    for (const wxString& table :
         {TABLE_DATABASE, TABLE_QUOTES, TABLE_PRICES, TABLE_CUSTOMERS, TABLE_POSITIONS, TABLE_SETTINGS})
        EXPECT_FALSE(Runs("SELECT * FROM " + table)) << table;
}

TEST_P(ShopTables, OldDatabaseGetsTheMissingTablesAndKeepsItsQuotesExactly)
{
    CreateOldDatabase();
    // Ordered by key, as is the second read, so index i means the same quote in both results.
    const QueryResult quotesBefore = Query("SELECT * FROM Quotes ORDER BY QID");

    store->CompleteSchema();

    const QueryResult quotesAfter = Query("SELECT * FROM Quotes ORDER BY QID");
    // Fatal, because the loop uses the old row count to index the new rows.
    ASSERT_EQ(quotesAfter.size(), quotesBefore.size());
    for (size_t i = 0; i < quotesBefore.size(); ++i)
    {
        QueryRow kept = quotesAfter[i];
        EXPECT_EQ(kept.at(COLUMN_QUANTITY), "1") << i;
        // The quote without a price reads back as "NULL" here, which is not "30" either, so it too
        // must have no total.
        const wxString price = quotesBefore[i].at(COLUMN_PRICE);
        // A price with spaces around it is no number to the sums, as the overview has always counted it.
        EXPECT_EQ(kept.at(COLUMN_TOTAL), price == "30" ? "30.00" : "NULL") << i;
        // With the two added columns taken out of the copy, the rest of the row must equal the old
        // row in full, both stamps included.
        kept.erase(COLUMN_QUANTITY);
        kept.erase(COLUMN_TOTAL);
        EXPECT_EQ(kept, quotesBefore[i]) << i;
    }
    EXPECT_EQ(Prices(), STARTING_LIST);
    EXPECT_TRUE(Query("SELECT * FROM Customers").empty());
    EXPECT_TRUE(Query("SELECT * FROM QuotePositions").empty());
    EXPECT_TRUE(Query("SELECT * FROM Settings").empty());
    const auto version = Query("SELECT * FROM Database");
    // A single row shows that the version was replaced in place and not added as a second record
    // beside 0.1.
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].at(COLUMN_VERSION), "0.4");
    // A quote inserted without a quantity, as by another program, offers one panel.
    Query("INSERT INTO Quotes (Name, Price) VALUES ('later', '12.5')");
    EXPECT_EQ(Query("SELECT Quantity FROM Quotes WHERE Name = 'later'").at(0).at(COLUMN_QUANTITY), "1");

    // Opening it again finds every table and changes nothing.
    Query("UPDATE Prices SET Price = '35' WHERE PID = 2");
    // False means that nothing had to be added. The changed price must survive this call, since
    // writing the starting list again would bring back 30 or add to the six rows.
    EXPECT_FALSE(DatabaseSchema::AddMissingTables(*store));
    EXPECT_EQ(Prices().at(1), "2 Wood M 35");
    EXPECT_EQ(Prices().size(), 6u);
}

TEST_P(ShopTables, OnlyTheMissingTableIsAdded)
{
    CreateOldDatabase();
    // This table holds one row that is not in the starting list, so a refill or replacement of an
    // existing price table would be seen at once.
    Query("CREATE TABLE Prices (PID INTEGER, Material TEXT, Size TEXT, Price TEXT, Status TEXT, "
          "DateTimeGenerated TEXT, DateTimeUpdated TEXT)");
    Query("INSERT INTO Prices (PID, Material, Size, Price) VALUES (9, 'PVC', 'S', '7')");

    // True because other tables, Customers among them, are still missing even though Prices
    // exists.
    EXPECT_TRUE(DatabaseSchema::AddMissingTables(*store));

    EXPECT_EQ(Prices(), (std::vector<wxString>{"9 PVC S 7"}));
    EXPECT_TRUE(Runs("SELECT * FROM Customers"));
}

TEST_P(ShopTables, DatabaseWithoutQuotesIsLeftAlone)
{
    // The database is empty here. Without a Quotes table it is not taken for an older database to
    // complete, so the call reports false and creates neither table.
    EXPECT_FALSE(DatabaseSchema::AddMissingTables(*store));
    EXPECT_FALSE(Runs("SELECT * FROM Prices"));
    EXPECT_FALSE(Runs("SELECT * FROM Customers"));
}

TEST_P(ShopTables, PriceListFollowsThePricesTable)
{
    ASSERT_EQ(DatabaseSchema::RunSetup(*store), "");
    wxString error;
    ASSERT_TRUE(store->RefreshPriceList(error)) << error;
    // Turns the wxArrayString into a vector, which can be compared with a literal list.
    const auto names = [](const wxArrayString& list) { return std::vector<wxString>(list.begin(), list.end()); };
    // The six price rows give each material and each size once, in the order in which they first
    // occur in the table and not alphabetically.
    EXPECT_EQ(names(store->GetMaterials().names), (std::vector<wxString>{"Wood", "Metal"}));
    EXPECT_EQ(names(store->GetSizes().names), (std::vector<wxString>{"S", "M", "L"}));
    // The id counts the materials from 1: Metal, at index 1, has id "2", although its first price
    // row is PID 4.
    EXPECT_EQ(store->GetMaterials().entries.at(1).id, "2");
    EXPECT_EQ(store->PriceFor("Metal", "L"), "70");

    // PVC is a new material and XL a new size. Both must come after the existing names once the
    // list is refreshed.
    Query("INSERT INTO Prices (Material, Size, Price) VALUES ('PVC', 'S', '12.50'), ('PVC', 'XL', '19')");
    Query("UPDATE Prices SET Price = '35' WHERE Material = 'Wood' AND Size = 'M'");
    ASSERT_TRUE(store->RefreshPriceList(error)) << error;
    EXPECT_EQ(store->GetMaterials().names.back(), "PVC");
    EXPECT_EQ(store->GetSizes().names.back(), "XL");
    EXPECT_EQ(store->PriceFor("PVC", "S"), "12.50");
    EXPECT_EQ(store->PriceFor("Wood", "M"), "35");
    // PVC is sold in S and XL only. A pair without a price row gives empty text, even though the
    // material and the size are both known.
    EXPECT_EQ(store->PriceFor("PVC", "M"), "");

    Query("DROP TABLE Prices");
    // A failed refresh empties the list and does not keep the last good one: Wood in S cost 10
    // before and has no price now.
    EXPECT_FALSE(store->RefreshPriceList(error));
    EXPECT_TRUE(store->GetMaterials().names.empty());
    EXPECT_EQ(store->PriceFor("Wood", "S"), "");
}

TEST_P(ShopTables, CustomersAreReadByNameExactly)
{
    ASSERT_EQ(DatabaseSchema::RunSetup(*store), "");
    // Two of the names differ in letter case only, and Bob has NULL in every other column, which
    // must not keep him off the list.
    Query("INSERT INTO Customers (Name, Address, Email, Phone) VALUES ('Ann O''Hara', '1 High St', 'ann@example.org', "
          "'555'), ('Bob', NULL, NULL, NULL), ('ann o''hara', 'elsewhere', '', '')");
    wxString error;
    ASSERT_TRUE(store->RefreshCustomerNames(error)) << error;
    // Both spellings stay separate entries. The lower-case one comes after Bob, where an order
    // that ignores case would put the two side by side.
    EXPECT_EQ(store->CustomerNames(), (std::vector<wxString>{"Ann O'Hara", "Bob", "ann o'hara"}));

    QueryRow customer;
    // With two spellings stored, the address shows which row was found: "1 High St" belongs to the
    // capitalised name.
    ASSERT_TRUE(store->FindCustomer("Ann O'Hara", customer));
    EXPECT_EQ(customer.at(COLUMN_ADDRESS), "1 High St");
    EXPECT_EQ(customer.at(COLUMN_EMAIL), "ann@example.org");
    EXPECT_EQ(customer.at(COLUMN_PHONE), "555");
    // The beginning of a stored name is no match.
    EXPECT_FALSE(store->FindCustomer("Ann", customer));
    // Pasted into the condition without quoting, this text would make it true for every row. As a
    // plain value it is nobody's name.
    EXPECT_FALSE(store->FindCustomer("' OR ''='", customer));
}


namespace
{
struct TotalCase
{
    // Also stored as the quote's Name and used to find it again, so each title must be unique.
    const char* title;
    const char* quantity;
    const char* price;
    /// Further positions as (quantity, unit price).
    std::vector<std::pair<const char*, const char*>> positions;
    // The stored text, with two decimals, or "NULL" where no total can be formed.
    const char* total;
};

// The third case adds 2 x 30 = 60.00, 3 x 12.50 = 37.50, -20.00 and 150.00 to 227.50. In the
// half-cent case 3 x 0.335 = 1.005 becomes 1.01 and its negative -1.01, so only the last line's
// 0.01 remains.
const TotalCase TOTAL_CASES[] = {
    {"one panel", "1", "30", {}, "30.00"},
    {"a quantity", "4", "12.50", {}, "50.00"},
    {"free lines and a discount", "2", "30", {{"3", "12.50"}, {"1", "-20"}, {"1", "150"}}, "227.50"},
    {"a discount larger than the rest", "1", "10", {{"1", "-25.50"}}, "-15.50"},
    {"each line rounded to the cent", "3", "0.333", {{"3", "0.333"}}, "2.00"},
    {"half a cent rounds away from zero", "3", "0.335", {{"3", "-0.335"}, {"1", "0.01"}}, "0.01"},
    {"cents that a double cannot hold exactly", "3", "19.99", {{"7", "0.10"}, {"1", "0.20"}}, "60.87"},
    {"a position priced as no number is left out", "1", "30", {{"1", "n/a"}, {"2", "5"}}, "40.00"},
    {"the quote's own price no number", "1", "", {{"1", "5"}}, "NULL"},
    {"a large quote", "1000", "999.99", {{"1000", "999.99"}}, "1999980.00"},
};
} // namespace

// The total every write of a quote or of its positions stores: each line Quantity x Price rounded to the cent.
TEST_P(ShopTables, TotalAddsEveryLineRoundedToTheCent)
{
    ASSERT_EQ(DatabaseSchema::RunSetup(*store), "");
    for (const TotalCase& test : TOTAL_CASES)
    {
        Query("INSERT INTO Quotes (Name, Quantity, Price) VALUES (" + SqlLiteral(test.title) + ", " +
              SqlLiteral(test.quantity) + ", " + SqlLiteral(test.price) + ")");
        // The engine assigns the key, so it is looked up by title before the positions can refer
        // to it.
        const wxString id = Query("SELECT QID FROM Quotes WHERE Name = " + SqlLiteral(test.title)).at(0).at(COLUMN_QID);
        int position = FIRST_FURTHER_POSITION;
        for (const auto& [quantity, price] : test.positions)
            Query("INSERT INTO QuotePositions (QID, Position, Description, Quantity, Price) VALUES (" + id + ", " +
                  SqlLiteral(FormatInt(position++)) + ", 'line', " + SqlLiteral(quantity) + ", " + SqlLiteral(price) +
                  ")");
    }
    // The condition holds for every row, so one call computes all totals. It has to come after the
    // inserts, which set no total themselves.
    Query(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), "1 = 1"));
    // A second loop, so that all quotes and positions are stored together when the totals are
    // formed. A position counted towards the wrong quote would show here.
    for (const TotalCase& test : TOTAL_CASES)
        EXPECT_EQ(Query("SELECT Total FROM Quotes WHERE Name = " + SqlLiteral(test.title)).at(0).at(COLUMN_TOTAL),
                  test.total)
            << test.title;
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopTables, testing::ValuesIn(AllEngines()), EngineCaseName);

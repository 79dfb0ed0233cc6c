// Copying a database file to a server: keys, stamps, NULLs and special characters kept, keys continue, a filled
// server refused before the file is read, values the server cannot store listed or repaired on request.
#include "data/ServerCopy.h"
#include "constants/GeneralConstants.h"
#include "data/DatabaseSchema.h"
#include "data/ServerSetting.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace
{
// U+FFFD, the Unicode replacement character, as its three UTF-8 bytes.
const wxString REPLACEMENT = wxString::FromUTF8("\xEF\xBF\xBD");

// Copies a file named shop.db to a PostgreSQL test server. Each test first fills the file, then
// calls Copy and looks at the result through a connection of its own.
class ServerCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestTarget::Available(EngineKind::POSTGRES))
            GTEST_SKIP() << "no test server in this run";
        server = std::make_unique<TestTarget>(EngineKind::POSTGRES, dir.Path());
        // A connection separate from the one the copy opens, so the tests see only what the copy
        // has committed.
        target = server->NewStore();
    }

    // Leaves the copy's report in message, on success as well as on failure.
    bool Copy(bool replaceInvalid = false)
    {
        return ServerCopy::Run(dir.File("shop.db"), ServerSetting(server->Connection()), replaceInvalid, message);
    }

    QueryResult OnServer(const wxString& statement)
    {
        QueryResult rows;
        wxString error;
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function without a return
        // value. After a failure the rows may be empty, so callers read them with at(), which
        // throws instead of reading past the end.
        EXPECT_TRUE(target->Execute(statement, rows, error)) << error;
        return rows;
    }

    // Comes first because the server is made with its path; in reverse order the connection closes
    // before the server and the directory go.
    TempDir dir;
    std::unique_ptr<TestTarget> server;
    std::unique_ptr<DataStore> target;
    wxString message;
};
} // namespace

TEST_F(ServerCopyTest, CopiesEveryQuoteWithItsKeyAndRefusesAServerThatHoldsQuotes)
{
    TestDatabase file(dir.File("shop.db"));
    // Takes key 1 and is deleted below, so the keys start at 2 and a copy that numbered the rows
    // anew would be noticed.
    file.AddQuote("gone", "C", "Wood", "S", "10");
    // Characters that are special in SQL or in PostgreSQL's COPY text format, where a backslash
    // starts an escape and \N on its own stands for NULL. The value must arrive as text,
    // unchanged.
    file.AddQuote(wxString::FromUTF8("O'Brien \\ Zoë\ttab\nline\r\\N"), "C", "Metal", "L", "70", "2023/05/06 07:08:09");
    file.AddQuote("third", "D", "Wood", "M", "30");
    file.Query("DELETE FROM Quotes WHERE QID = 1; UPDATE Quotes SET Status = 'kept' WHERE QID = 3");

    ASSERT_TRUE(Copy()) << message;
    EXPECT_EQ(message, "copied 2 quotes, 6 prices and 0 customers to the server.");
    // Compares whole rows, so keys, stamps and NULLs are checked together with the texts.
    EXPECT_EQ(OnServer("SELECT * FROM Quotes ORDER BY QID"), file.Query("SELECT * FROM Quotes ORDER BY QID"));
    const auto inserted =
        OnServer("INSERT INTO Quotes (Name) VALUES ('next')" + target->Engine().ReturnNewKey(COLUMN_QID));
    // Rows copied with their keys do not move the server's key counter by themselves; without
    // setting it to the highest key, 3, the next insert would not get 4.
    EXPECT_EQ(inserted.at(0).at(SQL_LAST_INSERT_ROWID), "4");
    // PostgreSQL stores unquoted names in lower case, hence the spelling of the index name.
    EXPECT_EQ(
        OnServer("SELECT 1 FROM pg_indexes WHERE indexname = 'quotesfields' AND schemaname = current_schema()").size(),
        1u);

    // The two copied quotes and the one inserted above make three.
    EXPECT_FALSE(Copy());
    EXPECT_EQ(message, "the server database already holds 3 quotes; nothing was copied.");
    // The refusal comes before the file is read: a file that is no database gets the same answer.
    dir.Write("shop.db", "not a database");
    EXPECT_FALSE(Copy());
    EXPECT_EQ(message, "the server database already holds 3 quotes; nothing was copied.");
}

TEST_F(ServerCopyTest, ManyRowsArriveWholeInKeyOrder)
{
    // Enough bytes for several chunks of the stream.
    TestDatabase file(dir.File("shop.db"));
    // Each name holds 80 random hex digits, so 5000 rows come to more than 400,000 bytes and a row
    // that is cut, lost or mixed up cannot match by chance. The backslash must survive in each of
    // them.
    file.Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
               "INSERT INTO Quotes (Name, Customer, Material, Size, Price, DateTimeGenerated, DateTimeUpdated) "
               "SELECT 'quote ' || i || ' \\ ' || hex(randomblob(40)), 'C' || (i % 7), 'Wood', 'M', '30', "
               "'2024/01/01 10:00:00', NULL FROM n");
    ASSERT_TRUE(Copy()) << message;
    EXPECT_EQ(message, "copied 5000 quotes, 6 prices and 0 customers to the server.");
    EXPECT_EQ(OnServer("SELECT * FROM Quotes ORDER BY QID"), file.Query("SELECT * FROM Quotes ORDER BY QID"));
}

TEST_F(ServerCopyTest, ValuesTheServerCannotStoreAreListedAndNothingIsCopied)
{
    TestDatabase file(dir.File("shop.db"));
    // The byte FF never occurs in UTF-8. SQLite stores the bytes of the cast as they are, which is
    // how such a value can be in a file at all.
    file.Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
               "INSERT INTO Quotes (Name, Customer) SELECT CAST(X'41FF42' AS TEXT), 'fine' FROM n");
    // A NUL byte is valid UTF-8, but PostgreSQL cannot hold it in a text. The name of this row is
    // made good, so there are still 25 bad values, one for each row.
    file.Query("UPDATE Quotes SET Name = 'fine', Customer = CAST(X'410042' AS TEXT) WHERE QID = 3");
    // A good row must not arrive alone: the copy is made as a whole or not at all.
    file.Query("INSERT INTO Quotes (Name, Customer) VALUES ('good', 'good')");

    EXPECT_FALSE(Copy());
    wxString expected = "25 values cannot be stored on the server as they are; nothing was copied:"
                        "\nQuotes ID 1, Name: not valid UTF-8\nQuotes ID 2, Name: not valid UTF-8"
                        "\nQuotes ID 3, Customer: holds a NUL byte";
    // IDs 4 to 20 add 17 lines to the three above. The list stops at 20 values, which leaves 5 of
    // the 25 for the closing line.
    for (int id = 4; id <= 20; ++id)
        expected += wxString::Format("\nQuotes ID %d, Name: not valid UTF-8", id);
    expected +=
        "\n... and 5 more\nRun again with --replace-invalid to copy them with U+FFFD in place of each bad byte.";
    EXPECT_EQ(message, expected);
    // The schema made for the copy is undone with it.
    EXPECT_EQ(OnServer("SELECT to_regclass('Quotes') IS NULL AS missing").at(0).at("missing"), "t");
}

TEST_F(ServerCopyTest, ReplaceInvalidCopiesWithReplacementsAndListsThem)
{
    TestDatabase file(dir.File("shop.db"));
    file.Query("INSERT INTO Quotes (Name, Customer) VALUES (CAST(X'41FF42' AS TEXT), CAST(X'410042' AS TEXT)), "
               "('good', 'good')");
    ASSERT_TRUE(Copy(true)) << message;
    // One row with two bad values counts as two changes, and each is listed with its column.
    EXPECT_EQ(message,
              "copied 2 quotes, 6 prices and 0 customers to the server. 2 values were changed, U+FFFD in "
              "place of each bad byte:\nQuotes ID 1, Name: not valid UTF-8\nQuotes ID 1, Customer: holds a NUL "
              "byte");
    const auto rows = OnServer("SELECT Name, Customer FROM Quotes ORDER BY QID");
    ASSERT_EQ(rows.size(), 2u);
    // Only the bad byte is replaced; the letters on both sides stay, and the NUL byte is treated
    // in the same way.
    EXPECT_EQ(rows[0].at("Name"), "A" + REPLACEMENT + "B");
    EXPECT_EQ(rows[0].at("Customer"), "A" + REPLACEMENT + "B");
    EXPECT_EQ(rows[1].at("Name"), "good");
}

TEST_F(ServerCopyTest, PricesAndCustomersArriveWithTheirKeysAndAnyFilledTableRefusesTheCopy)
{
    TestDatabase file(dir.File("shop.db"));
    file.AddQuote("q", "Ann O'Hara", "PVC", "S", "12.50");
    // A new file holds six prices. Removing key 2 and adding one with key 7 leaves six, but with a
    // gap that the copy has to keep; the next price on the server then gets key 8.
    file.Query(
        "DELETE FROM Prices WHERE PID = 2; INSERT INTO Prices (Material, Size, Price) VALUES ('PVC', 'S', "
        "'12.50'); INSERT INTO Customers (Name, Address, Email, Phone) VALUES ('Ann O''Hara', '1 High St\nTown', "
        "'ann@example.org', NULL), ('Bob', '', '', '555')");

    ASSERT_TRUE(Copy()) << message;
    EXPECT_EQ(message, "copied 1 quotes, 6 prices and 2 customers to the server.");
    // Each table is compared in the order of its own key.
    for (const char* order : {"Quotes ORDER BY QID", "Prices ORDER BY PID", "Customers ORDER BY CID"})
        EXPECT_EQ(OnServer(wxString("SELECT * FROM ") + order), file.Query(wxString("SELECT * FROM ") + order))
            << order;
    // New rows continue after the copied keys.
    EXPECT_EQ(OnServer("INSERT INTO Prices (Material) VALUES ('x')" + target->Engine().ReturnNewKey(COLUMN_PID))
                  .at(0)
                  .at(SQL_LAST_INSERT_ROWID),
              "8");
    // Two customers were copied with keys 1 and 2, so the next one gets 3.
    EXPECT_EQ(OnServer("INSERT INTO Customers (Name) VALUES ('x')" + target->Engine().ReturnNewKey(COLUMN_CID))
                  .at(0)
                  .at(SQL_LAST_INSERT_ROWID),
              "3");

    // A server whose only rows are prices or customers is refused as well.
    const struct
    {
        const char* emptied;
        const char* refusal;
    } cases[] = {
        {"DELETE FROM Quotes; DELETE FROM Prices",
         "the server database already holds 3 customers; nothing was copied."},
        {"DELETE FROM Customers; INSERT INTO Prices (Material) VALUES ('y'), ('z')",
         "the server database already holds 2 prices; nothing was copied."},
    };
    for (const auto& c : cases)
    {
        OnServer(c.emptied);
        EXPECT_FALSE(Copy());
        // The message names the table that holds the rows, not the quotes in each case.
        EXPECT_EQ(message, c.refusal);
    }
}

TEST_F(ServerCopyTest, AFileWithoutTheNewTablesArrivesWithTheStartingPrices)
{
    {
        // The block closes this connection before the copy opens the file.
        DataStore old(dir.File("shop.db"));
        QueryResult rows;
        wxString error;
        // Only the version and quotes tables are created, as in a file from before prices and
        // customers were kept.
        for (const auto& statement :
             {DatabaseSchema::CreateDatabaseTable(old.Engine()), DatabaseSchema::CreateQuotesTable(old.Engine()),
              wxString("INSERT INTO Database (Version) VALUES (0.1); INSERT INTO Quotes (Name) VALUES ('old')")})
            ASSERT_TRUE(old.Execute(statement, rows, error)) << error;
    }
    ASSERT_TRUE(Copy()) << message;
    EXPECT_EQ(message, "copied 1 quotes, 6 prices and 0 customers to the server.");
    // The file has no prices table, so the six prices come from the set-up of the server; the last
    // of them is checked in full.
    EXPECT_EQ(OnServer("SELECT Material, Size, Price FROM Prices WHERE PID = 6").at(0),
              (QueryRow{{"Material", "Metal"}, {"Size", "L"}, {"Price", "70"}}));
    // The server carries the version of the schema that was made there, not the 0.1 of the file.
    EXPECT_EQ(OnServer("SELECT Version FROM Database").at(0).at("Version"), "0.4");
}

// The shop's settings come with the quotes, in place of those a PC may have stored on the server already; a server
// that holds only settings is no reason to refuse, and a file without any leaves the server's as they are.
TEST_F(ServerCopyTest, TheShopDetailsArriveInPlaceOfTheServersOwn)
{
    // 307,200 characters in a single value, so one row alone is far larger than the rows of the
    // other tests.
    const std::string logo(300 * 1024, 'A');
    const struct
    {
        const char* name;
        std::string fileSettings; // statements on the file
        wxString message;
        // The settings expected on the server, each as key, name and value with spaces between.
        std::vector<std::string> onServer;
    } cases[] = {
        {"file with settings",
         "INSERT INTO Settings (Setting, SettingValue) VALUES ('Name', 'Fen\xC3\xAAtres: O''Brien'), ('Footer', "
         "'IBAN: DE12\nBIC X'), ('Logo', '" +
             logo + "')",
         "copied 0 quotes, 6 prices and 0 customers to the server. The shop details came with them.",
         {"1 Name Fen\xC3\xAAtres: O'Brien", "2 Footer IBAN: DE12\nBIC X", "3 Logo " + logo}},
        {"file without settings", "", "copied 0 quotes, 6 prices and 0 customers to the server.",
         {"7 Name From another PC"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The file of the case before would bring its settings along; a new one starts without
        // any.
        wxRemoveFile(dir.File("shop.db"));
        {
            // The block closes the file before it is copied.
            TestDatabase file(dir.File("shop.db"));
            if (!c.fileSettings.empty())
                file.Query(wxString::FromUTF8(c.fileSettings));
        }
        // An empty server on which a PC has stored the shop details it moved in from its config.ini.
        OnServer("DROP TABLE IF EXISTS Database, Quotes, Prices, Customers, QuotePositions, Settings");
        // The tables exist but hold no quotes, prices or customers, since any of these would make
        // the server refuse the copy.
        for (const wxString& statement : DatabaseSchema::SetupStatements(target->Engine(), false))
            OnServer(statement);
        // Key 7 marks the server's own row: it must be gone when the file brings settings with
        // keys 1 to 3, and still be there when the file brings none.
        OnServer("INSERT INTO Settings (SetID, Setting, SettingValue) VALUES (7, 'Name', 'From another PC')");
        ASSERT_TRUE(Copy()) << message;
        EXPECT_EQ(message, c.message);
        std::vector<wxString> onServer;
        // Reads all settings in key order, so a row left over from the server would show as an
        // extra line.
        for (const auto& row : OnServer("SELECT * FROM Settings ORDER BY SetID"))
            onServer.push_back(row.at("SetID") + " " + row.at("Setting") + " " + row.at("SettingValue"));
        std::vector<wxString> expected;
        for (const std::string& line : c.onServer)
            expected.push_back(wxString::FromUTF8(line));
        EXPECT_EQ(onServer, expected);
    }
}

// Does without the fixture because it needs no server, so it also runs where none is available.
TEST(ServerCopyConnection, AFailedConnectionIsNamedOnceWithLibpqsMessage)
{
    TempDir dir;
    TestDatabase file(dir.File("shop.db"));
    wxString message;
    // For libpq a host that starts with a slash is a directory with a Unix socket. The temporary
    // directory has none, so the connection fails at once and without a network.
    EXPECT_FALSE(
        ServerCopy::Run(dir.File("shop.db"), ServerSetting("host=" + dir.Path() + " dbname=none"), false, message));
    EXPECT_TRUE(message.StartsWith("cannot connect to the server: connection to server on socket")) << message;
    // The first and the last place of the word are the same, so the message does not repeat it.
    EXPECT_EQ(message.find("failed"), message.rfind("failed")) << message;
    // The copy must stop at the connection and not go on to report the steps that depend on it.
    EXPECT_FALSE(message.Contains("cannot create the tables")) << message;
}

// More than one chunk of rows, with keys that are not contiguous and a quote character in every customer: all
// arrive whole, and the server's keys go on after the highest copied one.
TEST_F(ServerCopyTest, SeveralChunksKeepTheirKeysAndKeysContinueAfterTheHighest)
{
    TestDatabase file(dir.File("shop.db"));
    // The keys are the even numbers up to 5002, and each customer holds 300 random hex digits,
    // which makes more than 750,000 bytes in all.
    file.Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2501) "
               "INSERT INTO Quotes (QID, Name, Customer, Material, Size, Price, DateTimeGenerated, DateTimeUpdated) "
               "SELECT 2 * i, 'Q' || i, 'O''Brien ' || hex(randomblob(150)), 'Wood', 'S', '10', "
               "'2024/01/01 10:00:00', '2024/02/01 10:00:00' FROM n");
    ASSERT_TRUE(Copy()) << message;
    EXPECT_EQ(message, "copied 2501 quotes, 6 prices and 0 customers to the server.");
    EXPECT_EQ(OnServer("SELECT * FROM Quotes ORDER BY QID"), file.Query("SELECT * FROM Quotes ORDER BY QID"));
    const auto inserted =
        OnServer("INSERT INTO Quotes (Name) VALUES ('next')" + target->Engine().ReturnNewKey(COLUMN_QID));
    // One more than the highest key, 5002, and not one more than the number of rows, 2501.
    EXPECT_EQ(inserted.at(0).at(SQL_LAST_INSERT_ROWID), "5003");
}

TEST_F(ServerCopyTest, AServerHoldingASingleQuoteIsRefusedAndLeftAlone)
{
    TestDatabase file(dir.File("shop.db"));
    file.AddQuote("mine", "C", "Wood", "S", "10");
    // Sets up the server as another shop's database with one quote, the smallest number that must
    // stop the copy.
    TestDatabase onServer(server->NewStore());
    onServer.AddQuote("theirs", "T", "Wood", "S", "10");
    EXPECT_FALSE(Copy());
    EXPECT_EQ(message, "the server database already holds 1 quotes; nothing was copied.");
    // The refusal must leave the server's quote as it is and add none of the file's.
    const auto rows = OnServer("SELECT Name FROM Quotes");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Name"), "theirs");
}

// The quotes' further positions arrive with their own keys and their quotes' keys, the quotes with their quantities
// and totals; the server's keys for positions go on after the highest copied one.
TEST_F(ServerCopyTest, PositionsArriveWithTheKeysOfTheirQuotes)
{
    TestDatabase file(dir.File("shop.db"));
    // The quotes get the keys 3, 6 and so on up to 3600, with quantities from 1 to 4.
    file.Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
               "INSERT INTO Quotes (QID, Name, Customer, Material, Size, Price, Quantity) "
               "SELECT 3 * i, 'Q' || i, 'C', 'Wood', 'S', '10', i % 4 + 1 FROM n");
    // Each quote gets a fitting with key 5 * i, and each second one a discount with key 5 * i + 1:
    // 1200 and 600 positions, 1800 together. NULL and empty texts are mixed on purpose, as the
    // copy must keep them apart.
    file.Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
               "INSERT INTO QuotePositions (PosID, QID, Position, Description, Material, Size, Quantity, Price) "
               "SELECT 5 * i, 3 * i, '2', 'Fitting \\ ' || hex(randomblob(60)), NULL, '', '1', '45.50' FROM n "
               "UNION ALL SELECT 5 * i + 1, 3 * i, '3', 'Discount', NULL, NULL, NULL, '-5' FROM n WHERE i % 2 = 0");
    // The rows were inserted by plain SQL, so their totals are worked out here; the condition is
    // true for each quote.
    file.Query(DatabaseSchema::RecomputeQuoteTotals(file.Store().Engine(), "1 = 1"));
    ASSERT_TRUE(Copy()) << message;
    EXPECT_EQ(message, "copied 1200 quotes, 6 prices and 0 customers to the server. The quotes' 1800 further "
                       "positions came with them.");
    // The positions are compared with their QID, so one that arrived under another quote would be
    // found.
    for (const char* order : {"Quotes ORDER BY QID", "QuotePositions ORDER BY PosID"})
        EXPECT_EQ(OnServer(wxString("SELECT * FROM ") + order), file.Query(wxString("SELECT * FROM ") + order))
            << order;
    // 3 x 10 and the fitting; the discount without a quantity counts for nothing.
    EXPECT_EQ(OnServer("SELECT Total FROM Quotes WHERE QID = 6").at(0).at("Total"), "75.50");
    const auto inserted =
        OnServer("INSERT INTO QuotePositions (QID) VALUES (3)" + target->Engine().ReturnNewKey(COLUMN_POSID));
    // The last quote has an even number and so a discount with key 5 * 1200 + 1 = 6001, the
    // highest one.
    EXPECT_EQ(inserted.at(0).at(SQL_LAST_INSERT_ROWID), "6002");
    // Other tests run in schemas of their own on the same server at the same time.
    EXPECT_EQ(OnServer("SELECT 1 FROM pg_indexes WHERE indexname = 'quotepositionsquote' AND schemaname = "
                       "current_schema()")
                  .size(),
              1u);
}

// A server set up by a version before quotes had positions gets the positions table and the quotes' new columns.
TEST_F(ServerCopyTest, AServerOfAnOlderVersionGetsThePositionsAndTheQuotesNewColumns)
{
    {
        const DatabaseEngine& dialect = target->Engine();
        QueryResult rows;
        wxString error;
        // The quotes table is written out as it was, without Quantity and Total, and there is no
        // table for positions. It stays empty, so the copy is not refused.
        for (const auto& statement :
             {DatabaseSchema::CreateDatabaseTable(dialect),
              wxString("CREATE TABLE Quotes (QID ") + dialect.KeyColumnType() +
                  ", Name TEXT, Customer TEXT, Material TEXT, Size TEXT, Price TEXT, Status TEXT, "
                  "DateTimeGenerated TEXT, DateTimeUpdated TEXT)"})
            ASSERT_TRUE(target->Execute(statement, rows, error)) << error;
    }
    TestDatabase file(dir.File("shop.db"));
    const long key = file.AddQuote("q", "C", "Metal", "L", "70");
    file.Query("UPDATE Quotes SET Quantity = '2' WHERE QID = 1; INSERT INTO QuotePositions (QID, Position, "
               "Description, Quantity, Price) VALUES (1, '2', 'Fitting', '1', '45')");
    // Fills in the total that the statements above did not set, so the copy has one to bring
    // along.
    file.Query(DatabaseSchema::RecomputeQuoteTotals(file.Store().Engine(), "1 = 1"));
    // The statements above name quote 1 directly, which holds only if the file gave it that key.
    ASSERT_EQ(key, 1);
    ASSERT_TRUE(Copy()) << message;
    // Rows are compared by column name, so it does not matter that columns added later stand in
    // another place than in the file.
    EXPECT_EQ(OnServer("SELECT * FROM Quotes ORDER BY QID"), file.Query("SELECT * FROM Quotes ORDER BY QID"));
    // 2 x 70 for the quote itself and 1 x 45 for the fitting make 185.00.
    EXPECT_EQ(OnServer("SELECT Quantity, Total FROM Quotes").at(0), (QueryRow{{"Quantity", "2"}, {"Total", "185.00"}}));
    EXPECT_EQ(OnServer("SELECT * FROM QuotePositions"), file.Query("SELECT * FROM QuotePositions"));
}

// Statement execution: result rows, NULLs, failures, file handling, UTF-8 and locking.
#include "data/DataStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/filefn.h>

#include <clocale>
#include <cstdlib>
#include <thread>

namespace
{
struct ExecuteFixture : testing::Test
{
    TempDir dir;
    DataStore store{dir.File("quotes.db")};
    QueryResult rows;
    wxString error;
};
} // namespace

TEST_F(ExecuteFixture, NullBecomesTheTextNull)
{
    ASSERT_TRUE(store.Execute("SELECT NULL AS a, 'x' AS b", rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("a"), "NULL");
    EXPECT_EQ(rows[0].at("b"), "x");
}

TEST_F(ExecuteFixture, DuplicateColumnNameKeepsTheLaterValue)
{
    ASSERT_TRUE(store.Execute("SELECT 1 AS v, 2 AS v", rows, error));
    ASSERT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[0].at("v"), "2");
}

TEST_F(ExecuteFixture, FailingSecondStatementKeepsFirstRowsAndReportsQuery)
{
    const wxString statement = "SELECT 7 AS n; SELECT * FROM Missing";
    EXPECT_FALSE(store.Execute(statement, rows, error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("n"), "7");
    EXPECT_TRUE(error.StartsWith("SQL error: no such table: Missing")) << error;
    EXPECT_TRUE(error.EndsWith("\n\nQuery: " + statement)) << error;
}

TEST_F(ExecuteFixture, EmptyTextSucceedsWithNoRowsAndClearsOldResults)
{
    rows.push_back({{"old", "row"}});
    error = "old error";
    EXPECT_TRUE(store.Execute("", rows, error));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(error.empty());
}

TEST_F(ExecuteFixture, MissingFileIsCreatedAndStaysUsableAfterAFailure)
{
    EXPECT_FALSE(wxFileExists(dir.File("quotes.db")));
    EXPECT_FALSE(store.Execute("SELECT * FROM Quotes", rows, error));
    EXPECT_TRUE(error.Contains("no such table: Quotes"));
    EXPECT_TRUE(wxFileExists(dir.File("quotes.db")));
    EXPECT_TRUE(store.Execute("CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('a'); SELECT x FROM t", rows, error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("x"), "a");
}

TEST_F(ExecuteFixture, UnopenablePathReportsCantOpen)
{
    DataStore nowhere(dir.File("no/such/dir/quotes.db"));
    EXPECT_FALSE(nowhere.Execute("SELECT 1", rows, error));
    EXPECT_TRUE(error.StartsWith("Can't open database: ")) << error;
}

TEST_F(ExecuteFixture, DescribeRendersRowsInColumnNameOrder)
{
    wxString text;
    ASSERT_TRUE(store.ExecuteAndDescribe("SELECT '0.1' AS Version, 1 AS DBID", rows, text));
    EXPECT_EQ(text, "DBID : 1;   Version : 0.1;   \n");
    ASSERT_TRUE(store.ExecuteAndDescribe("CREATE TABLE t (x)", rows, text));
    EXPECT_TRUE(text.empty());
}

TEST_F(ExecuteFixture, NonAsciiTextRoundTripsUnderTheCLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C");
    const wxString name = wxString::FromUTF8("Zoë Müller – 東京");
    ASSERT_TRUE(store.Execute("CREATE TABLE t (x TEXT)", rows, error));
    ASSERT_TRUE(store.Execute("INSERT INTO t VALUES ('" + name + "')", rows, error)) << error;
    ASSERT_TRUE(store.Execute("SELECT x, length(x) AS n FROM t", rows, error));
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("x"), name);
    EXPECT_EQ(rows[0].at("n"), wxString::Format("%zu", name.length()));
}

TEST_F(ExecuteFixture, WaitsForAnotherConnectionsBriefWriteLock)
{
    ASSERT_TRUE(store.Execute("CREATE TABLE t (x TEXT)", rows, error));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("quotes.db").utf8_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO t VALUES ('other');", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread releaser([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    const bool written = store.Execute("INSERT INTO t VALUES ('mine')", rows, error);
    releaser.join();
    sqlite3_close(other);
    EXPECT_TRUE(written) << error;
    ASSERT_TRUE(store.Execute("SELECT COUNT(*) AS n FROM t", rows, error));
    EXPECT_EQ(rows[0].at("n"), "2");
}

// Statement execution on every engine: result rows, NULLs, failures, column names, UTF-8 and hostile values;
// then what belongs to one engine: SQLite's file handling and locking, the server connection's recovery.
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/PostgresEngine.h"
#include "data/SqlText.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/filefn.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace
{
class EngineExecute : public testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
    }

    // The order of these members matters: target needs the folder, and store needs target. They
    // are destroyed in reverse, so the store goes before its folder does.
    TempDir dir;
    TestTarget target{GetParam(), dir.Path()};
    std::unique_ptr<DataStore> store = target.NewStore();
    QueryResult rows;
    wxString error;
};

struct SqliteExecute : testing::Test
{
    TempDir dir;
    DataStore store{dir.File("quotes.db")};
    QueryResult rows;
    wxString error;
};
} // namespace

TEST_P(EngineExecute, NullBecomesTheTextNull)
{
    ASSERT_TRUE(store->Execute("SELECT NULL AS a, 'x' AS b", rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("a"), "NULL");
    EXPECT_EQ(rows[0].at("b"), "x");
}

TEST_P(EngineExecute, DuplicateColumnNameKeepsTheLaterValue)
{
    ASSERT_TRUE(store->Execute("SELECT 1 AS v, 2 AS v", rows, error));
    // A row maps column names to values, so two columns named v leave a single entry, and the
    // later one wins.
    ASSERT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[0].at("v"), "2");
}

TEST_P(EngineExecute, EveryStatementOfTheTextReturnsItsRows)
{
    // Rows of all statements are gathered in one result in the order they ran; the CREATE TABLE in
    // the middle adds none.
    ASSERT_TRUE(store->Execute("SELECT 1 AS n; CREATE TABLE t (x TEXT); SELECT 2 AS n", rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("n"), "1");
    EXPECT_EQ(rows[1].at("n"), "2");
}

TEST_P(EngineExecute, FailingSecondStatementKeepsFirstRowsAndReportsQuery)
{
    const wxString statement = "SELECT 7 AS n; SELECT * FROM Missing";
    EXPECT_FALSE(store->Execute(statement, rows, error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("n"), "7");
    EXPECT_TRUE(error.StartsWith("SQL error: ")) << error;
    // The name is compared in lower case because PostgreSQL folds unquoted names, so its message
    // speaks of "missing" and SQLite's of "Missing".
    EXPECT_TRUE(error.Lower().Contains("missing")) << error;
    // The message quotes the whole text that was passed in, not only the statement that failed.
    EXPECT_TRUE(error.EndsWith("\n\nQuery: " + statement)) << error;
    EXPECT_TRUE(store->Execute("SELECT 8 AS n", rows, error)) << error;
}

TEST_P(EngineExecute, EmptyTextSucceedsWithNoRowsAndClearsOldResults)
{
    // Leftovers from an earlier call are planted here, to show that both outputs are cleared even
    // when there is no statement to run.
    rows.push_back({{"old", "row"}});
    error = "old error";
    EXPECT_TRUE(store->Execute("", rows, error));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(error.empty());
}

TEST_P(EngineExecute, DescribeRendersRowsInColumnNameOrder)
{
    wxString text;
    ASSERT_TRUE(store->ExecuteAndDescribe("SELECT '0.1' AS Version, 1 AS DBID", rows, text));
    // DBID comes first although it was selected second, since a row is ordered by column name.
    // Each value is followed by a semicolon and three spaces, and each row by a line break.
    EXPECT_EQ(text, "DBID : 1;   Version : 0.1;   \n");
    ASSERT_TRUE(store->ExecuteAndDescribe("CREATE TABLE t (x TEXT)", rows, text));
    EXPECT_TRUE(text.empty());
}

TEST_P(EngineExecute, SchemaRowsArriveUnderTheProgramsColumnNames)
{
    ASSERT_TRUE(DatabaseSchema::RunSetup(*store).empty());
    // The engine supplies the ending that makes the INSERT return its new key, and on either
    // engine the key arrives under the same column name.
    const wxString insert = "INSERT INTO Quotes (Name) VALUES ('n')" + store->Engine().ReturnNewKey(COLUMN_QID);
    ASSERT_TRUE(store->Execute(insert, rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(SQL_LAST_INSERT_ROWID), "1");
    ASSERT_TRUE(store->Execute(store->BuildSelect(TABLE_QUOTES, COLUMN_QID, {}), rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    QueryRow expected;
    // Every text column starts as "NULL", and the known values then overwrite theirs, so the loop
    // has to come first. Quantity is 1 although the INSERT does not mention it. Comparing the
    // whole row also catches a missing column or one spelled in another case.
    for (const auto& column : DatabaseSchema::QuotesTextColumns())
        expected[column] = "NULL";
    expected[COLUMN_QID] = "1";
    expected[COLUMN_NAME] = "n";
    expected[COLUMN_QUANTITY] = "1";
    EXPECT_EQ(rows[0], expected);
    ASSERT_TRUE(store->Execute("SELECT * FROM Database", rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(COLUMN_DBID), "1");
    EXPECT_EQ(rows[0].at(COLUMN_VERSION), DATABASE_VERSION);
}

TEST_P(EngineExecute, CountedUpdateReportsTheRowsItChanged)
{
    ASSERT_TRUE(DatabaseSchema::RunSetup(*store).empty());
    ASSERT_TRUE(
        store->Execute("INSERT INTO Quotes (Name) VALUES ('a'); INSERT INTO Quotes (Name) VALUES ('b')", rows, error));
    const auto changed = [&](const wxString& condition)
    {
        // The ASSERT macros return without a value and cannot be used in a lambda that returns
        // one. A failure is therefore recorded here, and the text "no row" makes the caller's
        // comparison fail as well.
        EXPECT_TRUE(store->Execute(store->Engine().CountChanges("UPDATE Quotes SET Customer = 'c' WHERE " + condition),
                                   rows, error))
            << error;
        return rows.size() == 1 ? rows[0].at(SQL_CHANGED_ROWS) : wxString("no row");
    };
    EXPECT_EQ(changed("QID = 1"), "1");
    EXPECT_EQ(changed("QID = 99"), "0");
    // Quote 1 already has customer 'c' from the first call and is counted again, so the number is
    // that of the rows matched, not of the values that differ.
    EXPECT_EQ(changed("QID > 0"), "2");
}

namespace
{
// Sets the process locale for its lifetime and restores the previous one on every path, failed assertions included.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name)
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        // The text returned by setlocale may be overwritten by the next call, so it is copied
        // before the locale is changed.
        previous = current ? current : "C";
        std::setlocale(LC_ALL, name);
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::string previous;
};

// Makes the default VFS report each time a connection sleeps between attempts on a locked file, so a test knows
// that a statement is really waiting for a lock. Restores the previous default VFS when it ends.
class SleepSignallingVfs
{
public:
    SleepSignallingVfs() : original(sqlite3_vfs_find(nullptr))
    {
        // The copy takes over every method of the real VFS, so files are handled as usual and only
        // the sleep is intercepted.
        shim = *original;
        shim.zName = "sleep-signalling";
        shim.pNext = nullptr;
        shim.xSleep = &SleepSignallingVfs::Sleep;
        // Set before the shim is registered, because Sleep finds this object through it as soon as
        // a connection uses the shim.
        active = this;
        // The 1 makes the shim the default. A connection takes its VFS when it is opened, so those
        // opened earlier keep the original.
        sqlite3_vfs_register(&shim, 1);
    }

    ~SleepSignallingVfs()
    {
        sqlite3_vfs_unregister(&shim);
        // Registering the original again with 1 makes it the default once more. The pointer used
        // by Sleep is cleared only after the shim is out of use for new connections.
        sqlite3_vfs_register(original, 1);
        active = nullptr;
    }

    // SQLite holds the address of shim while it is registered, so the object has to stay where it
    // is.
    SleepSignallingVfs(const SleepSignallingVfs&) = delete;
    SleepSignallingVfs& operator=(const SleepSignallingVfs&) = delete;

    /// Blocks until a connection has slept on a busy file or until done() holds; true when one slept.
    bool WaitForSleepOr(const std::function<bool()>& done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // done() runs with the mutex held, so it must not call Sleeps() or Notify(), which would
        // lock the same mutex again.
        changed.wait(lock, [&] { return sleeps > 0 || done(); });
        return sleeps > 0;
    }

    /// Wakes WaitForSleepOr so that it checks its condition again.
    void Notify()
    {
        // The caller's condition changes outside this mutex. Taking it here means that the waiter
        // either has yet to check the condition or is already waiting, so the wake-up cannot fall
        // between the two and be lost.
        std::lock_guard<std::mutex> lock(mutex);
        changed.notify_all();
    }

    int Sleeps()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sleeps;
    }

private:
    static int Sleep(sqlite3_vfs*, int microseconds)
    {
        // SQLite calls a plain function, so the object is reached through the static pointer,
        // which allows for one instance at a time.
        SleepSignallingVfs* self = active;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            ++self->sleeps;
            self->changed.notify_all();
        }
        // The mutex is released before the real sleep, so the waiting thread can act while the
        // connection sleeps. The original method gets its own VFS, not the shim.
        return self->original->xSleep(self->original, microseconds);
    }

    static inline SleepSignallingVfs* active = nullptr;
    sqlite3_vfs* original;
    sqlite3_vfs shim{};
    std::mutex mutex;
    std::condition_variable changed;
    int sleeps = 0;
};
} // namespace

TEST_P(EngineExecute, NonAsciiTextRoundTripsUnderTheCLocale)
{
    const ScopedLocale cLocale("C");
    const wxString name = wxString::FromUTF8("Zoë Müller – 東京");
    ASSERT_TRUE(store->Execute("CREATE TABLE t (x TEXT)", rows, error));
    ASSERT_TRUE(store->Execute("INSERT INTO t VALUES ('" + name + "')", rows, error)) << error;
    ASSERT_TRUE(store->Execute("SELECT x, length(x) AS n FROM t", rows, error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("x"), name);
    // The engine has to count characters, not bytes: the name has 15 characters but takes 23 bytes
    // in UTF-8.
    EXPECT_EQ(rows[0].at("n"), wxString::Format("%zu", name.length()));
}

// Values a user might type are stored exactly and found again by a search for a part of them.
TEST_P(EngineExecute, HostileValuesAreStoredLiterallyAndFound)
{
    ASSERT_TRUE(DatabaseSchema::RunSetup(*store).empty());
    const wxString hostile[] = {"O'Brien''s",
                                "C:\\new\\table\\",
                                "a\\'b",
                                "x%_y",
                                wxString::FromUTF8("Ünïcødé 東京 🪟"),
                                "'); DROP TABLE Quotes; --",
                                wxString('w', 100000)};
    for (const auto& value : hostile)
    {
        SCOPED_TRACE(value.Left(40));
        // The DELETE leaves the new value as the only row, so the search must return exactly one.
        // A badly quoted value would break the INSERT or run as SQL.
        ASSERT_TRUE(store->Execute("DELETE FROM Quotes; INSERT INTO Quotes (Name) VALUES (" + SqlLiteral(value) + ")",
                                   rows, error))
            << error;
        // SQLite refuses LIKE patterns over 50,000 bytes, so the long value is looked for by a part of it.
        const wxString part = value.Mid(1, std::min<size_t>(value.length() - 2, 1000));
        const wxString search = store->BuildSelect(TABLE_QUOTES, COLUMN_QID, {{COLUMN_NAME, {part, false, true}}});
        ASSERT_TRUE(store->Execute(search, rows, error)) << error;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at(COLUMN_NAME), value);
    }
}

TEST_P(EngineExecute, SearchIgnoresTheCaseOfAsciiLetters)
{
    ASSERT_TRUE(DatabaseSchema::RunSetup(*store).empty());
    ASSERT_TRUE(store->Execute("INSERT INTO Quotes (Name) VALUES ('Bay WINDOW')", rows, error));
    const wxString search = store->BuildSelect(TABLE_QUOTES, COLUMN_QID, {{COLUMN_NAME, {"y win", false, true}}});
    ASSERT_TRUE(store->Execute(search, rows, error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(COLUMN_NAME), "Bay WINDOW");
}

TEST_P(EngineExecute, OpeningAddsTheIndexesThatAnOlderDatabaseLacks)
{
    const auto hasIndex = [&](const wxString& index)
    {
        EXPECT_TRUE(store->Execute(store->Engine().FindIndex(index), rows, error)) << error;
        return !rows.empty();
    };
    // Setup makes them; a database set up before one existed lacks it until it is next opened.
    ASSERT_TRUE(DatabaseSchema::RunSetup(*store).empty());
    for (const wxString& index : {INDEX_QUOTES_FIELDS, INDEX_QUOTES_OVERVIEW})
    {
        EXPECT_TRUE(hasIndex(index)) << index;
        ASSERT_TRUE(store->Execute("DROP INDEX " + index, rows, error)) << error;
        ASSERT_FALSE(hasIndex(index)) << index;
        store->CompleteSchema();
        EXPECT_TRUE(hasIndex(index)) << index;
        // The second call finds the index already there and must leave it alone, as happens
        // whenever an up-to-date database is opened.
        store->CompleteSchema();
        EXPECT_TRUE(hasIndex(index)) << index;
    }
    // The duplicate check's equality on every field is answered from it.
    // The server is told to avoid a scan, since with an empty table a scan would cost it nothing.
    const wxString plan =
        GetParam() == EngineKind::SQLITE ? "EXPLAIN QUERY PLAN " : "SET enable_seqscan = off; EXPLAIN ";
    ASSERT_TRUE(store->Execute(plan + "SELECT * FROM Quotes WHERE Customer = 'c' AND Material = 'Wood' AND Name = 'n' "
                                      "AND Price = '10' AND Size = 'S'",
                               rows, error))
        << error;
    wxString described;
    // The engines name and split the columns of their plans differently, so all values are joined
    // and the index name is looked for in the whole text.
    for (const auto& row : rows)
        for (const auto& [column, value] : row)
            described += value + "\n";
    EXPECT_TRUE(described.Lower().Contains("quotesfields")) << described;
}

TEST(DataStoreOpening, AddingTheIndexCreatesNoDatabaseFileAndSkipsOneWithoutTables)
{
    TempDir dir;
    DataStore missing(dir.File("missing.db"));
    // Unlike Execute, which creates a missing SQLite file, completing the schema must leave the
    // path untouched.
    missing.CompleteSchema();
    EXPECT_FALSE(wxFileExists(dir.File("missing.db")));
    DataStore empty(dir.File("empty.db"));
    QueryResult rows;
    wxString error;
    // This database has a table but no Quotes, so there is nothing the indexes could be made on.
    ASSERT_TRUE(empty.Execute("CREATE TABLE other (x TEXT)", rows, error)) << error;
    empty.CompleteSchema();
    ASSERT_TRUE(empty.Execute("SELECT name FROM sqlite_master WHERE type = 'index'", rows, error)) << error;
    EXPECT_TRUE(rows.empty());
}

// Every TEST_P of the fixture runs once for each engine in the list.
INSTANTIATE_TEST_SUITE_P(Engines, EngineExecute, testing::ValuesIn(AllEngines()), EngineCaseName);

TEST_F(SqliteExecute, MissingFileIsCreatedAndStaysUsableAfterAFailure)
{
    EXPECT_FALSE(wxFileExists(dir.File("quotes.db")));
    // The statement fails, but opening the database for it has already created the file.
    EXPECT_FALSE(store.Execute("SELECT * FROM Quotes", rows, error));
    EXPECT_TRUE(error.StartsWith("SQL error: no such table: Quotes")) << error;
    EXPECT_TRUE(wxFileExists(dir.File("quotes.db")));
    EXPECT_TRUE(store.Execute("CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('a'); SELECT x FROM t", rows, error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("x"), "a");
}

TEST_F(SqliteExecute, UnopenablePathReportsCantOpen)
{
    // SQLite creates a missing file but not the folders above it, so the failure comes from
    // opening and carries a different prefix from that of a failed statement.
    DataStore nowhere(dir.File("no/such/dir/quotes.db"));
    EXPECT_FALSE(nowhere.Execute("SELECT 1", rows, error));
    EXPECT_TRUE(error.StartsWith("Can't open database: ")) << error;
}

// Another connection holds the write lock; it lets go only once our statement has been seen waiting for it.
TEST_F(SqliteExecute, WaitsForAnotherConnectionsBriefWriteLock)
{
    ASSERT_TRUE(store.Execute("CREATE TABLE t (x TEXT)", rows, error));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("quotes.db").utf8_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO t VALUES ('other');", nullptr, nullptr, nullptr),
              SQLITE_OK);

    // Created after the other connection was opened, so that one keeps the original VFS and its
    // sleeps would not be counted.
    SleepSignallingVfs vfs;
    std::atomic<bool> finished{false};
    std::thread holder(
        [&]
        {
            // The finished flag is the way out when the statement ends without ever sleeping;
            // otherwise this thread would wait forever and join() would hang.
            vfs.WaitForSleepOr([&] { return finished.load(); });
            sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        });
    const bool written = store.Execute("INSERT INTO t VALUES ('mine')", rows, error);
    // The flag has to be set before Notify, or the woken thread would find nothing changed and go
    // back to waiting.
    finished = true;
    vfs.Notify();
    // The thread uses the other connection for its COMMIT, so it must have ended before that
    // connection is closed.
    holder.join();
    sqlite3_close(other);

    EXPECT_GT(vfs.Sleeps(), 0) << "the statement never waited for the lock";
    EXPECT_TRUE(written) << error;
    ASSERT_TRUE(store.Execute("SELECT x FROM t ORDER BY rowid", rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    // The other connection's row comes first because our INSERT could only go ahead after its
    // COMMIT.
    EXPECT_EQ(rows[0].at("x"), "other");
    EXPECT_EQ(rows[1].at("x"), "mine");
}

TEST(PostgresExecute, UnreachableServerReportsCantOpenAndStaysUsable)
{
    TempDir dir;
    // libpq takes a host that is an absolute path as a folder of Unix sockets. None exists there,
    // so the connection fails without any network being involved.
    DataStore nowhere(std::make_unique<PostgresEngine>(ServerSetting("host=" + dir.File("no-server") + " dbname=x")));
    QueryResult rows;
    wxString error;
    // The second round shows that a failed connection leaves the store able to try again and
    // report the same error.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_FALSE(nowhere.Execute("SELECT 1", rows, error));
        EXPECT_TRUE(error.StartsWith("Can't open database: ")) << error;
    }
}

TEST(PostgresExecute, SessionHasAStatementTimeoutUnlessTheSettingGivesOne)
{
    if (!TestTarget::Available(EngineKind::POSTGRES))
        GTEST_SKIP() << "no test server in this run";
    QueryResult rows;
    wxString error;
    DataStore program(std::make_unique<PostgresEngine>(ServerSetting(TestTarget::ServerConnection())));
    ASSERT_TRUE(program.Execute("SHOW statement_timeout", rows, error)) << error;
    EXPECT_EQ(rows.at(0).at("statement_timeout"), "30s");
    ASSERT_TRUE(program.Execute("SHOW standard_conforming_strings", rows, error)) << error;
    EXPECT_EQ(rows.at(0).at("standard_conforming_strings"), "on");
    // A statement that runs too long is cancelled with the server's reason, and the connection stays usable.
    ASSERT_TRUE(program.Execute("SET statement_timeout = '100ms'", rows, error)) << error;
    EXPECT_FALSE(program.Execute("SELECT pg_sleep(2)", rows, error));
    EXPECT_TRUE(error.StartsWith("SQL error: canceling statement due to statement timeout")) << error;
    EXPECT_TRUE(program.Execute("SELECT 1 AS one", rows, error)) << error;

    // The options part hands the server a setting at connection time, and this value has to win
    // over the program's 30 seconds.
    DataStore own(std::make_unique<PostgresEngine>(
        ServerSetting(TestTarget::ServerConnection() + " options='-c statement_timeout=5min'")));
    ASSERT_TRUE(own.Execute("SHOW statement_timeout", rows, error)) << error;
    EXPECT_EQ(rows.at(0).at("statement_timeout"), "5min");
}

TEST(PostgresExecute, ReconnectsOnceWhenTheServerDroppedTheConnection)
{
    if (!TestTarget::Available(EngineKind::POSTGRES))
        GTEST_SKIP() << "no test server in this run";
    TempDir dir;
    TestTarget target(EngineKind::POSTGRES, dir.Path());
    auto user = target.NewStore();
    auto administrator = target.NewStore();
    QueryResult rows;
    wxString error;
    // Not "pid": the store gives a result column named like a column of its tables that column's spelling.
    ASSERT_TRUE(user->Execute("SELECT pg_backend_pid() AS backend", rows, error)) << error;
    const wxString pid = rows.at(0).at("backend");
    // The second store ends the first one's server process, and the first learns of it only when
    // it next runs a statement.
    ASSERT_TRUE(administrator->Execute("SELECT pg_terminate_backend(" + pid + ") AS done", rows, error)) << error;
    // The one call has to notice the lost connection, open another and run the statement again. A
    // different backend number then proves that the connection is new.
    ASSERT_TRUE(user->Execute("SELECT pg_backend_pid() AS backend", rows, error)) << error;
    EXPECT_NE(rows.at(0).at("backend"), pid);
}

// Statement execution: result rows, NULLs, failures, file handling, UTF-8 and locking.
#include "data/DataStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/filefn.h>

#include <atomic>
#include <clocale>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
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

namespace
{
// Sets the process locale for its lifetime and restores the previous one on every path, failed assertions included.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name)
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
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
        shim = *original;
        shim.zName = "sleep-signalling";
        shim.pNext = nullptr;
        shim.xSleep = &SleepSignallingVfs::Sleep;
        active = this;
        sqlite3_vfs_register(&shim, 1);
    }

    ~SleepSignallingVfs()
    {
        sqlite3_vfs_unregister(&shim);
        sqlite3_vfs_register(original, 1);
        active = nullptr;
    }

    SleepSignallingVfs(const SleepSignallingVfs&) = delete;
    SleepSignallingVfs& operator=(const SleepSignallingVfs&) = delete;

    /// Blocks until a connection has slept on a busy file or until done() holds; true when one slept.
    bool WaitForSleepOr(const std::function<bool()>& done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return sleeps > 0 || done(); });
        return sleeps > 0;
    }

    /// Wakes WaitForSleepOr so that it checks its condition again.
    void Notify()
    {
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
        SleepSignallingVfs* self = active;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            ++self->sleeps;
            self->changed.notify_all();
        }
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

TEST_F(ExecuteFixture, NonAsciiTextRoundTripsUnderTheCLocale)
{
    const ScopedLocale cLocale("C");
    const wxString name = wxString::FromUTF8("Zoë Müller – 東京");
    ASSERT_TRUE(store.Execute("CREATE TABLE t (x TEXT)", rows, error));
    ASSERT_TRUE(store.Execute("INSERT INTO t VALUES ('" + name + "')", rows, error)) << error;
    ASSERT_TRUE(store.Execute("SELECT x, length(x) AS n FROM t", rows, error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("x"), name);
    EXPECT_EQ(rows[0].at("n"), wxString::Format("%zu", name.length()));
}

// Another connection holds the write lock; it lets go only once our statement has been seen waiting for it.
TEST_F(ExecuteFixture, WaitsForAnotherConnectionsBriefWriteLock)
{
    ASSERT_TRUE(store.Execute("CREATE TABLE t (x TEXT)", rows, error));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("quotes.db").utf8_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO t VALUES ('other');", nullptr, nullptr, nullptr),
              SQLITE_OK);

    SleepSignallingVfs vfs;
    std::atomic<bool> finished{false};
    std::thread holder([&] {
        vfs.WaitForSleepOr([&] { return finished.load(); });
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    const bool written = store.Execute("INSERT INTO t VALUES ('mine')", rows, error);
    finished = true;
    vfs.Notify();
    holder.join();
    sqlite3_close(other);

    EXPECT_GT(vfs.Sleeps(), 0) << "the statement never waited for the lock";
    EXPECT_TRUE(written) << error;
    ASSERT_TRUE(store.Execute("SELECT x FROM t ORDER BY rowid", rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("x"), "other");
    EXPECT_EQ(rows[1].at("x"), "mine");
}

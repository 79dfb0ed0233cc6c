// Online copies: consistent while another connection writes, and nothing left behind when the disk fills up.
#include "data/DataStore.h"
#include "data/DatabaseFileCheck.h"
#include "data/SqliteBackup.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Copies a quote database with SqliteBackup::CopyToFile under difficult conditions and inspects
// what is left on disk. Each test makes its own temporary directory and source database, then
// copies while a second connection writes, holds an open transaction, or while the target cannot
// be written. The results are judged by the copy's row count and keys, the error text and the
// files found afterwards. The second connections use the SQLite C API directly, so they are
// independent of the program's own classes.
constexpr long STORED_QUOTES = 20000;

// An empty table gives 0 through COALESCE, while -1 means that no row came back at all, so the two
// cases stay apart.
long HighestKey(const wxString& path)
{
    QueryResult rows;
    wxString error;
    EXPECT_TRUE(DataStore(path).Execute("SELECT COALESCE(MAX(QID), 0) AS k FROM Quotes", rows, error)) << error;
    long key = -1;
    if (!rows.empty())
        rows.front().at("k").ToLong(&key);
    return key;
}

// Hidden files are counted as well, so a leftover under a dot name is noticed too. Without the
// directory flag, subfolders are not searched.
size_t FileCount(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}
} // namespace

TEST(SqliteBackup, CopyHoldsEveryCommittedQuoteWhileAnotherConnectionWrites)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(STORED_QUOTES);

    // Another program inserts one quote per transaction for as long as the copy runs.
    std::atomic<bool> copying{true};
    // Raised by the writer thread and read by the main thread, hence atomic.
    std::atomic<long> committed{0};
    std::thread writer(
        [&]
        {
            sqlite3* other = nullptr;
            sqlite3_open(dir.File("quotes.db").utf8_str(), &other);
            // Lets an insert wait up to five seconds for a lock before it gives up with
            // SQLITE_BUSY. An insert that still fails is not counted.
            sqlite3_busy_timeout(other, 5000);
            while (copying.load())
            {
                if (sqlite3_exec(other, "INSERT INTO Quotes (Name, Customer) VALUES ('meanwhile', 'other PC')",
                                 nullptr, nullptr, nullptr) == SQLITE_OK)
                    ++committed;
                // A user's next save comes a moment later, so the copy gets its turn at the lock.
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            sqlite3_close(other);
        });
    // Holds the copy back until the writer has demonstrably started, so that the two overlap.
    while (committed.load() < 5)
        std::this_thread::yield();
    // The counter rises only after a commit has succeeded, so these quotes were in the source
    // before the copy began and must all be in it.
    const long before = STORED_QUOTES + committed.load();
    wxString error;
    const bool copied = SqliteBackup::CopyToFile(dir.File("quotes.db"), dir.File("copy.db"), error);
    const long after = STORED_QUOTES + committed.load();
    copying = false;
    // Joined before the first fatal assertion: an ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    writer.join();
    EXPECT_GT(committed.load(), 5) << "the other connection stopped writing";

    ASSERT_TRUE(copied) << error;
    wxString problem;
    EXPECT_TRUE(DatabaseFileCheck::CheckRestorable(dir.File("copy.db"), problem)) << problem;
    // One consistent state: every quote committed before the copy began, and no gap in the keys after them.
    const long copiedQuotes = DatabaseFileCheck::CountQuotes(dir.File("copy.db"));
    EXPECT_GE(copiedQuotes, before);
    EXPECT_LE(copiedQuotes, after);
    // Keys run from 1 without gaps, so the highest equals the count. A row lost from the middle
    // would leave the key larger than the count.
    EXPECT_EQ(HighestKey(dir.File("copy.db")), copiedQuotes);
}

TEST(SqliteBackup, CopyLeavesOutWhatAnotherConnectionHasNotCommitted)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("quotes.db").utf8_str(), &other), SQLITE_OK);
    // BEGIN without COMMIT keeps the new row pending during the whole copy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; INSERT INTO Quotes (Name) VALUES ('not yet');", nullptr, nullptr, nullptr),
              SQLITE_OK);

    wxString error;
    EXPECT_TRUE(SqliteBackup::CopyToFile(dir.File("quotes.db"), dir.File("copy.db"), error)) << error;
    // The commit must still succeed afterwards, which shows that the copy left no lock behind in
    // its way.
    EXPECT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_EQ(DatabaseFileCheck::CountQuotes(dir.File("copy.db")), 100);
    EXPECT_EQ(db.CountQuotes(), 101);
}

TEST(SqliteBackup, FullDiskLeavesNoPartialFile)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(STORED_QUOTES);
    // A folder of its own, so that FileCount sees nothing but what the copy leaves there.
    ASSERT_TRUE(wxMkdir(dir.File("copies")));

    wxString error;
    // Starts as true, so the expectation below can pass only if the call itself reported failure.
    bool copied = true;
    {
        // The limit object lives in this block only, and the checks after it run without it.
        const FileSizeLimit limit(64 * 1024);
        copied = SqliteBackup::CopyToFile(dir.File("quotes.db"), dir.File("copies/copy.db"), error);
    }
    EXPECT_FALSE(copied);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileCount(dir.File("copies")), 0u) << "a partial copy was left behind";
    EXPECT_EQ(db.CountQuotes(), STORED_QUOTES);
}

TEST(SqliteBackup, MissingSourceOrFolderIsReported)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    dir.Write("plain.txt", "a file, not a folder");
    // The first reason is worded by the program, the other two are the system's own messages. In
    // the last case a plain file stands where a folder is needed.
    const struct
    {
        wxString source;
        wxString target;
        const char* reason;
    } cases[] = {
        {dir.File("none.db"), dir.File("copy.db"), "there is no database file"},
        {dir.File("quotes.db"), dir.File("no/such/folder/copy.db"), "No such file or directory"},
        {dir.File("quotes.db"), dir.File("plain.txt/copy.db"), "Not a directory"},
    };
    for (const auto& testCase : cases)
    {
        wxString error;
        EXPECT_FALSE(SqliteBackup::CopyToFile(testCase.source, testCase.target, error)) << testCase.target;
        EXPECT_TRUE(error.Contains(testCase.reason)) << error;
        // SQLite by default creates a file that it is asked to open, so a failed copy could
        // otherwise leave an empty target.
        EXPECT_FALSE(wxFileExists(testCase.target));
    }
}

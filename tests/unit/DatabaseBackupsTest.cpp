// The program's backups of its database file: settings, start-up backups, checks before a restore, the restore.
#include "data/DatabaseBackups.h"
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseFileCheck.h"
#include "data/DatabaseSchema.h"
#include "data/PostgresEngine.h"
#include "data/UniqueInsert.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <memory>
#include <string>

namespace
{
// A fixed time makes the backup names predictable: 9:00 on 10 June 2024 gives
// quotes-2024-06-10-090000.db.
const wxDateTime FIRST_DAY(10, wxDateTime::Jun, 2024, 9, 0, 0);

class DatabaseBackupsTest : public testing::Test
{
protected:
    /// config.ini naming quotes.db, with a [Backup] section when given, and the store it configures.
    std::unique_ptr<DataStore> Configure(const std::string& backupSection = std::string())
    {
        // The file has to be in place before the store is constructed, because the constructor is
        // given no path.
        dir.Write("config.ini", "[Application]\nDatabasePath: quotes.db\nDebug: 0\n" + backupSection);
        return std::make_unique<DataStore>();
    }

    TempDir dir;
};
} // namespace

TEST_F(DatabaseBackupsTest, KeepAndFolderComeFromTheBackupSection)
{
    // Zero, a negative number and a word all fall back to keeping 14 backups, and spaces around a
    // number are ignored. A relative folder such as "stick" ends up beside the database, while a
    // full path is taken as it stands.
    const struct
    {
        std::string section;
        size_t keep;
        wxString folder;
    } cases[] = {
        {"", 14, dir.File("backups")},
        {"[Backup]\nKeep: 3\n", 3, dir.File("backups")},
        {"[Backup]\nKeep:  30 \nFolder: stick\n", 30, dir.File("stick")},
        {"[Backup]\nKeep: 0\n", 14, dir.File("backups")},
        {"[Backup]\nKeep: -2\n", 14, dir.File("backups")},
        {"[Backup]\nKeep: many\n", 14, dir.File("backups")},
        {"[Backup]\nFolder: " + dir.File("elsewhere").utf8_string() + "\n", 14, dir.File("elsewhere")},
    };
    for (const auto& testCase : cases)
    {
        // The store is a temporary, destroyed at the end of this statement and so before the
        // getters below are called.
        const DatabaseBackups backups(*Configure(testCase.section));
        EXPECT_TRUE(backups.AppliesToFile());
        // config.ini names the file relative to the working directory; the user sees the whole path.
        EXPECT_EQ(backups.DatabaseFile(), dir.File("quotes.db"));
        EXPECT_EQ(backups.Keep(), testCase.keep) << testCase.section;
        EXPECT_EQ(backups.Folder().Path(), testCase.folder) << testCase.section;
    }
}

TEST_F(DatabaseBackupsTest, StartUpBackupOncePerDayKeepingTheNewest)
{
    auto store = Configure("[Backup]\nKeep: 3\n");
    const DatabaseBackups backups(*store);
    wxString created;
    wxString error;
    // With no database file there is nothing to copy. That counts as success, and the empty name
    // in created is what tells the caller that no backup was made.
    ASSERT_TRUE(backups.BackUpIfDue(FIRST_DAY, created, error)) << error;
    EXPECT_TRUE(created.empty()) << "a database file that does not exist yet was backed up";

    TestDatabase db(dir.File("quotes.db"));
    db.AddQuote("first", "C", "Wood", "S", "10");
    ASSERT_TRUE(backups.BackUpIfDue(FIRST_DAY, created, error)) << error;
    EXPECT_EQ(created, dir.File("backups/quotes-2024-06-10-090000.db"));
    // Five hours later is 14:00 on the same day. The call succeeds again, but created, which still
    // held the first backup's name, must come back empty.
    ASSERT_TRUE(backups.BackUpIfDue(FIRST_DAY + wxTimeSpan::Hours(5), created, error)) << error;
    EXPECT_TRUE(created.empty()) << "a second backup on the same day";

    // These calls fall on 11 to 14 June and each makes a backup. Together with 10 June that is
    // five, and Keep: 3 leaves those of 12, 13 and 14 June, listed newest first.
    for (int day = 1; day <= 4; ++day)
        ASSERT_TRUE(backups.BackUpIfDue(FIRST_DAY + wxDateSpan::Days(day), created, error)) << error;
    const auto kept = backups.Folder().List();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.front().path, dir.File("backups/quotes-2024-06-14-090000.db"));
    EXPECT_EQ(DatabaseFileCheck::CountQuotes(kept.front().path), 1);
}

TEST_F(DatabaseBackupsTest, ServerMakesNoCopies)
{
    const DatabaseBackups server(DataStore(std::make_unique<PostgresEngine>(ServerSetting("host=office dbname=q"))));
    EXPECT_FALSE(server.AppliesToFile());
    EXPECT_EQ(server.ServerName(), "dbname=q host=office");
    wxString created;
    wxString error;
    // For a server a start-up backup is a successful no-op, so program start is not disturbed,
    // whereas an explicit restore below is reported as a failure.
    EXPECT_TRUE(server.BackUpIfDue(FIRST_DAY, created, error));
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(server.Restore(dir.File("any.db"), FIRST_DAY, created, error));
}

TEST_F(DatabaseBackupsTest, RestoreRefusesAFileThatIsNotAWholeQuoteDatabase)
{
    auto store = Configure();
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(3000);
    const std::string databaseBefore = ReadBytes(dir.File("quotes.db"));

    TestDatabase damaged(dir.File("damaged.db"));
    damaged.AddManyQuotes(5000);
    DamageMiddle(dir.File("damaged.db"));
    {
        // The block closes this store, and with it any connection to other.db, before the restore
        // examines the file. The file is a sound SQLite database that merely lacks the Quotes
        // table.
        DataStore other(dir.File("other.db"));
        QueryResult rows;
        wxString error;
        ASSERT_TRUE(other.Execute("CREATE TABLE Customers (ID INTEGER PRIMARY KEY, Name TEXT)", rows, error));
    }
    // The text is longer than SQLite's 100-byte header, so the file is refused for its content and
    // not for being too short.
    dir.Write("notes.txt", std::string(4096, 'x'));

    const struct
    {
        wxString file;
        const char* reason;
    } cases[] = {
        {dir.File("damaged.db"), "it is damaged or not a database"},
        {dir.File("other.db"), "it holds no Quotes table"},
        {dir.File("notes.txt"), "it is damaged or not a database (file is not a database)"},
        {dir.File("missing.db"), "it is damaged or not a database (the file does not exist)"},
        {dir.File("quotes.db"), "it is the database file itself"},
    };
    const DatabaseBackups backups(*store);
    for (const auto& testCase : cases)
    {
        wxString safetyCopy;
        wxString reason;
        EXPECT_FALSE(backups.Restore(testCase.file, FIRST_DAY, safetyCopy, reason)) << testCase.file;
        // Only the beginning is compared, which leaves room for the engine's own detail after the
        // reason, as for the damaged file.
        EXPECT_TRUE(reason.StartsWith(testCase.reason)) << reason;
        EXPECT_TRUE(safetyCopy.empty());
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of two whole database
    // files.
    EXPECT_TRUE(ReadBytes(dir.File("quotes.db")) == databaseBefore);
    EXPECT_TRUE(backups.Folder().List().empty()) << "a refused restore made a backup";
}

TEST_F(DatabaseBackupsTest, RestoreBringsBackEveryQuoteAndKeepsTheReplacedDatabase)
{
    auto store = Configure();
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(3000);
    db.AddQuote(wxString::FromUTF8("O'Brien \"Zoë\" 窓"), "", "Metal", "L", "70", "2023/05/06 07:08:09");
    // Execute returns a missing value as the text "NULL", so a status that really is that text
    // looks the same there. This row puts such a value into the data that has to survive the
    // restore.
    db.Query("UPDATE Quotes SET Status = 'NULL' WHERE QID = 7");
    const QueryResult original = TestDatabase::QuotesExactly(dir.File("quotes.db"));
    const DatabaseBackups backups(*store);
    wxString backup;
    wxString error;
    ASSERT_TRUE(backups.BackUp(FIRST_DAY, backup, error)) << error;

    // The restore has to undo all three kinds of change: every third quote is deleted, many of
    // those left are altered, and one is added.
    db.Query("DELETE FROM Quotes WHERE QID % 3 = 0; UPDATE Quotes SET Customer = 'changed' WHERE QID < 100");
    db.AddQuote("after the backup", "C", "Wood", "S", "10");
    const QueryResult changed = TestDatabase::QuotesExactly(dir.File("quotes.db"));

    wxString safetyCopy;
    // The restore takes place an hour after the backup, so its safety copy gets a name of its own,
    // ending in 100000, and does not collide with the one ending in 090000.
    ASSERT_TRUE(backups.Restore(backup, FIRST_DAY + wxTimeSpan::Hour(), safetyCopy, error)) << error;
    EXPECT_EQ(TestDatabase::QuotesExactly(dir.File("quotes.db")), original);
    EXPECT_EQ(safetyCopy, dir.File("backups/quotes-2024-06-10-100000.db"));
    // The safety copy holds the state just before the restore, not the state that was restored, so
    // a mistaken restore can itself be undone.
    EXPECT_EQ(TestDatabase::QuotesExactly(safetyCopy), changed);
    EXPECT_EQ(backups.Folder().List().size(), 2u);
    wxString problem;
    EXPECT_TRUE(DatabaseFileCheck::QuickCheck(dir.File("quotes.db"), problem)) << problem;
}

// A quote's further positions are part of its backup: the restore brings them back with the quote, its quantity
// and total, as they were.
TEST_F(DatabaseBackupsTest, RestoreBringsBackTheQuotesPositions)
{
    auto store = Configure();
    TestDatabase db(dir.File("quotes.db"));
    const long key = db.AddQuote("Kitchen", "Ann", "Wood", "M", "30");
    db.Query(wxString::Format("UPDATE Quotes SET Quantity = '2' WHERE QID = %ld; INSERT INTO QuotePositions (QID, "
                              "Position, Description, Quantity, Price) VALUES (%ld, '2', 'Fitting', '1', '45.50'), "
                              "(%ld, '3', 'Discount', NULL, '-10')",
                              key, key, key));
    // The total is a stored column, and the rows above were written by plain SQL, so it is
    // computed here: 2 x 30 for the quote itself plus 1 x 45.50 for the fitting gives 105.50. The
    // condition 1 = 1 covers every quote.
    db.Query(DatabaseSchema::RecomputeQuoteTotals(db.Store().Engine(), "1 = 1"));
    const QueryResult quotes = db.Query("SELECT * FROM Quotes");
    const QueryResult positions = db.Query("SELECT * FROM QuotePositions ORDER BY PosID");
    // The discount without a quantity counts for nothing.
    ASSERT_EQ(quotes.at(0).at("Total"), "105.50");
    ASSERT_EQ(positions.size(), 2u);
    const DatabaseBackups backups(*store);
    wxString backup;
    wxString error;
    ASSERT_TRUE(backups.BackUp(FIRST_DAY, backup, error)) << error;

    // One position is deleted, one is altered, and one is added under key 99, which no quote has.
    // Putting back only the positions of known quotes would leave that last one behind.
    db.Query("DELETE FROM QuotePositions WHERE Position = '3'; UPDATE QuotePositions SET Price = '1'; "
             "INSERT INTO QuotePositions (QID, Position) VALUES (99, '2')");
    // The total is now 2 x 30 + 1 x 1 = 61, so the comparison of the Quotes rows also proves that
    // the old total of 105.50 came back.
    db.Query(DatabaseSchema::RecomputeQuoteTotals(db.Store().Engine(), "1 = 1"));

    wxString safetyCopy;
    ASSERT_TRUE(backups.Restore(backup, FIRST_DAY + wxTimeSpan::Hour(), safetyCopy, error)) << error;
    EXPECT_EQ(db.Query("SELECT * FROM Quotes"), quotes);
    EXPECT_EQ(db.Query("SELECT * FROM QuotePositions ORDER BY PosID"), positions);
    // The replaced database, positions and all, is kept.
    QueryResult kept;
    ASSERT_TRUE(DataStore(safetyCopy).Execute("SELECT COUNT(*) AS n FROM QuotePositions", kept, error)) << error;
    // Two positions less the deleted one plus the one under key 99 makes two.
    EXPECT_EQ(kept.at(0).at("n"), "2");
}

// A number once given stays given through a restore: a quote made after the backup is in the safety copy, and its
// customer may hold its number.
TEST_F(DatabaseBackupsTest, RestoreKeepsTheHighestQuoteNumberEverGiven)
{
    const struct
    {
        const char* name;
        bool backupKnowsItsKeys; // false: a backup made before the record of the highest key existed
        int addedAfterBackup;
        const char* deletedAfterBackup;
        const char* next;
    } cases[] = {
        {"a quote made after the backup", true, 1, "", "6"},
        {"the newest quote deleted before the restore", true, 2, "6", "7"},
        {"quotes of the backup deleted since", true, 0, "3, 4", "5"},
        {"a backup made by an earlier version", false, 2, "", "7"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Each case gets a folder of its own, since all of them use the name quotes.db and
        // numbering has to start at 1.
        TempDir caseDir;
        DataStore store(caseDir.File("quotes.db"));
        TestDatabase db(caseDir.File("quotes.db"));
        const auto add = [&store](const wxString& name) {
            return UniqueInsert::Run(store, TABLE_QUOTES, COLUMN_QID, {{COLUMN_NAME, name}}, {}).key;
        };
        for (int quote = 1; quote <= 4; ++quote)
        {
            if (testCase.backupKnowsItsKeys)
                ASSERT_EQ(add(wxString::Format("before %d", quote)), wxString::Format("%d", quote));
            else
                db.Query(wxString::Format("INSERT INTO Quotes (QID, Name) VALUES (%d, 'before')", quote));
        }
        const DatabaseBackups backups(store);
        wxString backup;
        wxString error;
        ASSERT_TRUE(backups.BackUp(FIRST_DAY, backup, error)) << error;
        for (int quote = 0; quote < testCase.addedAfterBackup; ++quote)
            add(wxString::Format("after %d", quote));
        // For an empty text the first character is the terminator, and no DELETE is run.
        if (*testCase.deletedAfterBackup)
            db.Query(wxString("DELETE FROM Quotes WHERE QID IN (") + testCase.deletedAfterBackup + ")");

        wxString safetyCopy;
        ASSERT_TRUE(backups.Restore(backup, FIRST_DAY + wxTimeSpan::Hour(), safetyCopy, error)) << error;
        EXPECT_EQ(db.CountQuotes(), 4);
        // The key is taken only after the restore, through the same store, so this checks the
        // number that the next user would really be given.
        EXPECT_EQ(add("after the restore"), testCase.next);
    }
}

TEST_F(DatabaseBackupsTest, RestoreReplacesADatabaseTooDamagedToOpen)
{
    auto store = Configure();
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(500);
    const DatabaseBackups backups(*store);
    wxString backup;
    wxString error;
    ASSERT_TRUE(backups.BackUp(FIRST_DAY, backup, error)) << error;
    const QueryResult original = TestDatabase::QuotesExactly(dir.File("quotes.db"));

    // The header itself is gone: the engine no longer takes the file for a database.
    std::string bytes = ReadBytes(dir.File("quotes.db"));
    // SQLite's file header is the first 100 bytes. The rest of the file stays intact, and bytes
    // keeps the damaged content for the comparison at the end.
    std::fill_n(bytes.begin(), 100, '\0');
    dir.Write("quotes.db", bytes);
    wxString problem;
    EXPECT_FALSE(DatabaseFileCheck::QuickCheck(dir.File("quotes.db"), problem));

    wxString safetyCopy;
    ASSERT_TRUE(backups.Restore(backup, FIRST_DAY + wxTimeSpan::Hour(), safetyCopy, error)) << error;
    EXPECT_EQ(TestDatabase::QuotesExactly(dir.File("quotes.db")), original);
    // The engine cannot read this file, so the safety copy has to be a copy of its bytes. Whatever
    // might still be salvaged from the damaged database is kept that way.
    EXPECT_TRUE(ReadBytes(safetyCopy) == bytes) << "the damaged file was not kept as it was";
}

TEST(DatabaseFileCheck, QuickCheckFindsOverwrittenPages)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    db.AddManyQuotes(5000);
    wxString problem;
    // The sound file is checked first, so that the failure below can only come from the damage.
    EXPECT_TRUE(DatabaseFileCheck::QuickCheck(dir.File("quotes.db"), problem)) << problem;
    DamageMiddle(dir.File("quotes.db"));
    EXPECT_FALSE(DatabaseFileCheck::QuickCheck(dir.File("quotes.db"), problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(DatabaseFileCheck::QuickCheck(dir.File("missing.db"), problem));
    // SQLite by default creates a missing file when it opens one, so a check that opened the path
    // that way would leave an empty database behind.
    EXPECT_FALSE(wxFileExists(dir.File("missing.db"))) << "checking created the file";
}

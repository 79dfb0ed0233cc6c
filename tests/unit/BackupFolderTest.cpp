// Backup names, which files count as the program's own backups, rotation, and when a backup is due.
#include "data/BackupFolder.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <set>
#include <string>

namespace
{
// Takes year, month and day in the order of the backup names, while the wxDateTime constructor
// wants the day first. The casts narrow int to its unsigned 16-bit parts explicitly.
wxDateTime At(int year, wxDateTime::Month month, int day, int hour, int minute = 0, int second = 0)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year,
                      static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

// Hidden files are listed too, so a leftover temporary file with a leading dot would make a
// comparison fail. A folder that cannot be opened gives an empty set.
std::set<wxString> FilesIn(const wxString& folder)
{
    std::set<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool found = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); found;
         found = dir.GetNext(&name))
        names.insert(name);
    return names;
}
} // namespace

TEST(BackupFolder, NamesBackupsAfterTheDatabaseAndTheTime)
{
    TempDir dir;
    EXPECT_EQ(BackupFolder(dir.File("quotes.db"), "").NameFor(At(2024, wxDateTime::Mar, 5, 7, 8, 9)),
              "quotes-2024-03-05-070809.db");
    // Only the ending .db is dropped from the database name; another ending stays, so shop.sqlite
    // keeps its full name in front of the time.
    EXPECT_EQ(BackupFolder(dir.File("shop.sqlite"), "").NameFor(At(2024, wxDateTime::Dec, 31, 23, 59, 58)),
              "shop.sqlite-2024-12-31-235958.db");
    EXPECT_EQ(BackupFolder(dir.File("quotes.db"), "").Path(), dir.File("backups"));
    // The folder setting is trimmed, and a relative one is taken from the folder of the database.
    // An absolute one is used as it is, less its trailing slash.
    EXPECT_EQ(BackupFolder(dir.File("quotes.db"), "  elsewhere  ").Path(), dir.File("elsewhere"));
    EXPECT_EQ(BackupFolder("quotes.db", "/mnt/stick/").Path(), "/mnt/stick");
    EXPECT_EQ(BackupFolder("quotes.db", "").DatabasePath(), dir.File("quotes.db"));
}

TEST(BackupFolder, OnlyItsOwnNamesCountAsBackups)
{
    // Neither path has to exist, because TimeInName judges the name alone.
    const BackupFolder folder("/data/quotes.db", "");
    // A name counts only when its digits form a real date and time and nothing stands before or
    // after the pattern. 2024 is a leap year and 2023 is not, so 29 February passes in the first
    // and fails in the second.
    const struct
    {
        const char* name;
        bool ownBackup;
    } cases[] = {
        {"quotes-2024-03-05-070809.db", true},
        {"quotes-2024-02-29-235959.db", true},
        {"quotes-2023-02-29-000000.db", false}, // no such day
        {"quotes-2024-13-01-000000.db", false},
        {"quotes-2024-03-05-250000.db", false},
        {"quotes-2024-03-05-0708.db", false},
        {"quotes-2024-03-05-070809.db.tmp", false},
        {".quotes-2024-03-05-070809.db.123-0.tmp", false},
        {"quotes-2024-03-05-070809-copy.db", false},
        {"quotes-old.db", false},
        {"quotes.db", false},
        {"other-2024-03-05-070809.db", false},
        {"myquotes-2024-03-05-070809.db", false},
        {"quotes-2024-03-05-07080x.db", false},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(folder.TimeInName(testCase.name).IsValid(), testCase.ownBackup) << testCase.name;
    EXPECT_EQ(folder.TimeInName("quotes-2024-03-05-070809.db"), At(2024, wxDateTime::Mar, 5, 7, 8, 9));
}

TEST(BackupFolder, RotationKeepsTheNewestOwnBackupsAndEveryOtherFile)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    const BackupFolder folder(dir.File("quotes.db"), "");
    ASSERT_TRUE(wxFileName::Mkdir(folder.Path()));
    // Near misses of the backup pattern: another database's name, month 13, an extra ending, a
    // suffix after the time. Those dated 2020 are older than the real backups, so a rotation that
    // matched names loosely would delete them first.
    const std::set<wxString> strangers = {"notes.txt",
                                          "quotes-old.db",
                                          "other-2024-01-01-000000.db",
                                          "quotes-2024-13-01-000000.db",
                                          "quotes-2020-01-01-000000.db.tmp",
                                          "quotes-2020-01-01-000000-mine.db"};
    for (const auto& name : strangers)
        dir.Write("backups/" + name, "someone else's");
    // Filled in the order of the dates, which lets the tail of the vector stand for the newest
    // backups below.
    std::vector<wxString> made; // newest last
    for (int day = 1; day <= 6; ++day)
    {
        wxString path;
        wxString error;
        ASSERT_TRUE(folder.Create(At(2024, wxDateTime::Jan, day, 9), path, error)) << error;
        made.push_back(wxFileName(path).GetFullName());
    }
    EXPECT_EQ(folder.List().size(), 6u);

    // The counts fall because each pass works on what the one before left: 6 deletes nothing, 4
    // removes 1 and 2 January, and 1 leaves only 6 January.
    for (const size_t keep : {6u, 4u, 1u})
    {
        folder.Rotate(keep);
        std::set<wxString> expected = strangers;
        // Expected are the strangers plus the last keep names. The cast gives the iterator
        // arithmetic a signed offset.
        expected.insert(made.end() - static_cast<long>(keep), made.end());
        EXPECT_EQ(FilesIn(folder.Path()), expected) << "keep " << keep;
        ASSERT_EQ(folder.List().size(), keep);
        EXPECT_EQ(wxFileName(folder.Newest()->path).GetFullName(), made.back());
    }
}

TEST(BackupFolder, DueWithoutABackupOrWhenTheNewestIsADayAway)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    const BackupFolder folder(dir.File("quotes.db"), "");
    const wxDateTime made = At(2024, wxDateTime::Jun, 10, 12);
    // An empty history counts as due, so the very first backup needs no special case in the
    // caller.
    EXPECT_TRUE(folder.IsDue(made));
    wxString path;
    wxString error;
    ASSERT_TRUE(folder.Create(made, path, error)) << error;
    EXPECT_EQ(path, folder.Path() + "/quotes-2024-06-10-120000.db");

    // The limit is 24 hours from the backup at 12:00 on 10 June: 11:59:59 the next day is one
    // second short, 12:00 is due. The distance counts backwards as well: three hours before the
    // backup is not due, nine days before is.
    const struct
    {
        wxDateTime now;
        bool due;
    } cases[] = {
        {made, false},
        {At(2024, wxDateTime::Jun, 11, 11, 59, 59), false},
        {At(2024, wxDateTime::Jun, 11, 12), true},
        {At(2024, wxDateTime::Jun, 20, 8), true},
        {At(2024, wxDateTime::Jun, 10, 9), false}, // the clock went back a little
        {At(2024, wxDateTime::Jun, 1, 9), true},   // a backup dated far ahead must not stop backups
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(folder.IsDue(testCase.now), testCase.due) << testCase.now.FormatISOCombined();
}

TEST(BackupFolder, BackupsInOneSecondTakeTheNextFreeName)
{
    TempDir dir;
    TestDatabase db(dir.File("quotes.db"));
    // The test does not make the folder copies, so Create has to do it.
    const BackupFolder folder(dir.File("quotes.db"), dir.File("copies"));
    const wxDateTime moment = At(2024, wxDateTime::Jun, 10, 12);
    wxString first;
    wxString second;
    wxString error;
    ASSERT_TRUE(folder.Create(moment, first, error)) << error;
    // The same moment is passed again, and the name 120000 is taken. Create moves on to 120001 and
    // leaves the first backup as it was.
    ASSERT_TRUE(folder.Create(moment, second, error)) << error;
    EXPECT_EQ(first, dir.File("copies/quotes-2024-06-10-120000.db"));
    EXPECT_EQ(second, dir.File("copies/quotes-2024-06-10-120001.db"));
}

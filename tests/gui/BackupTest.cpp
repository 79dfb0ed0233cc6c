// Backups in the main window: the start-up backup and check, Back up now, Restore from backup, database information.
#include "app/BackupCommands.h"
#include "app/DialogDatabaseInfo.h"
#include "app/DialogRestore.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "data/DatabaseFileCheck.h"
#include "data/SettingsTable.h"
#include "data/TextUtil.h"
#include "documents/ShopDetails.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/QuotesPageFixture.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include <unistd.h>

namespace
{
// Runs the main window's backup commands on a database file in the test folder and checks the
// message boxes, the status bar, the files left on disk and the stored quotes. OpenWindow has to
// come before any command, because the commands are reached through the frame; it also replaces
// the file chooser with one that records its calls. Answers queued in boxes are used up by the
// dialogs of the next command in the order they were queued. The start-up step is handed its time,
// so the tests fix the dates that appear in backup names. A derived fixture repeats the setup for
// a PostgreSQL database.
const wxDateTime FIRST_DAY(10, wxDateTime::Jun, 2024, 9, 0, 0);
// Must stay below FIRST_DAY, since constants of one file are initialised from top to bottom and
// this one is computed from the other. It is 2024-06-11 09:00, which a backup's name shows as
// 2024-06-11-090000.
const wxDateTime SECOND_DAY = FIRST_DAY + wxDateSpan::Day();
// The number has to make a database whose backup passes the 64 KiB limit of the disk-full case, or
// that backup would succeed. Several tests also derive expected counts and quote numbers from it.
constexpr long STORED_QUOTES = 5000;

class BackupTest : public QuotesPageFixture
{
protected:
    // The chooser can only be set once the window exists, because Commands() goes through the
    // frame. The lambda reads chosenFile when it is called, so a test may set or change the answer
    // after opening the window.
    void OpenWindow(const std::string& extraConfig = std::string())
    {
        CreateMainWindow(extraConfig);
        Commands().SetFileChooser(
            [this](const wxString& title, const wxString& folder, const wxString& name, bool save)
            {
                chooserCalls.push_back({title, folder, name, save});
                return chosenFile;
            });
    }
    // The cast is unchecked and the frame is dereferenced at once, so this needs a window opened
    // by OpenWindow. Tests that destroy the frame must open another before calling it again.
    BackupCommands& Commands() const { return static_cast<TessalyFrame*>(frame)->GetBackupCommands(); }
    wxString BackupFolderPath() const { return dir.File("backups"); }
    // The tests rely on the newest backup coming first: front() is the one made last, and a backup
    // made before a restore is looked up the same way.
    std::vector<BackupFile> Backups() const { return Commands().Backups().Folder().List(); }
    wxString StatusText() const { return static_cast<TessalyFrame*>(frame)->GetStatusBar()->GetStatusText(0); }
    wxString TotalsText() const { return static_cast<TessalyFrame*>(frame)->GetStatusBar()->GetStatusText(1); }
    // Calls the handler directly through the member pointer, so neither a menu item nor event
    // dispatch takes part. The answers for its dialogs must be queued beforehand.
    void Run(void (BackupCommands::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event(wxEVT_MENU);
        (Commands().*handler)(event);
    }
    /// A backup made at the start of the first day, then a quote added after it.
    wxString BackupThenChange()
    {
        Commands().AtStartup(FIRST_DAY);
        // An EXPECT, because the fatal ASSERT macros return without a value and so cannot be used
        // in a function that returns a wxString.
        EXPECT_EQ(Backups().size(), 1u);
        db->AddQuote("after the backup", "C", "Wood", "S", "10");
        return Backups().front().path;
    }

    struct ChooserCall
    {
        wxString title;
        wxString folder;
        wxString name;
        bool save;
    };
    // One entry per call in order, so that a test can tell how often the chooser was opened and
    // whether it was to save or to open.
    std::vector<ChooserCall> chooserCalls;
    // The answer of the replaced chooser; left empty, it stands for a cancelled dialog.
    wxString chosenFile;
};

// A box text without the invisible break opportunities that let the box wrap long paths.
wxString Plain(const RecordedBox& box)
{
    // Works on a copy, so the recorded box keeps its text exactly as it was shown for the failure
    // messages.
    wxString text = box.message;
    text.Replace(wxString(wxUniChar(0x200B)), wxString());
    return text;
}

// Counts only the folder's own files, as the flags leave out wxDIR_DIRS: usb/mine.db does not
// count for the folder above it. Hidden files are included so that a leftover under a dotted name
// is noticed too. A missing folder gives 0 without wxDir trying to open it and logging an error.
size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::Exists(folder) ? wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN) : 0;
}
} // namespace

// Three starts give two backups: 09:00 makes one, 12:00 on the same day finds it and makes none,
// and 09:00 the next day makes the second.
TEST_F(BackupTest, StartUpMakesOneBackupADay)
{
    OpenWindow();
    db->AddManyQuotes(STORED_QUOTES);
    Commands().AtStartup(FIRST_DAY);
    Commands().AtStartup(FIRST_DAY + wxTimeSpan::Hours(3));
    Commands().AtStartup(SECOND_DAY);

    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().message;
    const auto made = Backups();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].path, BackupFolderPath() + "/quotes-2024-06-11-090000.db");
    EXPECT_EQ(made[1].path, BackupFolderPath() + "/quotes-2024-06-10-090000.db");
    // The database has not changed since the second day's backup, so that copy must equal it quote
    // for quote.
    EXPECT_EQ(TestDatabase::QuotesExactly(made[0].path), TestDatabase::QuotesExactly(DatabasePath()));
}

TEST_F(BackupTest, FailedBackupShowsOneWarningAndLeavesNoPartialFile)
{
    // A plain file named stick makes it impossible to create stick/backups, whatever rights the
    // user running the test has.
    dir.Write("stick", "a file where the folder should be");
    const struct
    {
        const char* name;
        std::string config;
        wxString folder;
        // Compared as the start of the reason only. The disk-full case leaves it empty, so there
        // the check ends after "failed: " and accepts whatever wording follows.
        wxString reason;
        bool fullDisk;
    } cases[] = {
        {"folder below a file", "[Backup]\nFolder: stick/backups\n", dir.File("stick/backups"),
         "the folder cannot be created (" + dir.File("stick") + " is a file, not a folder)", false},
        {"disk full", "", dir.File("backups"), "", true},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        OpenWindow(testCase.config);
        // Filled only while empty, so that a database kept from the case before does not grow to
        // 10000 quotes and break the count checked below.
        if (Rows() == 0 && db->CountQuotes() == 0)
            db->AddManyQuotes(STORED_QUOTES);
        boxes.Clear();
        {
            // The limit exists only inside this block, so it covers the backup but neither the
            // filling of the database before it nor the checks after it.
            std::unique_ptr<FileSizeLimit> limit;
            if (testCase.fullDisk)
                limit = std::make_unique<FileSizeLimit>(64 * 1024);
            Commands().AtStartup(FIRST_DAY);
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Warning");
        EXPECT_EQ(boxes.Last().style, wxOK | wxICON_WARNING | wxCENTRE);
        EXPECT_TRUE(Plain(boxes.Last()).StartsWith("The backup of the database into the folder\n" +
                                                    testCase.folder + "\nfailed: " + testCase.reason))
            << boxes.Last().message;
        EXPECT_TRUE(boxes.Last().message.EndsWith("Tessaly goes on without it; the database itself is unchanged."));
        // Holds for both cases: the folder below the stick file was never created and counts as 0,
        // while the disk-full folder may exist but must hold no half-written copy.
        EXPECT_EQ(FilesIn(testCase.folder), 0u) << "a partial backup was left behind";
        EXPECT_EQ(db->CountQuotes(), STORED_QUOTES);
        frame->Destroy();
        // The pointer is cleared because the window may be deleted at any time after Destroy, and
        // the next round opens its own.
        frame = nullptr;
    }
}

TEST_F(BackupTest, ReadOnlyFolderShowsOneWarning)
{
    // Root is not bound by the folder's permission bits, so the backup would succeed and the test
    // would fail for the wrong reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    // Mode 0555 allows listing and entering the folder but not writing, so the backup fails while
    // FilesIn can still count what is there.
    ASSERT_TRUE(wxMkdir(dir.File("locked"), 0555));
    OpenWindow("[Backup]\nFolder: locked\n");
    db->AddQuote("one", "C", "Wood", "S", "10");
    Commands().AtStartup(FIRST_DAY);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(Plain(boxes.Last()).Contains(dir.File("locked") + "\nfailed: Permission denied"))
        << boxes.Last().message;
    EXPECT_EQ(FilesIn(dir.File("locked")), 0u);
}

TEST_F(BackupTest, DamagedFileAtStartUpOffersTheNewestSoundBackup)
{
    const struct
    {
        // Only Yes may restore; No and Cancel must both leave the damaged file as it is.
        int answer;
        bool restored;
    } cases[] = {{wxID_YES, true}, {wxID_NO, false}, {wxID_CANCEL, false}};
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.answer);
        // Each answer starts from nothing: the database object is released before its file is
        // removed, and the backup folder goes too, since backups of the round before would upset
        // the counts of 2 and 3 below.
        db.reset();
        wxRemoveFile(DatabasePath());
        wxFileName::Rmdir(BackupFolderPath(), wxPATH_RMDIR_RECURSIVE);
        OpenWindow();
        db->AddManyQuotes(STORED_QUOTES);
        Commands().AtStartup(FIRST_DAY);
        // Taken before the damage, as the expected content after a restore; the damaged file can
        // no longer be queried for it.
        const QueryResult backedUp = TestDatabase::QuotesExactly(DatabasePath());
        // A newer backup that is itself damaged is passed over.
        ASSERT_TRUE(wxCopyFile(Backups().front().path, BackupFolderPath() + "/quotes-2024-06-10-120000.db"));
        // Its name says 12:00, three hours later than the sound backup of 09:00, so choosing by
        // time alone would offer this one.
        DamageMiddle(BackupFolderPath() + "/quotes-2024-06-10-120000.db");
        DamageMiddle(DatabasePath());
        const std::string damaged = ReadBytes(DatabasePath());

        boxes.Clear();
        boxes.QueueAnswer(testCase.answer);
        // Starts on the next day, when a backup is due again. On the first day none would be made
        // anyway, and the check that a damaged file is not backed up would prove nothing.
        Commands().AtStartup(SECOND_DAY);

        ASSERT_GE(boxes.Count(), 1u);
        const RecordedBox& offer = boxes.Boxes().front();
        EXPECT_EQ(offer.caption, "Error");
        // No is the default button, so pressing Enter by habit does not replace the database.
        EXPECT_EQ(offer.style, wxYES_NO | wxNO_DEFAULT | wxICON_ERROR | wxCENTRE);
        EXPECT_TRUE(Plain(offer).StartsWith("The database file\n" + DatabasePath() + "\nis damaged:\n"))
            << offer.message;
        EXPECT_TRUE(Plain(offer).Contains("The newest backup is\n" + BackupFolderPath() +
                                           "/quotes-2024-06-10-090000.db\nof 2024/06/10 09:00:00."))
            << offer.message;
        EXPECT_EQ(boxes.Count(), 1u);
        if (testCase.restored)
        {
            EXPECT_EQ(TestDatabase::QuotesExactly(DatabasePath()), backedUp);
            EXPECT_EQ(Rows(), STORED_QUOTES);
            // The sound backup of 09:00, the damaged copy of 12:00 and the replaced database file.
            // The last is the newest, so it is at the front and must fail the quick check.
            ASSERT_EQ(Backups().size(), 3u);
            wxString problem;
            EXPECT_FALSE(DatabaseFileCheck::QuickCheck(Backups().front().path, problem))
                << "the damaged file was not kept";
        }
        else
        {
            // Compares inside EXPECT_TRUE, since EXPECT_EQ would print both binary files in full
            // when they differ.
            EXPECT_TRUE(ReadBytes(DatabasePath()) == damaged);
            EXPECT_EQ(Backups().size(), 2u) << "a damaged file was backed up";
        }
        frame->Destroy();
        frame = nullptr;
    }
}

TEST_F(BackupTest, DamagedFileWithoutBackupSaysSo)
{
    OpenWindow();
    db->AddManyQuotes(STORED_QUOTES);
    DamageMiddle(DatabasePath());
    Commands().AtStartup(FIRST_DAY);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().style, wxOK | wxICON_ERROR | wxCENTRE);
    EXPECT_TRUE(Plain(boxes.Last()).EndsWith("There is no sound backup of it in\n" + BackupFolderPath() + "."))
        << boxes.Last().message;
    // The check comes before the backup, so a start with a damaged file does not even create the
    // backup folder.
    EXPECT_FALSE(wxDir::Exists(BackupFolderPath()));
}

TEST_F(BackupTest, BackUpNowWritesTheChosenFile)
{
    OpenWindow();
    db->AddManyQuotes(STORED_QUOTES);
    chosenFile = dir.File("usb/mine.db");
    ASSERT_TRUE(wxMkdir(dir.File("usb")));
    Run(&BackupCommands::OnBackUpNow);

    ASSERT_EQ(chooserCalls.size(), 1u);
    EXPECT_EQ(chooserCalls[0].title, "Back up now");
    EXPECT_EQ(chooserCalls[0].folder, dir.Path());
    // The suggested name must carry a time that the backup folder can read back, so a file saved
    // under it and later put there is recognised as a backup.
    EXPECT_TRUE(Commands().Backups().Folder().TimeInName(chooserCalls[0].name).IsValid()) << chooserCalls[0].name;
    EXPECT_TRUE(chooserCalls[0].save);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(StatusText(), "Backed up to " + chosenFile + ".");
    EXPECT_EQ(TestDatabase::QuotesExactly(chosenFile), TestDatabase::QuotesExactly(DatabasePath()));

    // Cancelled, and the database file itself: nothing is written.
    const std::string before = ReadBytes(DatabasePath());
    chosenFile.clear();
    Run(&BackupCommands::OnBackUpNow);
    EXPECT_EQ(boxes.Count(), 0u);
    // Writing a backup over its own source would destroy the database, so this choice has to end
    // in a message, with every byte of the file unchanged.
    chosenFile = DatabasePath();
    Run(&BackupCommands::OnBackUpNow);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "That is the database file itself. Choose another name for the backup.");
    EXPECT_TRUE(ReadBytes(DatabasePath()) == before);
    EXPECT_EQ(FilesIn(dir.Path()), 2u); // config.ini and quotes.db
    EXPECT_EQ(FilesIn(dir.File("usb")), 1u);
}

TEST_F(BackupTest, RestoreListsTheBackupsWithDateTimeQuotesAndSize)
{
    OpenWindow();
    db->AddManyQuotes(STORED_QUOTES);
    Commands().AtStartup(FIRST_DAY);
    // Added between the two backups so that their quote counts differ, 5000 and 5001, and a row
    // showing the other backup's count is caught.
    db->AddQuote("one more", "C", "Wood", "S", "10");
    Commands().AtStartup(SECOND_DAY);
    // The dialog is only constructed, not shown; its list must be filled by then.
    DialogRestore dialog(frame, BackupFolderPath(), Backups());
    wxListCtrl* list = dialog.List();
    ASSERT_EQ(list->GetItemCount(), 2);
    const struct
    {
        const char* date;
        const char* time;
        const char* quotes;
        const char* file;
    } rows[] = {{"2024/06/11", "09:00:00", "5001", "quotes-2024-06-11-090000.db"},
                {"2024/06/10", "09:00:00", "5000", "quotes-2024-06-10-090000.db"}};
    for (long item = 0; item < 2; ++item)
    {
        EXPECT_EQ(list->GetItemText(item, 0), rows[item].date);
        EXPECT_EQ(list->GetItemText(item, 1), rows[item].time);
        EXPECT_EQ(list->GetItemText(item, 2), rows[item].quotes);
        EXPECT_EQ(list->GetItemText(item, 3), wxFileName(Backups()[item].path).GetHumanReadableSize());
        EXPECT_EQ(list->GetItemText(item, 4), rows[item].file);
    }
    // The newest backup is selected from the start, so OK without a click in the list restores
    // that one.
    ASSERT_NE(dialog.Selected(), nullptr);
    EXPECT_EQ(dialog.Selected()->path, Backups().front().path);
}

TEST_F(BackupTest, RestoreAsksThenReplacesEveryQuoteAndReloadsThePage)
{
    OpenWindow();
    db->AddManyQuotes(STORED_QUOTES);
    const QueryResult original = TestDatabase::QuotesExactly(DatabasePath());
    // Adds quote 5001 after the backup, so that a restore has something to take away.
    BackupThenChange();
    Click(wxID_FIND);
    // A quote saved in this window after the backup, beside the loaded ones.
    AddQuote("just saved", "D", "Metal", "L");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    const QueryResult changed = TestDatabase::QuotesExactly(DatabasePath());

    const struct
    {
        // The answers for the list and then for the question. The restoring case has to be last,
        // because the others expect the changed database and a single backup.
        std::vector<int> answers;
        size_t boxCount;
        bool restored;
    } cases[] = {
        {{wxID_CANCEL}, 1, false},         // the list closed
        {{wxID_OK, wxID_NO}, 2, false},    // the question answered No
        {{wxID_OK, wxID_CANCEL}, 2, false}, // the question closed with Escape
        {{wxID_OK, wxID_YES}, 2, true},
    };
    for (const auto& testCase : cases)
    {
        boxes.Clear();
        for (const int answer : testCase.answers)
            boxes.QueueAnswer(answer);
        Run(&BackupCommands::OnRestore);
        ASSERT_EQ(boxes.Count(), testCase.boxCount);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Restore from backup");
        // The label may be recorded with or without the mnemonic mark, so either form will do.
        EXPECT_TRUE(boxes.Boxes()[0].HasLabel("&Other file...") || boxes.Boxes()[0].HasLabel("Other file..."));
        if (testCase.boxCount > 1)
        {
            const RecordedBox& question = boxes.Boxes()[1];
            EXPECT_EQ(question.message, "Replace the current quotes with the backup of 2024/06/10 09:00:00? The "
                                        "current database is backed up first.");
            EXPECT_EQ(question.caption, "Restore from backup");
            EXPECT_EQ(question.style, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        }
        if (!testCase.restored)
        {
            EXPECT_EQ(TestDatabase::QuotesExactly(DatabasePath()), changed);
            EXPECT_EQ(Backups().size(), 1u);
            // 5000 stored quotes, the one added after the backup and the one saved in the window;
            // a cancelled restore must not reload or drop rows.
            EXPECT_EQ(Rows(), STORED_QUOTES + 2);
        }
    }
    EXPECT_EQ(TestDatabase::QuotesExactly(DatabasePath()), original);
    // The start-up backup and the copy of the replaced database. That copy is checked against the
    // state before the restore, since it is the only way back.
    ASSERT_EQ(Backups().size(), 2u);
    EXPECT_EQ(TestDatabase::QuotesExactly(Backups().front().path), changed) << "the replaced database was not kept";
    EXPECT_EQ(Rows(), STORED_QUOTES);
    // Idle and not saved: row 0 was the quote just saved, and the page now shows freshly loaded
    // rows.
    EXPECT_EQ(Stage(0), STATUS_IDLE);
    EXPECT_EQ(StatusText(), "Restored the backup of 2024/06/10 09:00:00. The replaced database was kept as " +
                                Backups().front().path + ".");
    // The totals count the rows shown now.
    EXPECT_TRUE(TotalsText().StartsWith(FormatCount(STORED_QUOTES) + " quotes")) << TotalsText();
    // The numbers of the quotes made after the backup, still in the kept copy, are not given again.
    AddQuote("after the restore", "E", "Wood", "S");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    // Quotes 5001 and 5002 were made after the backup, so the next number is 5003, although the
    // restored database ends at 5000.
    EXPECT_EQ(wxAtol(Cell(0, QID)), STORED_QUOTES + 3);
}

// The shop details live in the database, so a restore brings back those of the backup, and the next document uses
// them.
TEST_F(BackupTest, RestoreBringsBackTheShopDetailsOfTheBackup)
{
    OpenWindow();
    // Reads the stored values afresh for each save and hands them to Write together with the
    // changes. A failing ASSERT in here leaves only the lambda, not the test.
    const auto save = [this](const SettingsTable::Values& changes)
    {
        SettingsTable::Values read;
        wxString error;
        ASSERT_TRUE(SettingsTable::Read(db->Store(), read, error)) << error;
        ASSERT_EQ(SettingsTable::Write(db->Store(), read, changes, error), SettingsTable::WriteOutcome::Written);
    };
    save({{"Name", "Old Panels"}, {"Footer", "IBAN: DE12 3456\nBIC X"}});
    Commands().AtStartup(FIRST_DAY);
    ASSERT_EQ(Backups().size(), 1u);
    // Phone is set only after the backup, so it must be empty again after the restore; Name and
    // Footer must return to their earlier values.
    save({{"Name", "New Panels"}, {"Footer", ""}, {"Phone", "555"}});
    EXPECT_EQ(ShopDetails::FromStore(*store).name, "New Panels");

    boxes.QueueAnswer(wxID_OK);
    boxes.QueueAnswer(wxID_YES);
    Run(&BackupCommands::OnRestore);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_TRUE(StatusText().StartsWith("Restored the backup of 2024/06/10 09:00:00.")) << StatusText();
    EXPECT_EQ(store->ShopSetting("Name"), "Old Panels") << "read again with the restored database";
    const ShopDetails shop = ShopDetails::FromStore(*store);
    EXPECT_EQ(shop.name, "Old Panels");
    EXPECT_EQ(shop.FooterLines(), (std::vector<wxString>{"IBAN: DE12 3456", "BIC X"}));
    EXPECT_EQ(shop.phone, "");
}

TEST_F(BackupTest, RestoreAsksAboutUnsavedRowsFirst)
{
    OpenWindow();
    db->AddManyQuotes(10);
    BackupThenChange();
    Click(wxID_FIND);
    Edit(3, CUSTOMER, "edited, not saved");
    const QueryResult changed = TestDatabase::QuotesExactly(DatabasePath());

    // Yes comes last because it restores and so discards the edited row that the other two answers
    // must find still modified.
    for (const int answer : {wxID_NO, wxID_CANCEL, wxID_YES})
    {
        SCOPED_TRACE(answer);
        boxes.Clear();
        // The list, the question and then the warning about unsaved rows, in that order. The int
        // conversions give the braced list a single element type.
        for (const int queued : {int(wxID_OK), int(wxID_YES), answer})
            boxes.QueueAnswer(queued);
        Run(&BackupCommands::OnRestore);
        ASSERT_EQ(boxes.Count(), 3u);
        EXPECT_TRUE(boxes.Last().message.StartsWith("Following rows are unsaved")) << boxes.Last().message;
        EXPECT_TRUE(boxes.Last().message.Contains("restore the backup")) << boxes.Last().message;
        if (answer != wxID_YES)
        {
            EXPECT_EQ(TestDatabase::QuotesExactly(DatabasePath()), changed);
            EXPECT_EQ(Stage(3), STATUS_MODIFIED);
            // No copy of the current database was made yet: the user is asked about unsaved rows
            // before anything is written.
            EXPECT_EQ(Backups().size(), 1u);
        }
    }
    // The backup holds 10 quotes; the one added after it is gone, and so is the unsaved edit.
    EXPECT_EQ(db->CountQuotes(), 10);
    EXPECT_EQ(Rows(), 10);
    EXPECT_TRUE(page->UnsavedRows().empty());
}

TEST_F(BackupTest, RestoreRefusesAnOtherFileThatIsDamagedOrNoQuoteDatabase)
{
    OpenWindow();
    db->AddManyQuotes(STORED_QUOTES);
    {
        // The block ends this database object before its file is damaged, so that it does not
        // touch the file afterwards.
        TestDatabase damaged(dir.File("damaged.db"));
        damaged.AddManyQuotes(STORED_QUOTES);
    }
    DamageMiddle(dir.File("damaged.db"));
    dir.Write("notes.db", "these are notes, not quotes");
    const std::string before = ReadBytes(DatabasePath());
    const struct
    {
        wxString file;
        const char* reason;
    } cases[] = {
        {dir.File("damaged.db"), "it is damaged or not a database"},
        {dir.File("notes.db"), "it is damaged or not a database (file is not a database)"},
    };
    for (const auto& testCase : cases)
    {
        boxes.Clear();
        // The dialog's answer is the id of its button for another file. The list opens although no
        // backup exists, since a file from elsewhere can still be chosen.
        boxes.QueueAnswer(DialogRestore::ID_OTHER_FILE);
        chosenFile = testCase.file;
        Run(&BackupCommands::OnRestore);
        // Only the list and the refusal: the question whether to replace the quotes must not
        // appear for a file that cannot be restored.
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_TRUE(Plain(boxes.Last()).StartsWith("The file\n" + testCase.file + "\ncannot be restored: " +
                                                    testCase.reason))
            << boxes.Last().message;
        EXPECT_EQ(boxes.Last().style, wxOK | wxICON_ERROR | wxCENTRE);
        EXPECT_FALSE(chooserCalls.back().save);
    }
    EXPECT_TRUE(ReadBytes(DatabasePath()) == before);
    // The refusal comes before the current database is backed up, so no backup folder is created.
    EXPECT_FALSE(wxDir::Exists(BackupFolderPath()));
}

TEST_F(BackupTest, DatabaseInformationShowsTheFileAndOpensItsFolder)
{
    OpenWindow("[Backup]\nKeep: 5\n");
    db->AddManyQuotes(STORED_QUOTES);
    Commands().AtStartup(FIRST_DAY);
    std::vector<wxString> opened;
    // Records the folder in place of opening it on the desktop, and reports success.
    Commands().SetFolderOpener(
        [&](const wxString& folder)
        {
            opened.push_back(folder);
            return true;
        });
    Run(&BackupCommands::OnDatabaseInformation);
    ASSERT_EQ(boxes.Count(), 1u);
    const RecordedBox& info = boxes.Last();
    EXPECT_EQ(info.caption, "Database information");
    for (const wxString& label :
         {wxString("Database file:"), DatabasePath(), wxString("Quotes:"), wxString("5000"), wxString("File size:"),
          wxString("Newest backup:"), wxString("2024/06/10 09:00:00"), wxString("Backup folder:"), BackupFolderPath(),
          wxString("Backups kept:"), wxString("5")})
        EXPECT_TRUE(info.HasLabel(label)) << label;

    // The buttons need only the two folders, so the first member stays empty.
    DialogDatabaseInfo dialog(frame, DatabaseFacts{{}, dir.Path(), BackupFolderPath()},
                              [&](const wxString& folder)
                              {
                                  opened.push_back(folder);
                                  return true;
                              });
    for (const int id : {DialogDatabaseInfo::ID_OPEN_DATABASE_FOLDER, DialogDatabaseInfo::ID_OPEN_BACKUP_FOLDER})
    {
        auto* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        // A real click names its button as the event's source, so the made-up one does the same
        // before it goes through the button's own handlers.
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    EXPECT_EQ(opened, (std::vector<wxString>{dir.Path(), BackupFolderPath()}));
}

TEST_F(BackupTest, SetupAndDeleteOfTheMaintenanceStripBackUpFirst)
{
    OpenWindow("Debug: 1\n");
    db->AddManyQuotes(10);
    auto* mainWindow = static_cast<TessalyFrame*>(frame);
    wxCommandEvent event(wxEVT_BUTTON);
    mainWindow->SetupDatabase(event);
    EXPECT_EQ(Backups().size(), 1u);
    // Answers the question asked before the tables are dropped; setting up the database needed no
    // answer.
    boxes.QueueAnswer(wxID_YES);
    mainWindow->DropTables(event);
    ASSERT_EQ(Backups().size(), 2u);
    // The newest backup still counts 10 quotes, so it was made before the tables went; the
    // database file itself no longer passes as a quote database.
    EXPECT_EQ(DatabaseFileCheck::CountQuotes(Backups().front().path), 10);
    wxString reason;
    EXPECT_FALSE(DatabaseFileCheck::CheckRestorable(DatabasePath(), reason));
}

class ServerBackupTest : public BackupTest
{
protected:
    // Set in the constructor because googletest calls SetUp only after it, and the fixture has to
    // know the engine by then.
    ServerBackupTest() { engineKind = EngineKind::POSTGRES; }
};

TEST_F(ServerBackupTest, CommandsPointToTheServersOwnBackupsAndStartUpCopiesNothing)
{
    OpenWindow();
    db->AddQuote("on the server", "C", "Wood", "S", "10");
    Commands().AtStartup(FIRST_DAY);
    EXPECT_EQ(boxes.Count(), 0u);
    // Both commands must answer with one box that names the server and pg_dump, and never reach
    // the file chooser.
    for (const auto handler : {&BackupCommands::OnBackUpNow, &BackupCommands::OnRestore})
    {
        boxes.Clear();
        Run(handler);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Backups");
        EXPECT_TRUE(boxes.Last().message.StartsWith("The quotes are kept on the PostgreSQL server (")) << boxes.Last().message;
        EXPECT_TRUE(boxes.Last().message.Contains("pg_dump")) << boxes.Last().message;
    }
    EXPECT_TRUE(chooserCalls.empty());
    boxes.Clear();
    Run(&BackupCommands::OnDatabaseInformation);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().HasLabel("Server:"));
    EXPECT_TRUE(boxes.Last().HasLabel("1"));
    // No local folder may appear, not even from the start-up step, as the quotes are not in a file
    // that could be copied.
    EXPECT_FALSE(wxDir::Exists(BackupFolderPath()));
}

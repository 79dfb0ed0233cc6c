// Backups from the File menu, at start-up and before schema changes, and the restore with its questions.
#include "app/BackupCommands.h"

#include "app/CommandIds.h"
#include "app/DialogRestore.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "data/DatabaseFileCheck.h"
#include "data/SqliteBackup.h"
#include "data/TextUtil.h"
#include "ui/MessageBoxes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

namespace
{
// Copies the quotes database to backup files and puts such a file back in its place, driven by the
// File menu, the program's start and coming schema changes. The back-up and restore commands first
// turn away a database that is not a usable file, then get a path from a list or from the
// replaceable chooseFile function. A restore, whether chosen from the menu or offered at start-up
// for a damaged file, ends in Restore, which asks nothing itself, so its callers must have the
// user's consent first. The frame is told to reload only after the file has been replaced.
const char* const RESTORE_CAPTION = wxTRANSLATE("Restore from backup");
const char* const DATABASE_WILDCARD = wxTRANSLATE("Tessaly databases (*.db)|*.db|All files (*)|*");
constexpr int STATUS_FIELD_MESSAGE = 0;

// One row of the menu table. The handler is a pointer to a member function, so it needs a
// BackupCommands object to be called on; AttachMenu supplies that.
struct BackupMenuItem
{
    int id;
    const char* label;
    const char* help;
    void (BackupCommands::*handler)(wxCommandEvent&);
};

// The order here is the order in the menu. wxTRANSLATE only marks the texts for the catalogue;
// they are translated in AttachMenu, because this table is initialised before a language can have
// been chosen.
const BackupMenuItem MENU_ITEMS[] = {
    {ID_BACK_UP_NOW, wxTRANSLATE("&Back up now..."), wxTRANSLATE("Save a copy of the whole database to a file"),
     &BackupCommands::OnBackUpNow},
    {ID_RESTORE_BACKUP, wxTRANSLATE("&Restore from backup..."), wxTRANSLATE("Replace the quotes by those of a backup"),
     &BackupCommands::OnRestore},
    {ID_DATABASE_INFORMATION, wxTRANSLATE("Database &information..."),
     wxTRANSLATE("Where the quotes are kept, how many there are, and the newest backup"),
     &BackupCommands::OnDatabaseInformation},
};

wxString TimeText(const wxDateTime& time)
{
    return DataStore::FormatTimestamp(time);
}

// Cancelling gives an empty path, which callers must test for. When saving, the dialog itself asks
// before overwriting; when opening, it insists on an existing file.
wxString ChooseWithDialog(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                          bool save)
{
    const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(parent, title, folder, name, wxGetTranslation(DATABASE_WILDCARD), style);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}
} // namespace

// The store is dereferenced to build the backups member, so it must not be null. The file chooser
// and the folder opener start with the real desktop dialogs and can be replaced through the
// setters.
BackupCommands::BackupCommands(TessalyFrame* owner, wxSharedPtr<DataStore> store)
    : frame(owner), dataStore(store), backups(*store), openFolder(DialogDatabaseInfo::DefaultOpener())
{
    chooseFile = [owner](const wxString& title, const wxString& folder, const wxString& name, bool save)
    { return ChooseWithDialog(owner, title, folder, name, save); };
}

void BackupCommands::AttachMenu()
{
    wxMenuBar* menuBar = frame->GetMenuBar();
    // The menu is found by its translated title, so the frame must already have a File menu titled
    // in the same language.
    wxMenu* fileMenu = menuBar->GetMenu(static_cast<size_t>(menuBar->FindMenu(_("&File"))));
    // Above Quit, set apart from it by a line (the export above already has its own).
    size_t position = fileMenu->GetMenuItemCount() > 0 ? fileMenu->GetMenuItemCount() - 1 : 0;
    // The separator goes in at Quit's index and the commands are then inserted before it. With
    // five items, Quit is at 4: the separator takes 4, then the commands take 4, 5 and 6, which
    // moves the separator to 7 and Quit to 8.
    fileMenu->InsertSeparator(position);
    for (const BackupMenuItem& item : MENU_ITEMS)
    {
        fileMenu->Insert(position++, item.id, wxGetTranslation(item.label), wxGetTranslation(item.help));
        const auto handler = item.handler;
        // The binding keeps this object's address, so the object must live as long as the frame
        // can send menu events.
        frame->Bind(
            wxEVT_MENU, [this, handler](wxCommandEvent& event) { (this->*handler)(event); }, item.id);
    }
}

void BackupCommands::AtStartup(const wxDateTime& now)
{
    // With a server, an unusable path or a database file not yet created, there is nothing to
    // check or copy.
    if (!backups.AppliesToFile() || !wxFileName::FileExists(backups.DatabaseFile()))
        return;
    wxString problem;
    if (!DatabaseFileCheck::QuickCheck(backups.DatabaseFile(), problem))
    {
        // No day's backup of a damaged file: it would push a sound backup out of the rotation.
        OfferRestoreOfDamaged(problem);
        return;
    }
    wxString created;
    wxString error;
    // A false result is taken as a failure and brings up the warning; start-up goes on either way.
    if (!backups.BackUpIfDue(now, created, error))
        WarnBackupFailed(error);
}

// Returns nothing, so the caller cannot tell whether a backup was made; the warning box is the
// only sign of a failure.
void BackupCommands::BackUpBeforeChange()
{
    wxString created;
    wxString error;
    if (!backups.BackUpIfExists(wxDateTime::Now(), created, error))
        WarnBackupFailed(error);
}

void BackupCommands::OnBackUpNow(wxCommandEvent&)
{
    // Must come first, since everything below works with the path of a database file.
    if (ExplainServerBackups())
        return;
    const BackupFolder& folder = backups.Folder();
    // The backup folder may not exist before the first backup; the dialog then opens in the
    // database's own folder.
    const wxString startFolder =
        wxFileName::DirExists(folder.Path()) ? folder.Path() : wxFileName(folder.DatabasePath()).GetPath();
    const wxString path = chooseFile(_("Back up now"), startFolder, folder.NameFor(wxDateTime::Now()), true);
    if (path.empty())
        return;
    // Compared as file names rather than as text, so that another spelling of the same path, such
    // as a relative one, is caught too. The copy would otherwise have the open database as both
    // its source and its target.
    if (wxFileName(path).SameAs(wxFileName(backups.DatabaseFile())))
    {
        MessageBoxes::ShowError(_("That is the database file itself. Choose another name for the backup."), _("Error"));
        return;
    }
    wxString error;
    // Copies straight to the chosen path, which may lie outside the backup folder.
    if (!SqliteBackup::CopyToFile(backups.DatabaseFile(), path, error))
    {
        MessageBoxes::Warn(
            wxString::Format(_("The backup into the folder\n%s\nfailed: %s."), wxFileName(path).GetPath(), error),
            _("Warning"));
        return;
    }
    SetStatus(wxString::Format(_("Backed up to %s."), path));
}

void BackupCommands::OnRestore(wxCommandEvent&)
{
    if (ExplainServerBackups())
        return;
    DialogRestore dialog(frame, backups.Folder().Path(), backups.Folder().List());
    const int answer = dialog.ShowModal();
    // OK without a selected backup does nothing, just like Cancel.
    if (answer == wxID_OK && dialog.Selected())
    {
        const BackupFile chosen = *dialog.Selected();
        RestoreAfterQuestion(chosen.path, chosen.time);
    }
    else if (answer == DialogRestore::ID_OTHER_FILE)
    {
        // A file from elsewhere has no entry in the list to take its time from, so TimeOfFile
        // works one out for the question.
        const wxString path = chooseFile(wxGetTranslation(RESTORE_CAPTION), backups.Folder().Path(), wxString(), false);
        if (!path.empty())
            RestoreAfterQuestion(path, TimeOfFile(path));
    }
}

void BackupCommands::OnDatabaseInformation(wxCommandEvent&)
{
    DialogDatabaseInfo dialog(frame, DescribeDatabase(), openFolder);
    dialog.ShowModal();
}

// The file is checked before anything is asked, so the user is not made to decide about a backup
// that cannot be used. Then come the general question, with No as its default, and the one about
// unsaved rows. Each refusal returns before the database is touched; false also covers a restore
// that failed.
bool BackupCommands::RestoreAfterQuestion(const wxString& path, const wxDateTime& time)
{
    wxString reason;
    if (!DatabaseFileCheck::CheckRestorable(path, reason))
    {
        MessageBoxes::ShowError(wxString::Format(_("The file\n%s\ncannot be restored: %s."), path, reason),
                                wxGetTranslation(RESTORE_CAPTION));
        return false;
    }
    const wxString question = wxString::Format(
        _("Replace the current quotes with the backup of %s? The current database is backed up first."),
        TimeText(time));
    if (!MessageBoxes::Ask(question, wxGetTranslation(RESTORE_CAPTION), wxICON_WARNING,
                           MessageBoxes::DefaultAnswer::No))
        return false;
    if (!frame->ConfirmDiscardUnsavedOnEveryPage(
            _("Following rows are unsaved, are you sure you want to restore the backup?")))
        return false;
    return Restore(path, time);
}

// A true result means the user has been told and the calling command must stop. An empty server
// name tells an unusable path from a server.
bool BackupCommands::ExplainServerBackups() const
{
    if (backups.AppliesToFile())
        return false;
    const wxString where =
        backups.ServerName().empty()
            ? wxString(_("The database path is not usable."))
            : wxString::Format(_("The quotes are kept on the PostgreSQL server (%s)."), backups.ServerName());
    MessageBoxes::Explain(where + "\n\n" +
                              _("Tessaly makes no copies of them: the server's own backups apply. Back the database up "
                                "on the server with pg_dump and bring it back with pg_restore, as the README's section "
                                "\"Backups on a server\" describes."),
                          _("Backups"));
    return true;
}

// Used for backups the user did not ask for, at start-up and before schema changes, so the text
// also says that the database is unharmed.
void BackupCommands::WarnBackupFailed(const wxString& reason) const
{
    MessageBoxes::Warn(
        wxString::Format(_("The backup of the database into the folder\n%s\nfailed: %s.\n\nTessaly goes on "
                           "without it; the database itself is unchanged."),
                         backups.Folder().Path(), reason),
        _("Warning"));
}

void BackupCommands::OfferRestoreOfDamaged(const wxString& problem)
{
    const wxString damaged =
        wxString::Format(_("The database file\n%s\nis damaged:\n%s"), backups.DatabaseFile(), problem);
    // Asks for the newest sound backup, not simply the newest one as the information dialog does.
    // Without one there is nothing to offer, and the user only gets the error.
    const auto newest = backups.NewestSound();
    if (!newest)
    {
        MessageBoxes::ShowError(
            damaged + "\n\n" + wxString::Format(_("There is no sound backup of it in\n%s."), backups.Folder().Path()),
            _("Error"));
        return;
    }
    const wxString question =
        damaged + "\n\n" +
        wxString::Format(
            _("The newest backup is\n%s\nof %s.\n\nRestore replaces the damaged file by that backup and keeps "
              "the damaged one in the backup folder; Continue opens it as it is."),
            newest->path, TimeText(newest->time));
    // Continue is the default answer, so pressing Enter does not replace the file. This box
    // already asks for consent, so Restore is called directly, without the questions of
    // RestoreAfterQuestion.
    if (MessageBoxes::Choose(question, _("Error"), wxICON_ERROR, _("&Restore"), _("&Continue"),
                             MessageBoxes::DefaultAnswer::No))
        Restore(newest->path, newest->time);
}

bool BackupCommands::Restore(const wxString& path, const wxDateTime& time)
{
    wxString safetyCopy;
    wxString error;
    // On success safetyCopy names the kept copy of the replaced database, shown in the status line
    // below. On failure the method returns before the frame is told, so the pages keep their rows.
    if (!backups.Restore(path, wxDateTime::Now(), safetyCopy, error))
    {
        MessageBoxes::ShowError(
            wxString::Format(_("The backup was not restored: %s.\n\nThe database is unchanged."), error),
            wxGetTranslation(RESTORE_CAPTION));
        return false;
    }
    // The pages still hold rows of the replaced database until this call.
    frame->DatabaseReplaced();
    SetStatus(wxString::Format(_("Restored the backup of %s. The replaced database was kept as %s."), TimeText(time),
                               safetyCopy));
    return true;
}

// A time in the file's name is preferred, because copying a file can change its modification time.
// That time serves for names from which no valid time can be read.
wxDateTime BackupCommands::TimeOfFile(const wxString& path) const
{
    const wxFileName file(path);
    const wxDateTime named = backups.Folder().TimeInName(file.GetFullName());
    return named.IsValid() ? named : file.GetModificationTime();
}

DatabaseFacts BackupCommands::DescribeDatabase() const
{
    DatabaseFacts facts;
    // The server must be tested first: AppliesToFile is false for a server as well as for an
    // unusable path, so the other order would report a server as a bad path. Both early returns
    // leave the folders empty, and the dialog then shows no folder buttons.
    if (!backups.ServerName().empty())
    {
        facts.lines = {{_("Server:"), backups.ServerName()},
                       {_("Quotes:"), CountQuotes()},
                       {_("Backups:"), _("the server's own (pg_dump); Tessaly makes no copies")}};
        return facts;
    }
    if (!backups.AppliesToFile())
    {
        facts.lines = {{_("Database file:"), _("none: the configured path is not usable")}};
        return facts;
    }
    const wxFileName file(backups.DatabaseFile());
    const auto newest = backups.Folder().Newest();
    // GetSize gives wxInvalidSize for a file that is not there, which must be caught before the
    // number is formatted.
    const wxULongLong bytes = file.GetSize();
    facts.lines = {
        {_("Database file:"), file.GetFullPath()},
        {_("Quotes:"), CountQuotes()},
        {_("File size:"), bytes == wxInvalidSize
                              ? _("no file yet")
                              : wxString::Format(_("%s (%s bytes)"), file.GetHumanReadableSize(), bytes.ToString())},
        {_("Newest backup:"), newest ? TimeText(newest->time) : _("none yet")},
        {_("Backup folder:"), backups.Folder().Path()},
        {_("Backups kept:"), FormatCount(backups.Keep())},
    };
    facts.databaseFolder = file.GetPath();
    facts.backupFolder = backups.Folder().Path();
    return facts;
}

wxString BackupCommands::CountQuotes() const
{
    QueryResult rows;
    wxString error;
    // The alias gives the column the same name on SQLite and PostgreSQL, which name a bare
    // COUNT(*) differently. The test for no rows protects the front() below.
    if (!dataStore->Execute("SELECT COUNT(*) AS n FROM " + TABLE_QUOTES, rows, error) || rows.empty())
        return _("cannot be counted");
    long count = 0;
    rows.front().at("n").ToLong(&count);
    return FormatCount(static_cast<size_t>(count));
}

void BackupCommands::SetStatus(const wxString& text) const
{
    frame->SetStatusText(text, STATUS_FIELD_MESSAGE);
}

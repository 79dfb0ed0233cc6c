// The backup commands of the main window: File > Back up now..., Restore from backup..., Database information...,
// the start-up check and backup, and the backup before the maintenance strip changes the schema.
#pragma once

#include "app/DialogDatabaseInfo.h"
#include "data/DataStore.h"
#include "data/DatabaseBackups.h"

#include <wx/datetime.h>
#include <wx/sharedptr.h>

#include <functional>

class TessalyFrame;
class wxCommandEvent;

class BackupCommands
{
public:
    /// Asks for a file: the dialog's title, the folder it opens in, the suggested name, and whether the file is to
    /// be written (else read); returns the chosen path, or empty text when the user cancels.
    using FileChooser =
        std::function<wxString(const wxString& title, const wxString& folder, const wxString& name, bool save)>;

    BackupCommands(TessalyFrame* frame, wxSharedPtr<DataStore> store);

    /// Adds the three commands to the File menu, above Quit. Call once, after the frame has its menu bar.
    void AttachMenu();
    /// At start-up: checks the database file and, when it is damaged, offers its newest backup; otherwise makes the
    /// day's backup when one is due. Does nothing on a server.
    void AtStartup(const wxDateTime& now);
    /// Before a command that changes the schema: a backup, or a Warning box when it fails (the command goes on).
    void BackUpBeforeChange();

    void OnBackUpNow(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnDatabaseInformation(wxCommandEvent& event);

    /// Restores the backup file made at time after checking it and asking; true when the quotes were replaced.
    bool RestoreAfterQuestion(const wxString& path, const wxDateTime& time);

    void SetFileChooser(const FileChooser& chooser) { chooseFile = chooser; }
    void SetFolderOpener(const DialogDatabaseInfo::FolderOpener& opener) { openFolder = opener; }
    const DatabaseBackups& Backups() const { return backups; }

private:
    /// On a server: says that the server's own backups apply, and returns true.
    bool ExplainServerBackups() const;
    void WarnBackupFailed(const wxString& reason) const;
    void OfferRestoreOfDamaged(const wxString& problem);
    /// Replaces the quotes and reloads the page; the caller has asked every question.
    bool Restore(const wxString& path, const wxDateTime& time);
    wxDateTime TimeOfFile(const wxString& path) const;
    DatabaseFacts DescribeDatabase() const;
    wxString CountQuotes() const;
    void SetStatus(const wxString& text) const;

    TessalyFrame* frame;
    wxSharedPtr<DataStore> dataStore;
    DatabaseBackups backups;
    FileChooser chooseFile;
    DialogDatabaseInfo::FolderOpener openFolder;
};

// The database information dialog: where the quotes are, how many, how big, the newest backup, and the folders.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <utility>
#include <vector>

/// What the dialog shows: label and value lines, and the folders its buttons open (empty for none).
struct DatabaseFacts
{
    std::vector<std::pair<wxString, wxString>> lines;
    wxString databaseFolder;
    wxString backupFolder;
};

class DialogDatabaseInfo : public wxDialog
{
public:
    /// Opens a folder in the desktop's file manager; false when it could not.
    using FolderOpener = std::function<bool(const wxString& folder)>;

    static constexpr int ID_OPEN_DATABASE_FOLDER = wxID_HIGHEST + 210;
    static constexpr int ID_OPEN_BACKUP_FOLDER = wxID_HIGHEST + 211;

    /// Builds the dialog over parent; the caller shows it modally.
    DialogDatabaseInfo(wxWindow* parent, const DatabaseFacts& facts, FolderOpener opener);

    /// The desktop's file manager, through the default application for a folder.
    static FolderOpener DefaultOpener();

private:
    wxSizer* CreateLines(const DatabaseFacts& facts);
    wxSizer* CreateButtons(const DatabaseFacts& facts);
    void Open(const wxString& folder);

    FolderOpener openFolder;
};

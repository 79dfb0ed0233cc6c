// The restore dialog: the backups of the folder with their date, time, quotes and size, and "Other file...".
#pragma once

#include "data/BackupFolder.h"

#include <wx/dialog.h>

#include <vector>

class wxListCtrl;

class DialogRestore : public wxDialog
{
public:
    /// The id with which "Other file..." ends the modal loop.
    static constexpr int ID_OTHER_FILE = wxID_HIGHEST + 200;

    /// Builds the dialog over parent listing backups (newest first, the first one selected); the caller shows it
    /// modally: wxID_OK restores the selected backup, ID_OTHER_FILE asks for a file, wxID_CANCEL does nothing.
    DialogRestore(wxWindow* parent, const wxString& folder, const std::vector<BackupFile>& backups);

    /// The selected backup; none when the list is empty or nothing is selected.
    const BackupFile* Selected() const;
    wxListCtrl* List() const { return list; }

private:
    void FillList();
    wxSizer* CreateButtons();
    void OnEnd(wxCommandEvent& event);

    std::vector<BackupFile> entries;
    wxListCtrl* list = nullptr;
};

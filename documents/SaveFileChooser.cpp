// The save dialog behind every export.
#include "documents/SaveFileChooser.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

SaveFileChooser::Function SaveFileChooser::Dialog(wxWindow* parent)
{
    // The returned function holds the bare parent pointer, so parent must still exist whenever it
    // is called.
    return [parent](const wxString& title, const wxString& defaultName, const wxString& wildcard)
    {
        // The empty third argument names no starting folder, which leaves that choice to the
        // toolkit.
        wxFileDialog dialog(parent, title, wxString(), defaultName, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    };
}

SaveFileChooser::FolderFunction SaveFileChooser::FolderDialog(wxWindow* parent)
{
    return [parent](const wxString& title)
    {
        // With wxDD_DIR_MUST_EXIST the user can pick only a folder that already exists.
        wxDirDialog dialog(parent, title, wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    };
}

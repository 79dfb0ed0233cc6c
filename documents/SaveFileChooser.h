// Asks where an export is written: the toolkit's save or folder dialog, or a replacement that answers without a
// window.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

class SaveFileChooser
{
public:
    /// Takes the dialog's title, the default file name and the file type filter; returns the chosen path, or
    /// empty text when the user cancels.
    using Function =
        std::function<wxString(const wxString& title, const wxString& defaultName, const wxString& wildcard)>;

    /// Takes the dialog's title; returns the chosen folder, or empty text when the user cancels.
    using FolderFunction = std::function<wxString(const wxString& title)>;

    /// The toolkit's save dialog over parent; it asks before replacing an existing file.
    static Function Dialog(wxWindow* parent);
    /// The toolkit's folder dialog over parent.
    static FolderFunction FolderDialog(wxWindow* parent);
};

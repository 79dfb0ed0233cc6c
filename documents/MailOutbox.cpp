// The outbox lives in the user's cache folder rather than the shared temporary folder, so that no other user can
// make or read it, and its files are cleared once they are old instead of being left for the system.
#include "documents/MailOutbox.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace
{
constexpr int PRIVATE_FOLDER = 0700;

wxString OutboxPath()
{
    wxFileName folder(wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Cache), wxString());
    folder.AppendDir("tessaly");
    folder.AppendDir("outbox");
    return folder.GetPath();
}
} // namespace

wxString MailOutbox::Folder()
{
    const wxString folder = OutboxPath();
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, PRIVATE_FOLDER, wxPATH_MKDIR_FULL))
        return wxString();
    return folder;
}

void MailOutbox::RemoveFilesOlderThan(const wxDateTime& time)
{
    const wxString folder = OutboxPath();
    if (!wxFileName::DirExists(folder))
        return;
    wxDir dir(folder);
    wxString name;
    for (bool found = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); found;
         found = dir.GetNext(&name))
    {
        const wxFileName file(folder, name);
        if (file.GetModificationTime().IsValid() && file.GetModificationTime() < time)
            wxRemoveFile(file.GetFullPath());
    }
}

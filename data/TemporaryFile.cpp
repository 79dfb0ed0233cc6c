// Hidden temporary files beside their target, so that a rename can put a finished file in place at once.
#include "data/TemporaryFile.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
constexpr int TEMPORARY_NAME_ATTEMPTS = 100;
}

wxString TemporaryFile::CreateBeside(const wxString& path, wxFile& file)
{
    // The callers report failures in their own boxes; the toolkit's log window would repeat them.
    wxLogNull quiet;
    // Created with the default permissions, so the finished file gets the same rights as any other file the user
    // writes.
    const wxFileName target(path);
    for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS; ++attempt)
    {
        wxFileName temporary(target);
        temporary.SetFullName(wxString::Format(".%s.%lu-%d.tmp", target.GetFullName(), wxGetProcessId(), attempt));
        if (file.Create(temporary.GetFullPath(), false, wxS_DEFAULT))
            return temporary.GetFullPath();
        if (!temporary.FileExists())
            break;
    }
    return wxString();
}

wxString TemporaryFile::LastSystemError()
{
    return wxSysErrorMsgStr(wxSysErrorCode());
}

wxString TemporaryFile::ReserveBeside(const wxString& path, wxString& error)
{
    wxFile placeholder;
    const wxString temporary = CreateBeside(path, placeholder);
    if (temporary.empty())
        error = LastSystemError();
    return temporary;
}

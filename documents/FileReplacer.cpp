// Whole-file writing by temporary file and rename, so a failed export never leaves half a file behind.
#include "documents/FileReplacer.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
constexpr int TEMPORARY_NAME_ATTEMPTS = 100;

wxString LastSystemError()
{
    return wxSysErrorMsgStr(wxSysErrorCode());
}
} // namespace

bool FileReplacer::Write(const wxString& path, const std::string& bytes, wxString& error)
{
    // The caller reports failures in its own box; the toolkit's log window would repeat them.
    wxLogNull quiet;
    wxFile file;
    const wxString temporary = CreateTemporary(path, file);
    if (temporary.empty())
    {
        error = LastSystemError();
        return false;
    }
    bool written = file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Flush();
    if (!written)
        error = LastSystemError();
    if (!file.Close() && written)
    {
        written = false;
        error = LastSystemError();
    }
    if (written && !wxRenameFile(temporary, path, true))
    {
        written = false;
        error = LastSystemError();
    }
    if (!written)
        wxRemoveFile(temporary);
    return written;
}

wxString FileReplacer::CreateTemporary(const wxString& path, wxFile& file)
{
    // Created exclusively with the default permissions, so the finished file gets the same rights as any other
    // file the user writes.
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

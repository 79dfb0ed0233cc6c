// Whole-file writing by temporary file and rename, so a failed export never leaves half a file behind.
#include "documents/FileReplacer.h"

#include "data/TemporaryFile.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace
{
// A file being replaced keeps its permissions: a configuration readable only by its owner stays so.
bool KeepPermissions(const wxString& path, const wxString& temporary)
{
    struct stat target{};
    if (stat(path.fn_str(), &target) != 0)
        return true;
    return chmod(temporary.fn_str(), target.st_mode & 07777) == 0;
}

// A write may take only part of the bytes (a disk filling up); the next one then fails with the reason.
bool WriteAll(wxFile& file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const size_t count = file.Write(bytes.data() + done, bytes.size() - done);
        if (count == 0)
            return false;
        done += count;
    }
    return file.Flush();
}
} // namespace

bool FileReplacer::Write(const wxString& path, const std::string& bytes, wxString& error)
{
    // The caller reports failures in its own box; the toolkit's log window would repeat them.
    wxLogNull quiet;
    wxFile file;
    const wxString temporary = TemporaryFile::CreateBeside(path, file);
    if (temporary.empty())
    {
        error = TemporaryFile::LastSystemError();
        return false;
    }
    bool written = WriteAll(file, bytes);
    if (!written)
        error = TemporaryFile::LastSystemError();
    if (!file.Close() && written)
    {
        written = false;
        error = TemporaryFile::LastSystemError();
    }
    if (written && !KeepPermissions(path, temporary))
    {
        written = false;
        error = TemporaryFile::LastSystemError();
    }
    if (written && !wxRenameFile(temporary, path, true))
    {
        written = false;
        error = TemporaryFile::LastSystemError();
    }
    if (!written)
        wxRemoveFile(temporary);
    return written;
}

// Reading a whole file for the database, and its base64 form.
#include "data/EncodedFile.h"

#include "data/TemporaryFile.h"

#include <wx/base64.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

bool EncodedFile::Read(const wxString& path, wxString& encoded, wxString& error)
{
    if (!wxFileName::FileExists(path))
    {
        error = wxString::Format(_("The file does not exist: %s"), path);
        return false;
    }
    // Silences wxWidgets' own log output for the rest of the function, so a failed open or read
    // reaches the user only through error.
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path))
    {
        error = wxString::Format(_("The file %s cannot be read: %s"), path, TemporaryFile::LastSystemError());
        return false;
    }
    const wxFileOffset length = file.Length();
    // The size is checked before the buffer is allocated; a file of exactly MAX_BYTES (16777216
    // bytes) still passes.
    if (length < 0 || static_cast<unsigned long long>(length) > MAX_BYTES)
    {
        error = wxString::Format(_("The file %s is too large."), path);
        return false;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    // A short read counts as a failure, so encoded is set only from a complete file. An empty file
    // reads 0 of 0 bytes and succeeds.
    if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    {
        error = wxString::Format(_("The file %s cannot be read: %s"), path, TemporaryFile::LastSystemError());
        return false;
    }
    encoded = Encode(bytes);
    return true;
}

std::string EncodedFile::Decode(const wxString& encoded)
{
    // Whitespace, such as line breaks inside the text, is skipped rather than treated as the end
    // of the base64.
    const wxMemoryBuffer buffer = wxBase64Decode(encoded, wxBase64DecodeMode_SkipWS);
    return std::string(static_cast<const char*>(buffer.GetData()), buffer.GetDataLen());
}

wxString EncodedFile::Encode(const std::string& bytes)
{
    return wxBase64Encode(bytes.data(), bytes.size());
}

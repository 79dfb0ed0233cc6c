// Test helper: a fresh temporary directory that becomes the working directory for its lifetime.
#pragma once

#include <wx/string.h>

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return path; }
    /// Absolute path of a file inside the directory.
    wxString File(const wxString& name) const;
    /// Writes a file inside the directory, bytes as given.
    void Write(const wxString& name, const std::string& bytes) const;

private:
    wxString path;
    wxString previousDirectory;
};

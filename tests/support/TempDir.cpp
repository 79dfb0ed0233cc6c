/*
 * Makes a unique directory and works inside it, so relative file names in a test land there.
 */
#include "support/TempDir.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

TempDir::TempDir()
{
    std::string pattern = (wxFileName::GetTempDir() + "/tessaly-test-XXXXXX").ToStdString();
    // mkdtemp replaces the X characters in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    path = wxString::FromUTF8(pattern);
    previousDirectory = wxGetCwd();
    wxSetWorkingDirectory(path);
}

TempDir::~TempDir()
{
    // Steps out first, so the process is not left in a removed directory.
    wxSetWorkingDirectory(previousDirectory);
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const
{
    return path + "/" + name;
}

void TempDir::Write(const wxString& name, const std::string& bytes) const
{
    std::ofstream out(File(name).utf8_string(), std::ios::binary);
    out << bytes;
}

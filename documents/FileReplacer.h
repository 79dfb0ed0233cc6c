// Writes a whole file at once: the bytes go to a temporary file beside the target, which is then renamed over it.
#pragma once

#include <wx/string.h>

#include <string>

class FileReplacer
{
public:
    /// Writes bytes to path, keeping the permissions of a file already there; on failure false with error text, and
    /// the file under path is left as it was.
    static bool Write(const wxString& path, const std::string& bytes, wxString& error);
};

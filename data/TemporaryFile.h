// A new file beside a target path, for writing that ends by renaming it over the target.
#pragma once

#include <wx/string.h>

class wxFile;

class TemporaryFile
{
public:
    /// Creates, exclusively and with the default permissions, a file beside path under a hidden name that no other
    /// file had, opened for writing in file; returns its path, or empty text when none can be made (the system's
    /// error then tells why).
    static wxString CreateBeside(const wxString& path, wxFile& file);
    /// The system's text for the last failed call, such as "Permission denied".
    static wxString LastSystemError();
};

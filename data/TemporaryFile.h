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
    /// Creates an empty, closed temporary file beside path for a writer that opens it by name; returns its path,
    /// or empty text with error set to the system's reason.
    static wxString ReserveBeside(const wxString& path, wxString& error);
};

// Whole-database copies with SQLite's online backup: consistent even while another program writes to the source.
#pragma once

#include <wx/string.h>

class SqliteBackup
{
public:
    /// Writes a copy of the database file at source to target (replacing a file of that name). The copy is made in
    /// a temporary file beside target and renamed to it when complete; on failure false with the reason, and no
    /// partial file is left behind.
    static bool CopyToFile(const wxString& source, const wxString& target, wxString& error);
    /// Replaces every page of the existing database file at target by those of the database file at source, in one
    /// write transaction of target, so other programs on target see either the old or the new content; false with
    /// the reason on failure, target then unchanged.
    static bool CopyOver(const wxString& source, const wxString& target, wxString& error);
};

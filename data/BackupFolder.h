// The program's own backups of one database file: where they go, what they are called, which there are, which go.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <optional>
#include <vector>

struct BackupFile
{
    wxString path;
    wxDateTime time; // when it was made, as its name says
};

class BackupFolder
{
public:
    /// The backups of the database file at databasePath: in folder when it is not blank (a relative folder is taken
    /// from the working directory), else in "backups" beside the database file.
    BackupFolder(const wxString& databasePath, const wxString& folder);

    const wxString& Path() const { return folderPath; }
    const wxString& DatabasePath() const { return databasePath; }
    /// "<database file name without .db>-YYYY-MM-DD-HHMMSS.db" for a backup made at moment.
    wxString NameFor(const wxDateTime& moment) const;
    /// The time a backup name of this database gives; invalid for any other file name.
    wxDateTime TimeInName(const wxString& fileName) const;
    /// The program's backups of this database in the folder, newest first; every other file is left out.
    std::vector<BackupFile> List() const;
    std::optional<BackupFile> Newest() const;
    /// True when there is no backup, or the newest is a day or more away from now (either way, so a clock that was
    /// wrong once cannot stop backups for good).
    bool IsDue(const wxDateTime& now) const;
    enum class CopyKind
    {
        ONLINE, // through the engine: consistent while others write
        BYTES   // the file as it lies on disk, for a file the engine can no longer read
    };

    /// Copies the database into the folder (created when missing) under the name for moment, or for a later second
    /// when that name is taken; false with the reason, and no partial file, when it fails.
    bool Create(const wxDateTime& moment, wxString& createdPath, wxString& error,
                CopyKind kind = CopyKind::ONLINE) const;
    /// Removes the program's backups of this database beyond the newest keep; other files stay.
    void Rotate(size_t keep) const;

private:
    wxString databasePath;
    wxString stem;
    wxString folderPath;
};

// The backups the program makes of its database file, as the [Backup] section of config.ini sets them up.
#pragma once

#include "data/BackupFolder.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <optional>

class DataStore;

class DatabaseBackups
{
public:
    explicit DatabaseBackups(const DataStore& store);

    /// False when the quotes are on a server (whose own backups apply) or no usable database file is configured:
    /// nothing is copied then.
    bool AppliesToFile() const { return !databaseFile.empty(); }
    /// The server as the user may be shown it; empty for a database file.
    const wxString& ServerName() const { return serverName; }
    const wxString& DatabaseFile() const { return databaseFile; }
    const BackupFolder& Folder() const { return folder; }
    /// How many of its backups the program keeps: the Keep setting when it is a whole number of at least 1.
    size_t Keep() const { return keep; }

    /// The newest backup that passes the engine's quick check; none when there is no such backup.
    std::optional<BackupFile> NewestSound() const;
    /// Makes a backup named for now and removes the oldest beyond Keep; false with the reason when it fails.
    bool BackUp(const wxDateTime& now, wxString& createdPath, wxString& error) const;
    /// BackUp, unless there is no database file yet (createdPath then stays empty).
    bool BackUpIfExists(const wxDateTime& now, wxString& createdPath, wxString& error) const;
    /// BackUpIfExists when a backup is due (none yet, or the newest a day or more away from now).
    bool BackUpIfDue(const wxDateTime& now, wxString& createdPath, wxString& error) const;
    /// Replaces the quotes by those of the backup file: checks it first, then keeps a copy of the current database in
    /// the folder (safetyCopy), then copies the backup over the database. False with the reason when any step
    /// fails; the database is unchanged then.
    bool Restore(const wxString& backupPath, const wxDateTime& now, wxString& safetyCopy, wxString& error) const;

private:
    /// Copies the database into the folder before it is replaced; a file too damaged for the engine to read is
    /// copied byte for byte instead.
    bool KeepCurrent(const wxDateTime& now, wxString& safetyCopy, wxString& error) const;

    wxString databaseFile;
    wxString serverName;
    BackupFolder folder;
    size_t keep = 0;
};

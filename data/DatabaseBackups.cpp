// Start-up backups, backups before a change, rotation and restore of the database file.
#include "data/DatabaseBackups.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseFileCheck.h"
#include "data/IssuedKeys.h"
#include "data/SqliteBackup.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/translation.h>

namespace
{
// The engine resolves a relative path against the working directory; the user is shown the whole path.
wxString AbsolutePath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

size_t KeepSetting(const wxString& text)
{
    wxString value = text;
    value.Trim(true).Trim(false);
    long keep = 0;
    return value.ToLong(&keep) && keep >= 1 ? static_cast<size_t>(keep) : DEFAULT_BACKUP_KEEP;
}
} // namespace

DatabaseBackups::DatabaseBackups(const DataStore& store)
    : databaseFile(AbsolutePath(store.DatabaseFile())), serverName(store.Engine().ServerName()),
      folder(databaseFile, store.GetConfigValue(CONFIG_SECTION_BACKUP, CONFIG_KEY_BACKUP_FOLDER)),
      keep(KeepSetting(store.GetConfigValue(CONFIG_SECTION_BACKUP, CONFIG_KEY_BACKUP_KEEP)))
{
}

std::optional<BackupFile> DatabaseBackups::NewestSound() const
{
    wxString problem;
    for (const auto& backup : folder.List())
    {
        if (DatabaseFileCheck::QuickCheck(backup.path, problem))
            return backup;
    }
    return std::nullopt;
}

bool DatabaseBackups::BackUp(const wxDateTime& now, wxString& createdPath, wxString& error) const
{
    createdPath.clear();
    if (!folder.Create(now, createdPath, error))
        return false;
    folder.Rotate(keep);
    return true;
}

bool DatabaseBackups::BackUpIfExists(const wxDateTime& now, wxString& createdPath, wxString& error) const
{
    createdPath.clear();
    if (!AppliesToFile() || !wxFileExists(databaseFile))
        return true;
    return BackUp(now, createdPath, error);
}

bool DatabaseBackups::BackUpIfDue(const wxDateTime& now, wxString& createdPath, wxString& error) const
{
    createdPath.clear();
    if (!AppliesToFile() || !folder.IsDue(now))
        return true;
    return BackUpIfExists(now, createdPath, error);
}

bool DatabaseBackups::Restore(const wxString& backupPath, const wxDateTime& now, wxString& safetyCopy,
                              wxString& error) const
{
    safetyCopy.clear();
    if (!AppliesToFile())
    {
        error = _("the quotes are on a server");
        return false;
    }
    if (wxFileName(backupPath).SameAs(wxFileName(databaseFile)))
    {
        error = _("it is the database file itself");
        return false;
    }
    if (!DatabaseFileCheck::CheckRestorable(backupPath, error))
        return false;
    // A quote made after the backup keeps its number: the customer may hold it, and the safety copy has it.
    DataStore current(databaseFile);
    const IssuedKeys::Highest given = IssuedKeys::ReadGiven(current);
    if (!KeepCurrent(now, safetyCopy, error))
        return false;
    wxString overError;
    // A database file whose header is damaged cannot take the pages in place; the checked backup is then copied
    // beside it and renamed over it.
    if (!SqliteBackup::CopyOver(backupPath, databaseFile, overError) &&
        !SqliteBackup::CopyToFile(backupPath, databaseFile, error))
    {
        error = overError;
        return false;
    }
    wxString keysError;
    // The quotes are back already; should this fail, new keys still continue above every restored one.
    IssuedKeys::KeepAbove(current, given, keysError);
    // Only now, so that the copy being restored is never among the oldest that go.
    folder.Rotate(keep);
    return true;
}

bool DatabaseBackups::KeepCurrent(const wxDateTime& now, wxString& safetyCopy, wxString& error) const
{
    if (!wxFileExists(databaseFile))
        return true;
    wxString onlineError;
    if (folder.Create(now, safetyCopy, onlineError))
        return true;
    if (folder.Create(now, safetyCopy, error, BackupFolder::CopyKind::BYTES))
        return true;
    error = wxString::Format(_("the current database could not be backed up first (%s)"), onlineError);
    return false;
}

// Naming, listing, making and thinning out the backups of a database file.
#include "data/BackupFolder.h"

#include "data/SqliteBackup.h"
#include "data/TemporaryFile.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>

namespace
{
// Backups are recognised purely by their file names: NameFor writes the time into the name and
// TimeInName reads it back, so no index or file date is consulted. List keeps the names that pass
// TimeInName and sorts them, and Newest, IsDue and Rotate work from that list. Create picks a free
// name and copies the database under it, either through SqliteBackup or through CopyBytes. The
// paths and the stem are set in the constructor, and the other methods only read them.
const wxString DEFAULT_FOLDER_NAME = "backups";
const wxString DATABASE_EXTENSION = ".db";
const wxString NAME_TIME_FORMAT = "%Y-%m-%d-%H%M%S";
// "YYYY-MM-DD-HHMMSS" between the stem's dash and the extension
constexpr size_t NAME_TIME_LENGTH = 17;
// Backups in quick succession (before a restore, then Setup) may fall into one second; each takes the next free one.
constexpr int FREE_NAME_ATTEMPTS = 60;

// Checks the shape only: "2024-02-31-101500" passes, with dashes at 4, 7 and 10 and digits
// elsewhere, so TimeInName still has to turn down the impossible day.
bool MatchesTimePattern(const wxString& text)
{
    if (text.length() != NAME_TIME_LENGTH)
        return false;
    for (size_t index = 0; index < text.length(); ++index)
    {
        const bool dash = index == 4 || index == 7 || index == 10;
        if (dash ? text[index] != '-' : !wxIsdigit(text[index]))
            return false;
    }
    return true;
}

// The system only says "File exists" when a file stands where a folder on the way should be; name that file.
wxString WhyNoFolder(const wxString& folder)
{
    // Read first, because the file checks below may replace the system's last error.
    const wxString reason = TemporaryFile::LastSystemError();
    // Walks up from the full path: if /a/b is a file, /a/b/c matches neither test and the next
    // round names /a/b. The first existing folder ends the search, and the system's own reason is
    // returned.
    for (wxFileName part = wxFileName::DirName(folder); part.GetDirCount() > 0; part.RemoveLastDir())
    {
        const wxString path = part.GetPath();
        if (wxFileName::FileExists(path))
            return wxString::Format(_("%s is a file, not a folder"), path);
        if (wxFileName::DirExists(path))
            break;
    }
    return reason;
}

// Through a temporary file, like every other copy, so that a failure leaves nothing under the backup's name.
bool CopyBytes(const wxString& source, const wxString& target, wxString& error)
{
    wxLogNull quiet;
    const wxString temporary = TemporaryFile::ReserveBeside(target, error);
    if (temporary.empty())
        return false;
    if (wxCopyFile(source, temporary, true) && wxRenameFile(temporary, target, true))
        return true;
    // Fetched before the removal below, which could change the system's last error.
    error = TemporaryFile::LastSystemError();
    wxRemoveFile(temporary);
    return false;
}
} // namespace

BackupFolder::BackupFolder(const wxString& database, const wxString& folder)
{
    wxFileName databaseName(database);
    databaseName.MakeAbsolute();
    databasePath = databaseName.GetFullPath();
    stem = databaseName.GetFullName();
    // "shop.db" gives the stem "shop"; a name with another ending, such as "shop.sqlite", is kept
    // whole.
    if (stem.EndsWith(DATABASE_EXTENSION))
        stem.RemoveLast(DATABASE_EXTENSION.length());

    wxString configured = folder;
    configured.Trim(true).Trim(false);
    wxFileName folderName = configured.empty() ? wxFileName::DirName(databaseName.GetPath() + "/" + DEFAULT_FOLDER_NAME)
                                               : wxFileName::DirName(configured);
    folderName.MakeAbsolute();
    folderPath = folderName.GetPath();
}

wxString BackupFolder::NameFor(const wxDateTime& moment) const
{
    return stem + "-" + moment.Format(NAME_TIME_FORMAT) + DATABASE_EXTENSION;
}

wxDateTime BackupFolder::TimeInName(const wxString& fileName) const
{
    const wxString prefix = stem + "-";
    if (!fileName.StartsWith(prefix) || !fileName.EndsWith(DATABASE_EXTENSION))
        return wxDateTime();
    const wxString timeText = fileName.Mid(prefix.length(), NAME_TIME_LENGTH);
    // For the stem "shop" the length must be 5 + 17 + 3 = 25. This keeps out backups of a
    // neighbouring "shop-old.db", whose names also start with "shop-".
    if (fileName.length() != prefix.length() + NAME_TIME_LENGTH + DATABASE_EXTENSION.length() ||
        !MatchesTimePattern(timeText))
        return wxDateTime();
    wxDateTime time;
    wxString::const_iterator end;
    if (!time.ParseFormat(timeText, NAME_TIME_FORMAT, &end) || end != timeText.end())
        return wxDateTime();
    // A name such as 2024-02-31 would otherwise be read as a day in March.
    return time.Format(NAME_TIME_FORMAT) == timeText ? time : wxDateTime();
}

std::vector<BackupFile> BackupFolder::List() const
{
    std::vector<BackupFile> backups;
    wxLogNull quiet;
    wxDir folder(folderPath);
    if (!folder.IsOpened())
        return backups;
    wxString fileName;
    // The wildcard only narrows the search; TimeInName decides what counts as a backup.
    for (bool found = folder.GetFirst(&fileName, stem + "-*" + DATABASE_EXTENSION, wxDIR_FILES); found;
         found = folder.GetNext(&fileName))
    {
        const wxDateTime time = TimeInName(fileName);
        if (time.IsValid())
            backups.push_back(BackupFile{folderPath + "/" + fileName, time});
    }
    std::sort(backups.begin(), backups.end(),
              [](const BackupFile& left, const BackupFile& right) { return left.time > right.time; });
    return backups;
}

std::optional<BackupFile> BackupFolder::Newest() const
{
    const auto backups = List();
    if (backups.empty())
        return std::nullopt;
    return backups.front();
}

bool BackupFolder::IsDue(const wxDateTime& now) const
{
    const auto newest = Newest();
    if (!newest)
        return true;
    // Negative when the newest name lies in the future: three days ahead gives minus three days,
    // which Abs turns into an age that is due.
    const wxTimeSpan age = now.Subtract(newest->time);
    return age.Abs() >= wxTimeSpan::Day();
}

bool BackupFolder::Create(const wxDateTime& moment, wxString& createdPath, wxString& error, CopyKind kind) const
{
    {
        wxLogNull quiet;
        if (!wxFileName::DirExists(folderPath) && !wxFileName::Mkdir(folderPath, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        {
            error = wxString::Format(_("the folder cannot be created (%s)"), WhyNoFolder(folderPath));
            return false;
        }
    }
    wxDateTime time = moment;
    // Only a taken name moves on to the next second, so the name may be up to 59 seconds later
    // than moment; a failed copy ends the search at once.
    for (int attempt = 0; attempt < FREE_NAME_ATTEMPTS; ++attempt, time += wxTimeSpan::Second())
    {
        const wxString path = folderPath + "/" + NameFor(time);
        if (wxFileExists(path))
            continue;
        const bool copied = kind == CopyKind::ONLINE ? SqliteBackup::CopyToFile(databasePath, path, error)
                                                     : CopyBytes(databasePath, path, error);
        if (!copied)
            return false;
        createdPath = path;
        return true;
    }
    error = _("every name for this minute is taken");
    return false;
}

void BackupFolder::Rotate(size_t keep) const
{
    const auto backups = List();
    wxLogNull quiet;
    // Relies on List being newest first: with five backups and keep 3, indexes 3 and 4 go. A keep
    // of 0 removes them all, and a file that cannot be removed does not stop the rest.
    for (size_t index = keep; index < backups.size(); ++index)
        wxRemoveFile(backups[index].path);
}

// Copies between database files through SQLite's backup interface.
#include "data/SqliteBackup.h"

#include "data/SqliteConnection.h"
#include "data/TemporaryFile.h"
#include "data/TextUtil.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <sqlite3.h>

namespace
{
// How often a copy that finds the source locked by a writer tries again, on top of the connection's own wait.
constexpr int LOCKED_RETRIES = 100;
constexpr int LOCKED_PAUSE_MS = 50;

wxString EngineText(const std::string& text)
{
    return FromUtf8Lenient(text.c_str());
}

// Copies every page in one step, so the copy is one consistent state of the source: a writer that commits meanwhile
// waits for the step (or the step waits for it) instead of being half in the copy.
bool Transfer(SqliteConnection& from, SqliteConnection& to, wxString& error)
{
    sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (!backup)
    {
        error = EngineText(to.ErrorMessage());
        return false;
    }
    int result = SQLITE_OK;
    for (int attempt = 0; attempt <= LOCKED_RETRIES; ++attempt)
    {
        result = sqlite3_backup_step(backup, -1);
        if (result != SQLITE_BUSY && result != SQLITE_LOCKED)
            break;
        sqlite3_sleep(LOCKED_PAUSE_MS);
    }
    // Finishing releases the handle on every path; a failed step already rolled the target back.
    const int finished = sqlite3_backup_finish(backup);
    if (result == SQLITE_DONE && finished == SQLITE_OK)
        return true;
    error = FromUtf8Lenient(sqlite3_errstr(result != SQLITE_DONE ? result : finished));
    return false;
}

bool OpenSource(const wxString& path, SqliteConnection& connection, wxString& error)
{
    if (!connection.IsOpen())
    {
        error = wxString::Format(_("cannot open %s: %s"), path, EngineText(connection.ErrorMessage()));
        return false;
    }
    return true;
}

void RemoveWithJournal(const wxString& path)
{
    wxLogNull quiet;
    wxRemoveFile(path);
    if (wxFileExists(path + "-journal"))
        wxRemoveFile(path + "-journal");
}
} // namespace

bool SqliteBackup::CopyToFile(const wxString& source, const wxString& target, wxString& error)
{
    if (!wxFileExists(source))
    {
        error = wxString::Format(_("there is no database file %s"), source);
        return false;
    }
    SqliteConnection from(source.utf8_string(), SqliteConnection::Mode::EXISTING);
    if (!OpenSource(source, from, error))
        return false;

    const wxString temporary = TemporaryFile::ReserveBeside(target, error);
    if (temporary.empty())
        return false;
    bool copied = false;
    {
        SqliteConnection to(temporary.utf8_string(), SqliteConnection::Mode::EXISTING);
        // A new file needs no journal: when the copy fails the whole file goes.
        copied = to.IsOpen() &&
                 sqlite3_exec(to.Handle(), "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!copied)
            error = EngineText(to.ErrorMessage());
        else
            copied = Transfer(from, to, error);
    }
    if (copied && !wxRenameFile(temporary, target, true))
    {
        copied = false;
        error = TemporaryFile::LastSystemError();
    }
    if (!copied)
        RemoveWithJournal(temporary);
    return copied;
}

bool SqliteBackup::CopyOver(const wxString& source, const wxString& target, wxString& error)
{
    if (!wxFileExists(source))
    {
        error = wxString::Format(_("there is no database file %s"), source);
        return false;
    }
    SqliteConnection from(source.utf8_string(), SqliteConnection::Mode::READ_ONLY);
    if (!OpenSource(source, from, error))
        return false;
    SqliteConnection to(target.utf8_string(), SqliteConnection::Mode::EXISTING);
    if (!to.IsOpen())
    {
        error = wxString::Format(_("cannot open %s: %s"), target, EngineText(to.ErrorMessage()));
        return false;
    }
    return Transfer(from, to, error);
}

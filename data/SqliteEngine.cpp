// SQLite statement execution and dialect.
#include "data/SqliteEngine.h"

#include "constants/GeneralConstants.h"
#include "data/RowSink.h"
#include "data/SqlText.h"
#include "data/SqliteConnection.h"
#include "data/TextUtil.h"

#include <sqlite3.h>
#include <wx/translation.h>

SqliteEngine::SqliteEngine(const wxString& path) : databasePath(path) {}

bool SqliteEngine::Run(const wxString& statement, RowSink& sink, wxString& error)
{
    error.clear();
    // The engine speaks UTF-8 whatever the process locale, so names like Zoë survive a C locale.
    SqliteConnection connection(databasePath.utf8_string());
    if (!connection.IsOpen())
    {
        error = wxString::Format(_("Can't open database: %s"), FromUtf8Lenient(connection.ErrorMessage().c_str()));
        return false;
    }
    char* message = nullptr;
    const int result =
        sqlite3_exec(connection.Handle(), statement.utf8_str(), &SqliteEngine::CollectRow, &sink, &message);
    if (result == SQLITE_OK)
        return true;
    const wxString engineMessage = message ? FromUtf8Lenient(message) : FromUtf8Lenient(sqlite3_errstr(result));
    sqlite3_free(message);
    error = wxString::Format(_("SQL error: %s"), engineMessage) + "\n\n" + _("Query:") + " " + statement;
    return false;
}

int SqliteEngine::CollectRow(void* sink, int count, char** values, char** names)
{
    static_cast<RowSink*>(sink)->AddRow(count, values, names);
    return 0;
}

wxString SqliteEngine::KeyColumnType() const
{
    // The key becomes the row id, which an INSERT without it numbers itself.
    return "INTEGER PRIMARY KEY ASC";
}

wxString SqliteEngine::MatchCondition(const wxString& column, const wxString& pattern) const
{
    // The connection's LIKE ignores letter case by Unicode rules, as ILIKE does on the server.
    return column + " LIKE " + pattern;
}

wxString SqliteEngine::ReturnNewKey(const wxString&) const
{
    return "; SELECT " + SQL_LAST_INSERT_ROWID;
}

wxString SqliteEngine::CountChanges(const wxString& update) const
{
    return update + "; SELECT " + SQL_CHANGED_ROWS;
}

wxString SqliteEngine::ContinueKeysAfterHighest(const wxString&, const wxString&) const
{
    // A row id is always one above the highest stored one.
    return wxString();
}

wxString SqliteEngine::FindIndex(const wxString& index) const
{
    return "SELECT name FROM sqlite_master WHERE type = 'index' AND name = " + SqlLiteral(index);
}

wxString SqliteEngine::BeginSerialized(const wxString&) const
{
    // The file's write lock is taken at BEGIN, before anything is read; another instance waits for it.
    return "BEGIN IMMEDIATE; ";
}

// A file's row keys come back once the highest row is deleted, so the highest key each table gave is kept in a small
// table of its own, made when first needed; the data tables stay as they are.
wxString SqliteEngine::PrepareKeyReservation() const
{
    return "CREATE TABLE IF NOT EXISTS " + TABLE_ISSUED_KEYS + " (" + COLUMN_ISSUED_TABLE + " TEXT PRIMARY KEY, " +
           COLUMN_ISSUED_HIGHEST + " INTEGER)";
}

// Above the highest key given and the highest stored, so rows written by other means (a copy) count as well.
wxString SqliteEngine::ReserveNewKey(const wxString& table, const wxString& keyColumn) const
{
    return "INSERT INTO " + TABLE_ISSUED_KEYS + " SELECT " + SqlLiteral(table) + ", IFNULL(MAX(" + keyColumn +
           "), 0) + 1 FROM " + table + " WHERE 1 ON CONFLICT DO UPDATE SET " + COLUMN_ISSUED_HIGHEST + " = MAX(" +
           COLUMN_ISSUED_HIGHEST + " + 1, excluded." + COLUMN_ISSUED_HIGHEST + "); ";
}

wxString SqliteEngine::ReservedKey(const wxString& table) const
{
    return "(SELECT " + COLUMN_ISSUED_HIGHEST + " FROM " + TABLE_ISSUED_KEYS + " WHERE " + COLUMN_ISSUED_TABLE + " = " +
           SqlLiteral(table) + ")";
}

wxString SqliteEngine::EndSerialized() const
{
    // A failure before this point leaves the transaction open, and closing the connection after the text undoes it.
    return "; COMMIT";
}

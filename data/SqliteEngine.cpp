// SQLite statement execution and dialect.
#include "data/SqliteEngine.h"

#include "constants/GeneralConstants.h"
#include "data/RowSink.h"
#include "data/SqlText.h"
#include "data/SqliteConnection.h"
#include "data/SqliteDecimal.h"
#include "data/SqliteMoney.h"
#include "data/TextUtil.h"

#include <sqlite3.h>
#include <wx/translation.h>

#include <vector>

SqliteEngine::SqliteEngine(const wxString& path) : databasePath(path) {}

bool SqliteEngine::IsOpen(const SqliteConnection& connection, wxString& error)
{
    error.clear();
    if (connection.IsOpen())
        return true;
    error = wxString::Format(_("Can't open database: %s"), FromUtf8Lenient(connection.ErrorMessage().c_str()));
    return false;
}

bool SqliteEngine::Run(const wxString& statement, RowSink& sink, wxString& error)
{
    // The engine speaks UTF-8 whatever the process locale, so names like Zoë survive a C locale.
    SqliteConnection connection(databasePath.utf8_string());
    if (!IsOpen(connection, error))
        return false;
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

bool SqliteEngine::RunWithParameters(const wxString& statement, const std::vector<wxString>& parameters, RowSink& sink,
                                     wxString& error)
{
    SqliteConnection connection(databasePath.utf8_string());
    if (!IsOpen(connection, error))
        return false;
    sqlite3_stmt* prepared = nullptr;
    int result = sqlite3_prepare_v2(connection.Handle(), statement.utf8_str(), -1, &prepared, nullptr);
    if (result == SQLITE_OK)
        result = BindAndStep(prepared, parameters, sink);
    sqlite3_finalize(prepared);
    if (result == SQLITE_OK)
        return true;
    error = "SQL error: " + FromUtf8Lenient(connection.ErrorMessage().c_str()) + "\n\nQuery: " + statement;
    return false;
}

int SqliteEngine::BindAndStep(sqlite3_stmt* prepared, const std::vector<wxString>& parameters, RowSink& sink)
{
    for (size_t number = 1; number <= parameters.size(); ++number)
    {
        const int index = sqlite3_bind_parameter_index(prepared, wxString::Format("$%zu", number).utf8_str());
        // A parameter the statement does not mention is left alone, as the server leaves an unused one.
        if (index == 0)
            continue;
        const int bound = sqlite3_bind_text(prepared, index, parameters[number - 1].utf8_str(), -1, SQLITE_TRANSIENT);
        if (bound != SQLITE_OK)
            return bound;
    }
    const int columns = sqlite3_column_count(prepared);
    std::vector<char*> names(static_cast<size_t>(columns));
    std::vector<char*> values(static_cast<size_t>(columns));
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW)
    {
        for (int column = 0; column < columns; ++column)
        {
            names[static_cast<size_t>(column)] = const_cast<char*>(sqlite3_column_name(prepared, column));
            values[static_cast<size_t>(column)] =
                reinterpret_cast<char*>(const_cast<unsigned char*>(sqlite3_column_text(prepared, column)));
        }
        sink.AddRow(columns, values.data(), names.data());
    }
    return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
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

wxString SqliteEngine::NumericValue(const wxString& column) const
{
    return wxString(SqliteDecimal::FUNCTION_NAME) + "(" + column + ")";
}

wxString SqliteEngine::NumericTest(const wxString& column) const
{
    return NumericValue(column) + " IS NOT NULL";
}

wxString SqliteEngine::LineAmount(const wxString& quantity, const wxString& price) const
{
    return wxString(SqliteMoney::LINE_FUNCTION) + "(" + quantity + ", " + price + ")";
}

wxString SqliteEngine::CentsText(const wxString& expression) const
{
    return wxString(SqliteMoney::CENTS_FUNCTION) + "(" + expression + ")";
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

wxString SqliteEngine::TableWithoutIndex(const wxString& table) const
{
    return table + " NOT INDEXED";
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

wxString SqliteEngine::KeepKeysAbove(const wxString& table, const wxString&, const wxString& highest) const
{
    return PrepareKeyReservation() + "; INSERT INTO " + TABLE_ISSUED_KEYS + " (" + COLUMN_ISSUED_TABLE + ", " +
           COLUMN_ISSUED_HIGHEST + ") SELECT " + SqlLiteral(table) + ", IFNULL(" + highest +
           ", 0) WHERE 1 ON CONFLICT DO UPDATE SET " + COLUMN_ISSUED_HIGHEST + " = MAX(" + COLUMN_ISSUED_HIGHEST +
           ", excluded." + COLUMN_ISSUED_HIGHEST + ")";
}

wxString SqliteEngine::ReservedKey(const wxString& table) const
{
    return "(SELECT " + COLUMN_ISSUED_HIGHEST + " FROM " + TABLE_ISSUED_KEYS + " WHERE " + COLUMN_ISSUED_TABLE + " = " +
           SqlLiteral(table) + ")";
}

wxString SqliteEngine::InsertedKey(const wxString& table, const wxString&) const
{
    // The insert took the reserved key, which stays reserved until the text ends.
    return ReservedKey(table);
}

wxString SqliteEngine::EndSerialized() const
{
    // A failure before this point leaves the transaction open, and closing the connection after the text undoes it.
    return "; COMMIT";
}

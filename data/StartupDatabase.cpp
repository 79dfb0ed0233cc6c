// Start-up check of the database file and creation of the missing tables.
#include "data/StartupDatabase.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"

#include <wx/filename.h>

namespace
{
// The lower-case names of the program's tables that the file holds; false when the file cannot be read.
bool ReadTableNames(DataStore& store, QueryResult& tables)
{
    wxString error;
    return store.Execute("SELECT lower(name) AS name FROM sqlite_master WHERE type = 'table' AND lower(name) IN ('" +
                             TABLE_DATABASE.Lower() + "', '" + TABLE_QUOTES.Lower() + "')",
                         tables, error);
}

bool HasTable(const QueryResult& tables, const wxString& table)
{
    for (const auto& row : tables)
    {
        const auto name = row.find("name");
        if (name != row.end() && name->second == table.Lower())
            return true;
    }
    return false;
}
} // namespace

StartupDatabase::State StartupDatabase::Inspect(DataStore& store)
{
    const wxString path = store.DatabaseFile();
    if (path.empty())
        return State::NotAFile;
    if (!wxFileName::FileExists(path))
        return State::Missing;
    QueryResult tables;
    if (!ReadTableNames(store, tables))
        return State::Unreadable;
    return HasTable(tables, TABLE_QUOTES) ? State::Ready : State::WithoutQuotesTable;
}

wxString StartupDatabase::CreateTables(DataStore& store)
{
    // A new file holds no tables, so it gets the same statements as from tessaly-init; a table the file has already
    // is kept as it is.
    QueryResult tables;
    ReadTableNames(store, tables);
    const DatabaseEngine& engine = store.Engine();
    const wxString createDatabase = DatabaseSchema::CreateDatabaseTable(engine);
    const wxString createQuotes = DatabaseSchema::CreateQuotesTable(engine);
    wxString errors;
    QueryResult rows;
    wxString error;
    for (const auto& statement : DatabaseSchema::SetupStatements(engine))
    {
        if ((statement == createDatabase && HasTable(tables, TABLE_DATABASE)) ||
            (statement == createQuotes && HasTable(tables, TABLE_QUOTES)))
            continue;
        if (!store.Execute(statement, rows, error))
            errors += error;
    }
    return errors;
}

// Starting and carrying over the record of the highest keys given, one serialized statement text per table.
#include "data/IssuedKeys.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/SqlText.h"

#include <algorithm>

namespace
{
// The alias both queries in ReadGiven give their result, and the column ReadNumber looks up.
const wxString HIGHEST = "highest";

// A subquery for use inside a larger statement. On an empty table it yields NULL, while the query
// in ReadGiven turns that into 0.
wxString StoredHighest(const SchemaTable& table)
{
    return "(SELECT MAX(" + table.key + ") FROM " + table.name + ")";
}

// highest is put into the statement as SQL, so it may be a subquery (StoredHighest) or a decimal
// number (KeepAbove). The begin, raise and end parts go to the store as one text.
bool RaiseRecord(DataStore& store, const SchemaTable& table, const wxString& highest, wxString& error)
{
    const DatabaseEngine& engine = store.Engine();
    QueryResult rows;
    return store.Execute(engine.BeginSerialized(table.name) + engine.KeepKeysAbove(table.name, table.key, highest) +
                             engine.EndSerialized(),
                         rows, error);
}

// The number a one-row result holds under HIGHEST; nothing when the statement fails or holds none.
bool ReadNumber(DataStore& store, const wxString& statement, long long& number)
{
    QueryResult rows;
    wxString error;
    if (!store.Execute(statement, rows, error) || rows.empty())
        return false;
    const auto value = rows.front().find(HIGHEST);
    return value != rows.front().end() && value->second.ToLongLong(&number);
}
} // namespace

void IssuedKeys::StartFromStoredKeys(DataStore& store)
{
    for (const SchemaTable& table : DatabaseSchema::DataTables())
    {
        // Each table gets its own statement and its error is dropped, so one failing table does
        // not stop those after it.
        wxString ignored;
        RaiseRecord(store, table, StoredHighest(table), ignored);
    }
}

IssuedKeys::Highest IssuedKeys::ReadGiven(DataStore& store)
{
    Highest given;
    for (const SchemaTable& table : DatabaseSchema::DataTables())
    {
        long long stored = 0;
        // A table whose keys cannot be read is skipped rather than entered as 0, which would look
        // like a table that never gave a key.
        if (!ReadNumber(store, "SELECT COALESCE(MAX(" + table.key + "), 0) AS " + HIGHEST + " FROM " + table.name,
                        stored))
            continue;
        // Stays 0 when no record can be read, so the stored key then decides. With stored 7 and
        // recorded 9, after keys 8 and 9 were deleted, the result is 9.
        long long recorded = 0;
        // A file made before the record existed has no table for it.
        ReadNumber(store,
                   "SELECT " + COLUMN_ISSUED_HIGHEST + " AS " + HIGHEST + " FROM " + TABLE_ISSUED_KEYS + " WHERE " +
                       COLUMN_ISSUED_TABLE + " = " + SqlLiteral(table.name),
                   recorded);
        given[table.name] = std::max(stored, recorded);
    }
    return given;
}

bool IssuedKeys::KeepAbove(DataStore& store, const Highest& highest, wxString& error)
{
    error.clear();
    for (const SchemaTable& table : DatabaseSchema::DataTables())
    {
        const auto found = highest.find(table.name);
        wxString tableError;
        // A table without an entry in highest is passed over and is no failure. After an error the
        // loop goes on, so error collects the texts of all tables that failed.
        if (found != highest.end() && !RaiseRecord(store, table, wxString::Format("%lld", found->second), tableError))
            error += tableError;
    }
    return error.empty();
}

// Each write is one statement text inside the table's write lock: the check that nothing changed since the read and
// the write after it see no other writer between them, and the write happens whole or not at all.
#include "data/SettingsTable.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/SqlText.h"

#include <functional>

namespace
{
// NULL and empty text count as the same value, both when reading and when comparing with what was
// read; a bare comparison with NULL would be neither true nor false.
const wxString STORED_VALUE = "COALESCE(" + COLUMN_SETTING_VALUE + ", '')";

// Joins one item per entry in key order, as the map keeps it, with the separator only between
// items; an empty map gives empty text.
wxString JoinedList(const SettingsTable::Values& values, const wxString& separator,
                    const std::function<wxString(const wxString&, const wxString&)>& item)
{
    wxString list;
    for (const auto& [key, value] : values)
        list += (list.empty() ? wxString() : separator) + item(key, value);
    return list;
}

// Holds when a row of the table still has the value `read` gives its key; an unread key must be empty.
wxString MatchesRead(const SettingsTable::Values& read)
{
    const wxString unread = STORED_VALUE + " = ''";
    // With nothing read there is no key to list, and the NOT IN below would get an empty list,
    // which PostgreSQL rejects.
    if (read.empty())
        return unread;
    const wxString known = JoinedList(read, " OR ",
                                      [](const wxString& key, const wxString& value)
                                      {
                                          return "(" + COLUMN_SETTING + " = " + SqlLiteral(key) + " AND " +
                                                 STORED_VALUE + " = " + SqlLiteral(value) + ")";
                                      });
    const wxString keys = JoinedList(read, ", ", [](const wxString& key, const wxString&) { return SqlLiteral(key); });
    // For a read of A = 1 this gives: (Setting is A and value is '1') OR (Setting not in ('A') and
    // value is ''). A row whose key appeared since the read with a value fails both halves.
    return known + " OR (" + COLUMN_SETTING + " NOT IN (" + keys + ") AND " + unread + ")";
}

wxString InsertColumns()
{
    return "INSERT INTO " + TABLE_SETTINGS + " (" + COLUMN_SETTING + ", " + COLUMN_SETTING_VALUE + ", " +
           COLUMN_DATETIME_UPDATED + ") ";
}

// A row for the key, empty, unless the table has one already; the guarded update then finds every key it sets.
wxString InsertMissingKey(const wxString& key, const wxString& stamp)
{
    // The empty row passes the guard of the update when its key was unread or read as empty. If
    // the key was read with a value and its row has gone since, the empty row does not match, and
    // the write ends as a conflict.
    return InsertColumns() + "SELECT " + SqlLiteral(key) + ", '', " + stamp + " WHERE NOT EXISTS (SELECT * FROM " +
           TABLE_SETTINGS + " WHERE " + COLUMN_SETTING + " = " + SqlLiteral(key) + ")";
}

wxString GuardedUpdate(const SettingsTable::Values& read, const SettingsTable::Values& changes, const wxString& stamp)
{
    // The CASE has no ELSE and would give NULL for an unlisted key; the WHERE names the same keys,
    // so each updated row finds its branch. Changes must not be empty, which Write sees to.
    const wxString cases = JoinedList(changes, " ",
                                      [](const wxString& key, const wxString& value)
                                      { return "WHEN " + SqlLiteral(key) + " THEN " + SqlLiteral(value); });
    const wxString keys =
        JoinedList(changes, ", ", [](const wxString& key, const wxString&) { return SqlLiteral(key); });
    // The guard looks at the whole table and not just at the keys being changed: one differing row
    // anywhere keeps every row from being updated.
    return "UPDATE " + TABLE_SETTINGS + " SET " + COLUMN_SETTING_VALUE + " = CASE " + COLUMN_SETTING + " " + cases +
           " END, " + COLUMN_DATETIME_UPDATED + " = " + stamp + " WHERE " + COLUMN_SETTING + " IN (" + keys +
           ") AND NOT EXISTS (SELECT * FROM " + TABLE_SETTINGS + " WHERE NOT (" + MatchesRead(read) + "))";
}

long ChangedRows(const QueryResult& rows)
{
    // Stays 0 when there is no result row, which the callers take as nothing written.
    long count = 0;
    ValueOr(rows.empty() ? QueryRow() : rows.back(), SQL_CHANGED_ROWS).ToLong(&count);
    return count;
}
} // namespace

bool SettingsTable::Read(DataStore& store, Values& values, wxString& error)
{
    QueryResult rows;
    if (!store.Execute("SELECT " + COLUMN_SETTING + ", " + STORED_VALUE + " AS " + COLUMN_SETTING_VALUE + " FROM " +
                           TABLE_SETTINGS + " ORDER BY " + COLUMN_SETID,
                       rows, error))
        return false;
    // Cleared only after the query succeeded, so a failed read leaves the caller's values as they
    // were. Should a key occur in two rows, the one with the higher ID wins.
    values.clear();
    for (const auto& row : rows)
        values[ValueOr(row, COLUMN_SETTING)] = ValueOr(row, COLUMN_SETTING_VALUE);
    return true;
}

SettingsTable::WriteOutcome SettingsTable::Write(DataStore& store, const Values& read, const Values& changes,
                                                 wxString& error)
{
    if (changes.empty())
        return WriteOutcome::Written;
    const DatabaseEngine& engine = store.Engine();
    const wxString stamp = SqlLiteral(DataStore::CurrentTimestamp());
    wxString text = engine.BeginSerialized(TABLE_SETTINGS);
    // The missing rows must come before the update, which can only change rows that exist. They
    // stay outside CountChanges, so that the count tells about the update alone.
    for (const auto& change : changes)
        text += InsertMissingKey(change.first, stamp) + "; ";
    text += engine.CountChanges(GuardedUpdate(read, changes, stamp)) + engine.EndSerialized();
    QueryResult rows;
    if (!store.Execute(text, rows, error))
        return WriteOutcome::Failed;
    // After the inserts every changed key has a row, so a count of 0 means that the guard refused
    // the update.
    return ChangedRows(rows) > 0 ? WriteOutcome::Written : WriteOutcome::Conflict;
}

// Fills the table only while it has no row at all. False covers no values to write, a failed
// statement and a table that already holds something.
bool SettingsTable::WriteIntoEmpty(DataStore& store, const Values& values, wxString& error)
{
    if (values.empty())
        return false;
    const wxString stamp = SqlLiteral(DataStore::CurrentTimestamp());
    const wxString rowsToAdd = JoinedList(values, " UNION ALL ",
                                          [&stamp](const wxString& key, const wxString& value)
                                          {
                                              return "SELECT " + SqlLiteral(key) + " AS K, " + SqlLiteral(value) +
                                                     " AS V, " + stamp + " AS T";
                                          });
    // The emptiness test stands once, outside the union, so it decides for all the rows together:
    // either every value goes in or none.
    const wxString insert = InsertColumns() + "SELECT K, V, T FROM (" + rowsToAdd +
                            ") AS Moved WHERE NOT EXISTS (SELECT * FROM " + TABLE_SETTINGS + ")";
    const DatabaseEngine& engine = store.Engine();
    QueryResult rows;
    const wxString text = engine.BeginSerialized(TABLE_SETTINGS) + engine.CountChanges(insert) + engine.EndSerialized();
    return store.Execute(text, rows, error) && ChangedRows(rows) > 0;
}

// Gives the changes that lead from one set to the other, as Write takes them. From A = 1, B = 2 to
// A = 1, C = 3 it gives B = empty and C = 3.
SettingsTable::Values SettingsTable::Differences(const Values& from, const Values& to)
{
    Values changes;
    for (const auto& [key, value] : to)
    {
        // A missing key compares as empty, so a key that is new but empty is no change.
        if (ValueOf(from, key) != value)
            changes[key] = value;
    }
    for (const auto& [key, value] : from)
    {
        // Rows are never deleted here: a key that is gone from the new set is written as empty,
        // and one that was empty already needs no write.
        if (!value.empty() && !to.count(key))
            changes[key] = wxString();
    }
    return changes;
}

wxString SettingsTable::ValueOf(const Values& values, const wxString& key)
{
    const auto found = values.find(key);
    return found == values.end() ? wxString() : found->second;
}

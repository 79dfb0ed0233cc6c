// The check and the insert share one statement text inside one serialized transaction; the check's row, when
// there is one, comes back under its own name, the new key under SQL_LAST_INSERT_ROWID.
#include "data/UniqueInsert.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/SqlText.h"

namespace
{
// Lower case, so that both engines hand the column back under the same name.
const wxString DUPLICATE_KEY = "duplicate_key";

// Returns the first value found under column in any row, since the rows of a batch can come from
// different statements with different columns. Empty text stands for a missing column and for an
// empty value alike.
wxString ValueOf(const QueryResult& rows, const wxString& column)
{
    for (const auto& row : rows)
    {
        const auto value = row.find(column);
        if (value != row.end())
            return value->second;
    }
    return wxString();
}
} // namespace

wxString UniqueInsert::Conditions(const Values& compared)
{
    wxString conditions;
    // Only the values pass through SqlLiteral; column names enter the statement as they are. The
    // map keeps the names sorted, so equal input always gives the same text.
    for (const auto& [column, value] : compared)
        conditions += (conditions.empty() ? "" : " AND ") + column + " = " + SqlLiteral(value);
    return conditions;
}

InsertOutcome UniqueInsert::Run(DataStore& store, const wxString& table, const wxString& keyColumn,
                                const Values& compared, const Values& written, const InsertOptions& options)
{
    wxString columns;
    wxString values;
    // Names and values grow in the same pass, which keeps the two lists in step. A column must not
    // be in both maps, or it would be listed twice.
    for (const auto* part : {&compared, &written})
    {
        for (const auto& [column, value] : *part)
        {
            columns += (columns.empty() ? "" : ", ") + column;
            values += (values.empty() ? "" : ", ") + SqlLiteral(value);
        }
    }
    const wxString where = DataStore::PrefixIfNotEmpty(" WHERE ", Conditions(compared));
    const wxString noDuplicate = "NOT EXISTS (SELECT 1 FROM " + table + where + ")";
    const DatabaseEngine& engine = store.Engine();
    const wxString reservedKey = engine.ReservedKey(table);
    // When the engine supplies an expression for the key, it goes first in both lists; otherwise
    // the key column is left out of the insert.
    if (!reservedKey.empty())
    {
        columns = keyColumn + ", " + columns;
        values = reservedKey + ", " + values;
    }
    InsertOutcome outcome;
    const wxString preparation = engine.PrepareKeyReservation();
    QueryResult rows;
    // This runs on its own, before the transaction text is even built. On failure kind keeps its
    // initial FAILED, and statement names the text that failed.
    if (!preparation.empty() && !store.Execute(preparation, rows, outcome.error))
    {
        outcome.statement = preparation;
        return outcome;
    }
    // A duplicate uses up a key as well; numbers may have gaps, they never repeat.
    const wxString check = options.refuseDuplicates ? "SELECT " + keyColumn + " AS " + DUPLICATE_KEY + " FROM " +
                                                          table + where + " LIMIT 1; "
                                                    : wxString();
    // The SELECT form yields its one row of values only while no stored row matches. It uses the
    // same condition as the check, so when the check finds a row, the insert adds none.
    const wxString insert =
        options.refuseDuplicates
            ? "INSERT INTO " + table + " (" + columns + ") SELECT " + values + " WHERE " + noDuplicate
            : "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")";
    wxString followUp = options.followUp;
    if (followUp.EndsWith(";"))
        followUp.RemoveLast();
    // The order matters: the check and the insert both come after the opening of the transaction,
    // and the new key is asked for before the follow-up, whose own inserts therefore cannot
    // replace it.
    outcome.statement = engine.BeginSerialized(table) + check + engine.ReserveNewKey(table, keyColumn) + insert +
                        engine.ReturnNewKey(keyColumn) + DataStore::PrefixIfNotEmpty("; ", followUp) +
                        engine.EndSerialized();
    if (!store.Execute(outcome.statement, rows, outcome.error))
        return outcome;
    // Only the check produces this column. If it returned key 17, the outcome is DUPLICATE with
    // key 17; without a check or a match the text is empty and the new key is read instead.
    const wxString duplicate = ValueOf(rows, DUPLICATE_KEY);
    outcome.kind = duplicate.empty() ? InsertOutcome::Kind::INSERTED : InsertOutcome::Kind::DUPLICATE;
    outcome.key = duplicate.empty() ? ValueOf(rows, SQL_LAST_INSERT_ROWID) : duplicate;
    return outcome;
}

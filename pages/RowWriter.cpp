// Saving records: classification against the stored versions, insert or update, and the read-back.
#include "pages/RowWriter.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/QuoteAmounts.h"
#include "data/SqlError.h"
#include "data/SqlText.h"
#include "data/UniqueInsert.h"

#include <wx/translation.h>

#include <algorithm>

const wxString RowWriter::MSG_ID_NOT_FOUND = wxTRANSLATE("ID not found in database.");
const wxString RowWriter::MSG_NO_KEY_RETURNED =
    wxTRANSLATE("The entry was inserted, but the database returned no ID for it.");
const wxString RowWriter::MSG_STORED_NOT_READ =
    wxTRANSLATE("The stored quote could not be read, so nothing was saved.");
const wxString RowWriter::MSG_NOT_READ_BACK =
    wxTRANSLATE("Saved, but it could not be read back: search again to see it.");
const wxString RowWriter::MSG_NOT_SAVED = wxTRANSLATE("Not saved: ");

namespace
{
// A stored value compared as Execute renders it, so a NULL (shown as "NULL") still matches. Plain SQL, so that it
// reads the same on every engine.
wxString StoredValueCondition(const wxString& column, const wxString& value)
{
    return "COALESCE(" + column + ", 'NULL') = " + SqlLiteral(value);
}

SaveOutcome OutcomeFor(const SaveRecord& record)
{
    SaveOutcome outcome;
    outcome.row = record.row;
    outcome.id = record.id;
    return outcome;
}
} // namespace

RowWriter::RowWriter(DataStore& store, const TableDescription& description) : dataStore(store), table(description) {}

SearchCriteria RowWriter::KeyCondition(const wxString& id) const
{
    return {{table.keyColumnName, SearchCriterion{id, true, false}}};
}

std::vector<SaveOutcome> RowWriter::Classify(std::vector<SaveRecord>& records)
{
    wxString keys;
    for (const auto& record : records)
    {
        if (!record.id.empty())
            keys += (keys.empty() ? "" : ", ") + record.id;
    }
    QueryResult stored;
    bool storedUnread = false;
    if (!keys.empty() &&
        !dataStore.ExecuteOrReport(
            "SELECT * FROM " + table.tableName + " WHERE " + table.keyColumnName + " IN (" + keys + ")", stored))
    {
        stored.clear();
        storedUnread = true;
    }
    std::vector<SaveOutcome> outcomes;
    for (auto& record : records)
    {
        if (record.id.empty())
        {
            record.saveStatus = STATUS_NEW;
            outcomes.push_back(OutcomeFor(record));
            continue;
        }
        // Without the stored copy there is no telling whether someone changed it, so nothing is written.
        if (storedUnread)
        {
            outcomes.push_back(Reject(record, STATUS_ERROR, StoredNotRead()));
            continue;
        }
        const auto match = std::find_if(stored.begin(), stored.end(),
                                        [&](const QueryRow& row)
                                        {
                                            const auto key = row.find(table.keyColumnName);
                                            return key != row.end() && key->second == record.id;
                                        });
        if (match == stored.end())
            outcomes.push_back(Reject(record, STATUS_ERROR, wxGetTranslation(MSG_ID_NOT_FOUND)));
        else if (!StoredVersionMatches(record, *match))
            outcomes.push_back(Reject(record, STATUS_OBSOLETE, wxGetTranslation(MSG_CHANGED_MEANWHILE)));
        else
        {
            record.saveStatus = STATUS_MODIFIED;
            outcomes.push_back(OutcomeFor(record));
        }
    }
    return outcomes;
}

// Time stamps have a resolution of one second, so the loaded field values are compared as well: a change stored
// within the same second as the row's stamp still shows.
bool RowWriter::StoredVersionMatches(const SaveRecord& record, const QueryRow& stored) const
{
    return std::all_of(record.loaded.begin(), record.loaded.end(),
                       [&stored](const auto& loaded) { return ValueOr(stored, loaded.first) == loaded.second; });
}

SaveOutcome RowWriter::Reject(SaveRecord& record, const wxString& status, const wxString& message) const
{
    record.saveStatus = status;
    SaveOutcome outcome = OutcomeFor(record);
    outcome.result = SaveOutcome::Result::Rejected;
    outcome.status = status;
    outcome.message = message;
    return outcome;
}

wxString RowWriter::SharedFields(const std::map<wxString, wxString>& compared) const
{
    // In the order the page names the fields that tell entries apart, as the user sees them.
    std::vector<wxString> columns = table.duplicateColumns;
    if (columns.empty())
    {
        for (const auto& field : compared)
            columns.push_back(field.first);
    }
    wxString fields;
    for (const wxString& column : columns)
    {
        const auto label = table.fieldLabels.find(column);
        fields += (fields.empty() ? "" : ", ") + (label == table.fieldLabels.end() ? column : label->second) +
                  ": \"" + ValueOr(compared, column) + "\"";
    }
    return fields;
}

wxString RowWriter::StoredNotRead() const
{
    return wxGetTranslation(table.storedNotRead);
}

SaveOutcome RowWriter::Write(SaveRecord& record)
{
    return record.saveStatus == STATUS_NEW ? Insert(record) : Update(record);
}

SaveOutcome RowWriter::Insert(SaveRecord& record)
{
    record.generated = DataStore::CurrentTimestamp();
    record.newUpdated = record.generated;
    UniqueInsert::Values compared = record.values;
    compared.erase(table.keyColumnName);
    UniqueInsert::Values written = {{table.generatedColumnName, record.generated},
                                    {table.updatedColumnName, record.newUpdated}};
    // A new entry has no further lines yet, so its total is its own line.
    if (!table.totalColumn.empty())
    {
        const auto cents = QuoteAmounts::LineCents(ValueOr(record.values, COLUMN_QUANTITY).utf8_string(),
                                                   ValueOr(record.values, COLUMN_PRICE).utf8_string());
        if (cents)
            written[table.totalColumn] = wxString::FromUTF8(QuoteAmounts::CentsText(*cents));
    }
    // Fields that do not tell entries apart (a price's amount) are written but not compared.
    const auto& distinguishing = table.duplicateColumns;
    for (auto field = compared.begin(); !distinguishing.empty() && field != compared.end();)
    {
        if (std::find(distinguishing.begin(), distinguishing.end(), field->first) != distinguishing.end())
            ++field;
        else
        {
            written.insert(*field);
            field = compared.erase(field);
        }
    }
    const InsertOutcome inserted =
        UniqueInsert::Run(dataStore, table.tableName, table.keyColumnName, compared, written,
                          InsertOptions{table.refusesDuplicates, ParentTotalStatement(record)});
    if (inserted.kind == InsertOutcome::Kind::FAILED)
    {
        // The check and the insert failed together, so nothing was stored without being checked.
        ShowSqlError(inserted.error, inserted.statement);
        return Reject(record, STATUS_ERROR, wxGetTranslation(MSG_NOT_SAVED) + inserted.error.BeforeFirst('\n'));
    }
    if (inserted.kind == InsertOutcome::Kind::DUPLICATE)
        return Reject(record, STATUS_ERROR,
                      wxString::Format(wxGetTranslation(table.duplicateOf), inserted.key, SharedFields(compared)));
    if (inserted.key.empty())
        return Reject(record, STATUS_ERROR, wxGetTranslation(MSG_NO_KEY_RETURNED));
    record.id = inserted.key;
    return ReadBack(record);
}

SaveOutcome RowWriter::Update(SaveRecord& record)
{
    record.values[table.updatedColumnName] = DataStore::CurrentTimestamp();
    QueryResult rows;
    if (!dataStore.ExecuteOrReport(BuildUpdateStatement(record), rows))
        return OutcomeFor(record);
    if (ValueOr(rows.empty() ? QueryRow() : rows.front(), SQL_CHANGED_ROWS) != "1")
        return NotUpdated(record);
    return ReadBack(record);
}

// The stored version changed between the comparison and the write, so nothing was overwritten. Whether it is gone
// or was changed only a check can tell; a check that fails tells neither.
SaveOutcome RowWriter::NotUpdated(SaveRecord& record)
{
    const wxString check = "SELECT " + table.keyColumnName + " FROM " + table.tableName + " WHERE " +
                           table.keyColumnName + " = " + record.id;
    QueryResult rows;
    if (!dataStore.ExecuteOrReport(check, rows))
        return Reject(record, STATUS_ERROR, StoredNotRead());
    return rows.empty() ? Reject(record, STATUS_ERROR, wxGetTranslation(MSG_ID_NOT_FOUND))
                        : Reject(record, STATUS_OBSOLETE, wxGetTranslation(MSG_CHANGED_MEANWHILE));
}

wxString RowWriter::UnchangedSinceLoad(const SaveRecord& record) const
{
    wxString conditions = table.keyColumnName + " = " + record.id;
    for (const auto& [column, value] : record.loaded)
    {
        // The quote a line belongs to never changes, and the engine keeps it as a number, not as text.
        if (column != table.parentTotalColumn)
            conditions += " AND " + StoredValueCondition(column, value);
    }
    return conditions;
}

wxString RowWriter::GuardedDelete(const SaveRecord& record) const
{
    const DatabaseEngine& engine = dataStore.Engine();
    const wxString unchanged = UnchangedSinceLoad(record);
    const wxString deleteEntry = engine.CountChanges("DELETE FROM " + table.tableName + " WHERE " + unchanged);
    if (table.ownedRows.empty())
        return deleteEntry;
    // The owned rows go first, while the entry still shows whether it is as loaded; an entry changed meanwhile keeps
    // them, and a delete that fails half-way takes nothing with it.
    wxString owned;
    for (const auto& [ownedTable, column] : table.ownedRows)
        owned += "DELETE FROM " + ownedTable + " WHERE " + ownedTable + "." + column + " = " + SqlLiteral(record.id) +
                 " AND EXISTS (SELECT 1 FROM " + table.tableName + " WHERE " + unchanged + "); ";
    return engine.BeginSerialized(table.tableName) + owned + deleteEntry + engine.EndSerialized();
}

bool RowWriter::CountOwnedRows(const std::vector<wxString>& ids, std::vector<std::map<wxString, size_t>>& counts)
{
    counts.assign(table.ownedRows.size(), {});
    if (ids.empty())
        return true;
    wxString keys;
    for (const wxString& id : ids)
        keys += (keys.empty() ? "" : ", ") + SqlLiteral(id);
    for (size_t index = 0; index < table.ownedRows.size(); ++index)
    {
        const auto& [ownedTable, column] = table.ownedRows[index];
        // Lower-case names, which both engines hand back as written.
        QueryResult rows;
        if (!dataStore.ExecuteOrReport("SELECT " + column + " AS owner_key, COUNT(*) AS owned_rows FROM " + ownedTable +
                                           " WHERE " + column + " IN (" + keys + ") GROUP BY " + column,
                                       rows))
            return false;
        for (const QueryRow& row : rows)
        {
            unsigned long count = 0;
            ValueOr(row, "owned_rows").ToULong(&count);
            counts[index][ValueOr(row, "owner_key")] = count;
        }
    }
    return true;
}

wxString RowWriter::BuildUpdateStatement(const SaveRecord& record) const
{
    wxString assignments;
    for (const auto& [column, value] : record.values)
    {
        if (column == table.keyColumnName)
            continue;
        assignments += (assignments.empty() ? "" : ", ") + column + " = " + SqlLiteral(value);
    }
    // The total follows the new quantity and price in the same statement, with the lines stored beside them.
    if (!table.totalColumn.empty())
        assignments +=
            ", " + table.totalColumn + " = " +
            DatabaseSchema::QuoteTotal(dataStore.Engine(), SqlLiteral(ValueOr(record.values, COLUMN_QUANTITY)),
                                       SqlLiteral(ValueOr(record.values, COLUMN_PRICE)));
    // The write only happens while the database still holds the version the row was loaded with.
    return WithParentTotal(dataStore.Engine().CountChanges("UPDATE " + table.tableName + " SET " + assignments +
                                                           " WHERE " + UnchangedSinceLoad(record)),
                           record);
}

wxString RowWriter::DeleteStatement(const SaveRecord& record) const
{
    // An entry that owns rows of other tables belongs to no quote, and a quote's line owns none.
    if (table.parentTotalColumn.empty())
        return GuardedDelete(record);
    return WithParentTotal(
        dataStore.Engine().CountChanges("DELETE FROM " + table.tableName + " WHERE " + UnchangedSinceLoad(record)),
        record);
}

wxString RowWriter::ParentTotalStatement(const SaveRecord& record) const
{
    if (table.parentTotalColumn.empty())
        return wxString();
    // The loaded version names the quote of a stored line; a new line names it among its values.
    const auto loaded = record.loaded.find(table.parentTotalColumn);
    const wxString quote =
        loaded != record.loaded.end() ? loaded->second : ValueOr(record.values, table.parentTotalColumn);
    return DatabaseSchema::RecomputeQuoteTotals(dataStore.Engine(), COLUMN_QID + " = " + SqlLiteral(quote));
}

wxString RowWriter::ValuesAlong(const SaveRecord& record) const
{
    // Only where the write went ahead: the entry then holds the value and the stamp just written.
    const wxString stamp = SqlLiteral(ValueOr(record.values, table.updatedColumnName));
    wxString statements;
    for (const ValueChange& change : record.along)
        statements += "UPDATE " + change.table + " SET " + change.column + " = " + SqlLiteral(change.to) + ", " +
                      change.updatedColumn + " = " + stamp + " WHERE " + change.column + " = " +
                      SqlLiteral(change.from) + " AND EXISTS (SELECT 1 FROM " + table.tableName + " WHERE " +
                      table.keyColumnName + " = " + SqlLiteral(record.id) + " AND " + table.updatedColumnName + " = " +
                      stamp + ");";
    return statements;
}

wxString RowWriter::WithParentTotal(const wxString& write, const SaveRecord& record) const
{
    wxString total = ParentTotalStatement(record) + ValuesAlong(record);
    if (total.empty())
        return write;
    // A guarded write that changed nothing leaves the lines as they were, and so the recomputed Total.
    total.RemoveLast();
    const DatabaseEngine& engine = dataStore.Engine();
    return engine.BeginSerialized(table.tableName) + write + "; " + total + engine.EndSerialized();
}

SaveOutcome RowWriter::ReadBack(SaveRecord& record)
{
    SaveOutcome outcome = OutcomeFor(record);
    QueryResult rows;
    if (dataStore.ExecuteOrReport(dataStore.BuildSelect(table.tableName, table.keyColumnName, KeyCondition(record.id)),
                                  rows) &&
        !rows.empty())
    {
        outcome.result = SaveOutcome::Result::Saved;
        outcome.status = STATUS_SAVED;
        outcome.stored = rows.front();
        return outcome;
    }
    // Saving it again must update the same record instead of inserting it a second time, so the row learns the key
    // and the stamps that were written.
    const bool inserted = !record.newUpdated.empty();
    record.saveStatus = STATUS_ERROR;
    outcome.result = SaveOutcome::Result::SavedUnread;
    outcome.status = STATUS_ERROR;
    outcome.message = wxGetTranslation(MSG_NOT_READ_BACK);
    outcome.generated = record.generated;
    outcome.updated = inserted ? record.newUpdated : ValueOr(record.values, table.updatedColumnName);
    outcome.values = record.values;
    return outcome;
}

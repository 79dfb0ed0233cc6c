// Duplicating a quote: the copy's columns, its positions under the new key, and the read-back.
#include "pages/QuoteDuplicator.h"

#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/PositionCopy.h"
#include "data/SqlText.h"

// Lower case, so that both engines hand it back under the same name.
const wxString QuoteDuplicator::COPY_KEY = "copy_key";

QuoteDuplicator::QuoteDuplicator(DataStore& store, const TableDescription& quotes) : dataStore(store), table(quotes) {}

wxString QuoteDuplicator::Statement(const SaveRecord& quote, const wxString& stamp) const
{
    const DatabaseEngine& engine = dataStore.Engine();
    const wxString now = SqlLiteral(stamp);
    const wxString asLoaded = RowWriter(dataStore, table).UnchangedSinceLoad(quote);
    // Inside a select of its own, so that the names of the quote's columns mean the source quote's.
    const wxString source = " FROM " + table.tableName + " source WHERE " + asLoaded;
    wxString columns;
    wxString values;
    const wxString reservedKey = engine.ReservedKey(table.tableName);
    if (!reservedKey.empty())
    {
        columns = table.keyColumnName;
        values = reservedKey;
    }
    for (const wxString& column : DatabaseSchema::QuotesTextColumns())
    {
        // The total is the database's to write, from the copied lines.
        if (column == table.totalColumn)
            continue;
        wxString value = column;
        if (column == COLUMN_STATUS)
            value = SqlLiteral(QUOTE_STATUS_DRAFT);
        else if (column == table.generatedColumnName || column == table.updatedColumnName)
            value = now;
        columns += (columns.empty() ? "" : ", ") + column;
        values += (values.empty() ? "" : ", ") + value;
    }
    const wxString copyKey = engine.InsertedKey(table.tableName, table.keyColumnName);
    const wxString copied = table.keyColumnName + " IN (SELECT " + copyKey + source + ")";
    return engine.BeginSerialized(table.tableName) + engine.ReserveNewKey(table.tableName, table.keyColumnName) +
           "INSERT INTO " + table.tableName + " (" + columns + ") SELECT " + values + source + "; " +
           PositionCopy::Positions(copyKey, TABLE_POSITIONS + "." + COLUMN_POSITION,
                                   TABLE_POSITIONS + "." + COLUMN_POSITION_QUOTE + " = " + SqlLiteral(quote.id) +
                                       " AND EXISTS (SELECT 1" + source + ")",
                                   now) +
           " " + DatabaseSchema::RecomputeQuoteTotals(engine, copied) + " SELECT " + copyKey + " AS " + COPY_KEY +
           source + engine.EndSerialized();
}

SaveOutcome QuoteDuplicator::Duplicate(const SaveRecord& quote)
{
    SaveOutcome outcome;
    outcome.row = quote.row;
    const wxString preparation = dataStore.Engine().PrepareKeyReservation();
    QueryResult rows;
    if ((!preparation.empty() && !dataStore.ExecuteOrReport(preparation, rows)) ||
        !dataStore.ExecuteOrReport(Statement(quote, DataStore::CurrentTimestamp()), rows))
        return outcome;
    const wxString key = ValueOr(rows.empty() ? QueryRow() : rows.front(), COPY_KEY);
    RowWriter writer(dataStore, table);
    if (key.empty())
    {
        // Nothing was copied: the stored version tells whether another user changed the quote or deleted it.
        std::vector<SaveRecord> compared = {quote};
        for (SaveOutcome& result : writer.Classify(compared))
        {
            if (result.result == SaveOutcome::Result::Rejected)
                return result;
        }
        return outcome;
    }
    outcome.id = key;
    outcome.result = SaveOutcome::Result::SavedUnread;
    QueryResult stored;
    if (dataStore.ExecuteOrReport(dataStore.BuildSelect(table.tableName, table.keyColumnName, writer.KeyCondition(key)),
                                  stored) &&
        !stored.empty())
    {
        outcome.result = SaveOutcome::Result::Saved;
        outcome.status = STATUS_SAVED;
        outcome.stored = stored.front();
    }
    return outcome;
}

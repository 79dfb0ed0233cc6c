// Combining quotes: the refusals, the one statement text that does it all or nothing, and what changed meanwhile.
#include "pages/QuoteCombiner.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/PositionCopy.h"
#include "data/SqlText.h"

#include <wx/translation.h>

#include <algorithm>

namespace
{
// The first quote's update stamp while the text runs, seen by no one else since the transaction holds the write lock
// and commits the real stamp over it. It tells each later statement that the first one found every quote as loaded,
// which the comparison itself no longer can once the quotes change.
const wxString COMBINING_MARK = "combining";
} // namespace

// The store is kept by reference and must outlive the combiner; the table description is the
// combiner's own copy.
QuoteCombiner::QuoteCombiner(DataStore& store, const TableDescription& quotes) : dataStore(store), table(quotes) {}

// Customers are compared exactly, so names differing only in case count as two. Each is listed
// once, in the order first met: quotes for A, B and A name A, then B.
wxString QuoteCombiner::Refusal(const std::vector<SaveRecord>& quotes)
{
    if (quotes.size() < 2)
        return _("Select at least two quotes of one customer to combine them.");
    std::vector<wxString> customers;
    for (const SaveRecord& quote : quotes)
    {
        const wxString customer = ValueOr(quote.values, COLUMN_CUSTOMER);
        if (std::find(customers.begin(), customers.end(), customer) == customers.end())
            customers.push_back(customer);
    }
    if (customers.size() == 1)
        return wxString();
    wxString list;
    for (const wxString& customer : customers)
        list += "\n\"" + customer + "\"";
    return _("Only quotes of one customer can be combined. The selected quotes are for:\n") + list;
}

// Needs at least two quotes, which Combine checks beforehand: with one, the list of the others
// would be empty and the SQL malformed.
wxString QuoteCombiner::Statement(const std::vector<SaveRecord>& quotes, const wxString& stamp) const
{
    const DatabaseEngine& engine = dataStore.Engine();
    const wxString first = SqlLiteral(quotes.front().id);
    const wxString mark = SqlLiteral(COMBINING_MARK);
    const wxString firstMarked = table.keyColumnName + " = " + first + " AND " + table.updatedColumnName + " = " + mark;
    // The same test as firstMarked, wrapped in a subquery so that statements on other rows and on
    // the positions table can use it. The alias keeps its columns apart from those of the
    // statement around it.
    const wxString goAhead = "EXISTS (SELECT 1 FROM " + table.tableName + " marked WHERE marked." +
                             table.keyColumnName + " = " + first + " AND marked." + table.updatedColumnName + " = " +
                             mark + ")";
    wxString others;
    for (auto quote = quotes.begin() + 1; quote != quotes.end(); ++quote)
        others += (others.empty() ? "" : ", ") + SqlLiteral(quote->id);
    // The order matters. Copies come before the deletes because they read the rows the deletes
    // remove, and the real stamp is written last because it wipes out the mark that every earlier
    // condition looks for. If the mark was never set, the copies and deletes find nothing to act
    // on and the last update changes no row.
    return engine.BeginSerialized(table.tableName) + MarkFirstWhileAsLoaded(quotes, mark) +
           CopyOthers(quotes, goAhead, SqlLiteral(stamp)) + "DELETE FROM " + TABLE_POSITIONS + " WHERE " +
           COLUMN_POSITION_QUOTE + " IN (" + others + ") AND " + goAhead + "; DELETE FROM " + table.tableName +
           " WHERE " + table.keyColumnName + " IN (" + others + ") AND " + goAhead + "; " +
           DatabaseSchema::RecomputeQuoteTotals(engine, firstMarked) + " " +
           engine.CountChanges("UPDATE " + table.tableName + " SET " + table.updatedColumnName + " = " +
                               SqlLiteral(stamp) + " WHERE " + firstMarked) +
           engine.EndSerialized();
}

wxString QuoteCombiner::MarkFirstWhileAsLoaded(const std::vector<SaveRecord>& quotes, const wxString& mark) const
{
    const RowWriter writer(dataStore, table);
    wxString othersAsLoaded;
    // Each condition has its own parentheses, so that an AND inside it cannot mix with the OR
    // between quotes.
    for (auto quote = quotes.begin() + 1; quote != quotes.end(); ++quote)
        othersAsLoaded += (othersAsLoaded.empty() ? "(" : " OR (") + writer.UnchangedSinceLoad(*quote) + ")";
    // Counting makes it all or nothing: with three quotes, the two others must both match, so the
    // count has to be 2. If one was changed or deleted the count is 1 and the first quote stays
    // unmarked. A key given twice among the others also falls short, as its row counts once.
    return "UPDATE " + table.tableName + " SET " + table.updatedColumnName + " = " + mark + " WHERE " +
           writer.UnchangedSinceLoad(quotes.front()) + " AND (SELECT COUNT(*) FROM " + table.tableName + " WHERE " +
           othersAsLoaded + ") = " + wxString::Format("%zu", quotes.size() - 1) + "; ";
}

wxString QuoteCombiner::CopyOthers(const std::vector<SaveRecord>& quotes, const wxString& goAhead,
                                   const wxString& now) const
{
    const DatabaseEngine& engine = dataStore.Engine();
    const wxString first = SqlLiteral(quotes.front().id);
    wxString copies;
    for (auto quote = quotes.begin() + 1; quote != quotes.end(); ++quote)
    {
        const wxString other = SqlLiteral(quote->id);
        const wxString itsPositions = TABLE_POSITIONS + "." + COLUMN_POSITION_QUOTE + " = " + other + " AND " + goAhead;
        // The other quote's own line goes in before its positions, which keeps them in reading
        // order. If the first quote ends at position 3 and the other has two further positions,
        // its line becomes 4 and they become 5 and 6.
        copies += PositionCopy::QuoteLine(engine, first, other, goAhead, now) + " " +
                  PositionCopy::Positions(first, PositionCopy::NumberedAfterLast(engine, first), itsPositions, now) +
                  " ";
    }
    return copies;
}

CombineOutcome QuoteCombiner::Combine(const std::vector<SaveRecord>& quotes)
{
    CombineOutcome outcome;
    // An outcome starts as Failed, so this return and the one after a failed statement both report
    // that.
    if (quotes.size() < 2)
        return outcome;
    QueryResult rows;
    if (!dataStore.ExecuteOrReport(Statement(quotes, DataStore::CurrentTimestamp()), rows))
        return outcome;
    // The count comes from the final stamp update, which matches the first quote only while it
    // carries the mark; 1 therefore means the whole text took effect.
    if (ValueOr(rows.empty() ? QueryRow() : rows.front(), SQL_CHANGED_ROWS) == "1")
    {
        outcome.result = CombineOutcome::Result::Combined;
        return outcome;
    }
    // Nothing was written; the stored versions tell which quotes another user changed or deleted.
    outcome.result = CombineOutcome::Result::Changed;
    std::vector<SaveRecord> compared = quotes;
    for (SaveOutcome& result : RowWriter(dataStore, table).Classify(compared))
    {
        // Only rejected quotes are passed on, so the list can be empty although the result is
        // Changed.
        if (result.result == SaveOutcome::Result::Rejected)
            outcome.changed.push_back(std::move(result));
    }
    return outcome;
}

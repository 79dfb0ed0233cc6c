// Write conflicts: the stored version, the comparison, and the choices as changes to the row.
#include "pages/ConflictResolver.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"

#include <algorithm>

namespace
{
wxString CellOr(const std::map<int, wxString>& cells, int column)
{
    const auto found = cells.find(column);
    return found == cells.end() ? wxString() : found->second;
}
} // namespace

ConflictResolver::ConflictResolver(DataStore& store, const TableDescription& description,
                                   const std::map<int, PageColumn>& columns, int key, int updated,
                                   const std::vector<int>& derived)
    : dataStore(store), table(description), columnTable(columns), keyColumn(key), updatedColumn(updated),
      derivedColumns(derived)
{
}

bool ConflictResolver::IsDerived(int column) const
{
    return std::find(derivedColumns.begin(), derivedColumns.end(), column) != derivedColumns.end();
}

// Read when the dialog opens, so that the user decides on what the database holds at that moment.
bool ConflictResolver::ReadStored(const wxString& id, std::optional<QueryRow>& stored)
{
    const SearchCriteria condition = {{table.keyColumnName, SearchCriterion{id, true, false}}};
    QueryResult rows;
    if (!dataStore.ExecuteOrReport(dataStore.BuildSelect(table.tableName, table.keyColumnName, condition), rows))
        return false;
    stored = rows.empty() ? std::nullopt : std::optional<QueryRow>(rows.front());
    return true;
}

ConflictVersions ConflictResolver::Compare(const RowVersions& row, const std::optional<QueryRow>& stored) const
{
    ConflictVersions versions;
    versions.deleted = !stored;
    for (const auto& [index, column] : columnTable)
    {
        if (!column.isField && index != updatedColumn)
            continue;
        ConflictField field;
        field.label = CellOr(row.labels, index);
        field.mine = CellOr(row.mine, index);
        field.stored = stored ? ValueOr(*stored, column.columnName) : wxString();
        field.loaded = CellOr(row.loaded, index);
        field.mergeable = column.isField && !IsDerived(index);
        versions.fields.push_back(field);
    }
    return versions;
}

std::optional<RowChange> ConflictResolver::Resolve(ConflictChoice choice, const RowVersions& row,
                                                   const std::optional<QueryRow>& stored) const
{
    if (stored && choice == ConflictChoice::KeepBoth)
        return KeepBoth(row, *stored);
    if (stored && choice == ConflictChoice::KeepMine)
        return KeepMine(*stored);
    if (stored && choice == ConflictChoice::TakeTheirs)
        return TakeTheirs(*stored);
    if (!stored && choice == ConflictChoice::SaveAsNew)
        return SaveMineAsNew();
    if (!stored && choice == ConflictChoice::DiscardMine)
    {
        RowChange change;
        change.removeRow = true;
        return change;
    }
    return std::nullopt;
}

// The row goes on with the user's values against the stored version, so the next save writes them over the other
// user's change, and still notices any change made after this one.
RowChange ConflictResolver::KeepMine(const QueryRow& stored) const
{
    RowChange change;
    for (const auto& [index, column] : columnTable)
    {
        const auto value = stored.find(column.columnName);
        if (value == stored.end())
            continue;
        change.baseCells[index] = value->second;
        if (!column.isField)
            change.cells[index] = value->second;
    }
    change.status = STATUS_MODIFIED;
    return change;
}

// Every field the other user changed takes their value, every other one keeps the user's; derived values follow.
// Against the stored version as its base, the next save writes the merge and still notices a later change.
RowChange ConflictResolver::KeepBoth(const RowVersions& row, const QueryRow& stored) const
{
    RowChange change = KeepMine(stored);
    for (const auto& [index, column] : columnTable)
    {
        const auto value = stored.find(column.columnName);
        if (!column.isField || IsDerived(index) || value == stored.end())
            continue;
        if (value->second != CellOr(row.loaded, index))
            change.cells[index] = value->second;
    }
    change.deriveValues = true;
    return change;
}

RowChange ConflictResolver::TakeTheirs(const QueryRow& stored) const
{
    RowChange change;
    for (const auto& [index, column] : columnTable)
    {
        const auto value = stored.find(column.columnName);
        if (value != stored.end())
            change.cells[index] = value->second;
    }
    change.status = STATUS_IDLE;
    change.clearMessage = true;
    change.dropBase = true;
    return change;
}

// Like a row added by hand: the key and the stored-only columns are left to the insert.
RowChange ConflictResolver::SaveMineAsNew() const
{
    RowChange change;
    for (const auto& [index, column] : columnTable)
    {
        if (!column.isField && index >= keyColumn)
            change.cells[index] = wxString();
    }
    change.status = STATUS_NEW;
    change.dropBase = true;
    return change;
}

// Resolving a write conflict without the grid: the version stored now, the three versions compared, and what each
// of the user's choices does to the row.
#pragma once

#include "constants/TableDescription.h"
#include "data/QueryResult.h"
#include "pages/ConflictVersions.h"

#include <wx/string.h>

#include <map>
#include <optional>
#include <vector>

class DataStore;

/// A grid row as the resolver sees it, by grid column: the labels, what the row shows now (trimmed), and the version
/// it was loaded or last saved with.
struct RowVersions
{
    std::map<int, wxString> labels;
    std::map<int, wxString> mine;
    std::map<int, wxString> loaded;
};

/// A change to one grid row, applied in this order: base cells, cells, derived values, status, message, base.
struct RowChange
{
    bool removeRow = false;
    std::map<int, wxString> baseCells; // cells of the version the row is compared with when it is saved
    std::map<int, wxString> cells;     // cells the row shows
    wxString status;
    bool clearMessage = false;
    bool deriveValues = false; // the page derives its derived columns from the cells afterwards
    bool dropBase = false;     // the row as it then is becomes the version it is compared with
};

class ConflictResolver
{
public:
    /// columns maps grid columns to database columns; keyColumn, updatedColumn and derivedColumns (values the page
    /// derives from other columns, which a merge takes from neither side) are grid columns.
    ConflictResolver(DataStore& store, const TableDescription& table, const std::map<int, PageColumn>& columns,
                     int keyColumn, int updatedColumn, const std::vector<int>& derivedColumns = {});

    /// Reads the version stored now into stored, none when the record was deleted; false, after the SQL error box,
    /// when it cannot be read.
    bool ReadStored(const wxString& id, std::optional<QueryRow>& stored);
    /// Each field and the update stamp in the three versions, in grid column order.
    ConflictVersions Compare(const RowVersions& row, const std::optional<QueryRow>& stored) const;
    /// What the choice does to the row; none for Cancel or a choice that does not fit whether the record still exists.
    std::optional<RowChange> Resolve(ConflictChoice choice, const RowVersions& row,
                                     const std::optional<QueryRow>& stored) const;

private:
    bool IsDerived(int column) const;
    RowChange KeepBoth(const RowVersions& row, const QueryRow& stored) const;
    RowChange KeepMine(const QueryRow& stored) const;
    RowChange TakeTheirs(const QueryRow& stored) const;
    RowChange SaveMineAsNew() const;

    DataStore& dataStore;
    TableDescription table;
    std::map<int, PageColumn> columnTable;
    int keyColumn;
    int updatedColumn;
    std::vector<int> derivedColumns;
};

// Write conflicts in the grid: a row's three versions shown to the user, and the choice applied to the row.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "pages/ConflictResolver.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"

#include <algorithm>

// Takes a row in conflict from detection to a settled state. ResolveConflict reads the stored row,
// compares it with the grid's values and the loaded ones and asks through chooseConflict;
// ApplyConflictChoice turns the answer into a RowChange, which ApplyRowChange writes to the grid
// and rowTable. The conflict is tested again before applying, so the row must still be in conflict
// when the choice arrives.
bool Page::IsConflictCell(int row, int column) const
{
    return (column == KEY_COLUMN || column == generatedColumnIndex || column == updatedColumnIndex) && IsInConflict(row);
}

bool Page::IsInConflict(int row) const
{
    return GetStage(row) == STATUS_OBSOLETE || IsDeletedMeanwhile(row);
}

// True means the conflict got as far as the choice, even if that was Cancel; false means there was
// no conflict or the stored version could not be read.
bool Page::ResolveConflict(int row)
{
    std::optional<QueryRow> stored;
    if (!IsInConflict(row) || !Resolver().ReadStored(grid->GetCellValue(row, KEY_COLUMN), stored))
        return false;
    const ConflictVersions versions = Resolver().Compare(VersionsOf(row), stored);
    const ConflictChoice choice =
        chooseConflict ? chooseConflict(wxGetTopLevelParent(this), versions) : ConflictChoice::Cancel;
    // Only a choice the dialog offered is applied.
    if (OffersChoice(versions, choice))
    {
        // Captured before applying, because the choice may delete the row.
        const RowImage before = history->Capture(row);
        const int rowsBefore = grid->GetNumberRows();
        ApplyConflictChoice(row, choice, stored);
        RecordConflictChoice(row, choice, before, rowsBefore);
        RowsChanged();
    }
    return true;
}

void Page::OnResolveConflict(wxCommandEvent&)
{
    // The cursor's row is tried last, also when other rows are selected.
    wxArrayInt rows = grid->GetSelectedRows();
    rows.push_back(grid->GetGridCursorRow());
    std::vector<int> tried;
    for (const int row : rows)
    {
        // The cursor's row is usually selected as well; a stored version that cannot be read is reported once.
        if (std::find(tried.begin(), tried.end(), row) != tried.end())
            continue;
        tried.push_back(row);
        // The first row that reaches the choice ends the loop, so Cancel does not move on to the
        // next row.
        if (ResolveConflict(row))
            return;
    }
}

void Page::ApplyConflictChoice(int row, ConflictChoice choice, const std::optional<QueryRow>& stored)
{
    if (!IsInConflict(row))
        return;
    if (const std::optional<RowChange> change = Resolver().Resolve(choice, VersionsOf(row), stored))
        ApplyRowChange(row, *change);
}

ConflictResolver Page::Resolver()
{
    return ConflictResolver(*dataStore, Description(), columnTable, KEY_COLUMN, updatedColumnIndex, derivedColumns);
}

RowVersions Page::VersionsOf(int row) const
{
    RowVersions versions;
    for (const auto& [index, column] : columnTable)
    {
        // columnTable may hold an index beyond the grid's columns, which has no label to ask for.
        versions.labels[index] = index < grid->GetNumberCols() ? grid->GetColLabelValue(index) : wxString();
        versions.mine[index] = GetTrimmedCellValue(row, index);
        versions.loaded[index] = rowTable->GetBaseValue(row, index);
    }
    return versions;
}

void Page::ApplyRowChange(int row, const RowChange& change)
{
    if (change.removeRow)
    {
        // The row number now means the next row or none, so no later step may use it.
        grid->DeleteRows(row, 1);
        return;
    }
    for (const auto& [index, value] : change.baseCells)
        rowTable->SetBaseValue(row, index, value);
    for (const auto& [index, value] : change.cells)
        SetCellValueChecked(row, index, value);
    // Runs after the cells are set, so that the derived values follow from the new ones.
    if (change.deriveValues && deriveValues)
        deriveValues(row);
    if (!change.status.empty())
        SetRowStatus(row, change.status, wxString());
    if (change.clearMessage)
        SetCellValueChecked(row, MESSAGE_COLUMN, wxString());
    if (change.dropBase)
        rowTable->DropBase(row);
    RowValuesChanged(row);
    if (followValues)
        followValues(row);
}

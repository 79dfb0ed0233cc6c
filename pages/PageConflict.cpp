// Write conflicts in the grid: an obsolete row's three versions shown to the user, and the choice applied to the row.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "pages/ConflictResolver.h"
#include "pages/PageGridTable.h"

bool Page::IsConflictCell(int row, int column) const
{
    return (column == KEY_COLUMN || column == generatedColumnIndex || column == updatedColumnIndex) &&
           GetStage(row) == STATUS_OBSOLETE;
}

bool Page::ResolveConflict(int row)
{
    std::optional<QueryRow> stored;
    if (GetStage(row) != STATUS_OBSOLETE || !Resolver().ReadStored(grid->GetCellValue(row, KEY_COLUMN), stored))
        return false;
    const ConflictVersions versions = Resolver().Compare(VersionsOf(row), stored);
    const ConflictChoice choice =
        chooseConflict ? chooseConflict(wxGetTopLevelParent(this), versions) : ConflictChoice::Cancel;
    ApplyConflictChoice(row, choice, stored);
    return true;
}

void Page::OnResolveConflict(wxCommandEvent&)
{
    wxArrayInt rows = grid->GetSelectedRows();
    rows.push_back(grid->GetGridCursorRow());
    for (const int row : rows)
    {
        if (ResolveConflict(row))
            return;
    }
}

void Page::ApplyConflictChoice(int row, ConflictChoice choice, const std::optional<QueryRow>& stored)
{
    if (GetStage(row) != STATUS_OBSOLETE)
        return;
    if (const std::optional<RowChange> change = Resolver().Resolve(choice, stored))
        ApplyRowChange(row, *change);
}

ConflictResolver Page::Resolver()
{
    return ConflictResolver(*dataStore, Description(), columnTable, KEY_COLUMN, updatedColumnIndex);
}

RowVersions Page::VersionsOf(int row) const
{
    RowVersions versions;
    for (const auto& [index, column] : columnTable)
    {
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
        grid->DeleteRows(row, 1);
        return;
    }
    for (const auto& [index, value] : change.baseCells)
        rowTable->SetBaseValue(row, index, value);
    for (const auto& [index, value] : change.cells)
        SetCellValueChecked(row, index, value);
    if (!change.status.empty())
        SetRowStatus(row, change.status, wxString());
    if (change.clearMessage)
        SetCellValueChecked(row, MESSAGE_COLUMN, wxString());
    if (change.dropBase)
        rowTable->DropBase(row);
}

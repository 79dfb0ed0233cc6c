// Write conflicts: an obsolete row compared with the version stored now, and the user's choice applied to it.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "pages/PageGridTable.h"

#include <algorithm>

bool Page::IsConflictCell(int row, int column) const
{
    return (column == KEY_COLUMN || column == generatedColumnIndex || column == updatedColumnIndex) && IsInConflict(row);
}

bool Page::IsInConflict(int row) const
{
    return GetStage(row) == STATUS_OBSOLETE || IsDeletedMeanwhile(row);
}

bool Page::ResolveConflict(int row)
{
    std::optional<QueryRow> stored;
    if (!IsInConflict(row) || !ReadStoredVersion(row, stored))
        return false;
    const ConflictVersions versions = CompareVersions(row, stored);
    const ConflictChoice choice =
        chooseConflict ? chooseConflict(wxGetTopLevelParent(this), versions) : ConflictChoice::Cancel;
    // Only a choice the dialog offered is applied.
    if (OffersChoice(versions, choice))
        ApplyConflictChoice(row, choice, stored);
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
        if (ResolveConflict(row))
            return;
    }
}

void Page::ApplyConflictChoice(int row, ConflictChoice choice, const std::optional<QueryRow>& stored)
{
    if (!IsInConflict(row))
        return;
    if (stored && choice == ConflictChoice::KeepBoth)
        KeepBoth(row, *stored);
    else if (stored && choice == ConflictChoice::KeepMine)
        KeepMine(row, *stored);
    else if (stored && choice == ConflictChoice::TakeTheirs)
        TakeTheirs(row, *stored);
    else if (!stored && choice == ConflictChoice::SaveAsNew)
        SaveMineAsNew(row);
    else if (!stored && choice == ConflictChoice::DiscardMine)
        grid->DeleteRows(row, 1);
}

// Read when the dialog opens, so that the user decides on what the database holds at that moment.
bool Page::ReadStoredVersion(int row, std::optional<QueryRow>& stored)
{
    QueryResult rows;
    if (!SelectRecords(tableName, keyColumnName, KeyCondition(grid->GetCellValue(row, KEY_COLUMN)), rows))
        return false;
    stored = rows.empty() ? std::nullopt : std::optional<QueryRow>(rows.front());
    return true;
}

ConflictVersions Page::CompareVersions(int row, const std::optional<QueryRow>& stored) const
{
    ConflictVersions versions;
    versions.deleted = !stored;
    for (const auto& [index, column] : columnTable)
    {
        if (!column.isField && index != updatedColumnIndex)
            continue;
        ConflictField field;
        field.label = grid->GetColLabelValue(index);
        field.mine = GetTrimmedCellValue(row, index);
        field.stored = stored ? ValueOr(*stored, column.columnName) : wxString();
        field.loaded = rowTable->GetBaseValue(row, index);
        field.mergeable = column.isField && !IsDerivedColumn(index);
        versions.fields.push_back(field);
    }
    return versions;
}

// The row goes on with the user's values against the stored version, so the next save writes them over the other
// user's change, and still notices any change made after this one.
void Page::KeepMine(int row, const QueryRow& stored)
{
    for (const auto& [index, column] : columnTable)
    {
        const auto value = stored.find(column.columnName);
        if (value == stored.end())
            continue;
        rowTable->SetBaseValue(row, index, value->second);
        if (!column.isField)
            grid->SetCellValue(row, index, value->second);
    }
    SetRowStatus(row, STATUS_MODIFIED, wxString());
}

// Every field the other user changed takes their value, every other one keeps the user's; derived values follow.
// Against the stored version as its base, the next save writes the merge and still notices a later change.
void Page::KeepBoth(int row, const QueryRow& stored)
{
    for (const auto& [index, column] : columnTable)
    {
        const auto value = stored.find(column.columnName);
        if (!column.isField || IsDerivedColumn(index) || value == stored.end())
            continue;
        if (value->second != rowTable->GetBaseValue(row, index))
            SetCellValueChecked(row, index, value->second);
    }
    if (deriveValues)
        deriveValues(row);
    KeepMine(row, stored);
}

bool Page::IsDerivedColumn(int column) const
{
    return std::find(derivedColumns.begin(), derivedColumns.end(), column) != derivedColumns.end();
}

void Page::TakeTheirs(int row, const QueryRow& stored)
{
    SetRowValues(row, stored, STATUS_IDLE, wxString(), true, false);
    SetCellValueChecked(row, MESSAGE_COLUMN, wxString());
    rowTable->DropBase(row);
}

// Like a row added by hand: the key and the stored-only columns are left to the insert.
void Page::SaveMineAsNew(int row)
{
    for (const auto& [index, column] : columnTable)
    {
        if (!column.isField && index >= KEY_COLUMN)
            grid->SetCellValue(row, index, wxString());
    }
    rowTable->DropBase(row);
    SetRowStatus(row, STATUS_NEW, wxString());
}

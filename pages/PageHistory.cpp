// Undo on a page: cell edits and conflict choices recorded as steps of the page's history, and Revert row.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"
#include "pages/ConflictResolver.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

#include <algorithm>

namespace
{
wxString ConflictChoiceName(ConflictChoice choice)
{
    switch (choice)
    {
    case ConflictChoice::KeepBoth:
        return _("Keep both changes");
    case ConflictChoice::KeepMine:
        return _("Keep mine");
    case ConflictChoice::TakeTheirs:
        return _("Take theirs");
    case ConflictChoice::SaveAsNew:
        return _("Save mine as new");
    case ConflictChoice::DiscardMine:
        return _("Discard mine");
    default:
        return wxString();
    }
}
} // namespace

RowImage Page::RowBeforeEdit(const wxGridEvent& event) const
{
    RowImage before = history->Capture(event.GetRow());
    if (!IsValidCell(event.GetRow(), event.GetCol()))
        return before;
    // The grid has stored the new text already and reports the old one with the event.
    GridRowStore::ReplaceCell(before.row.packed, event.GetCol(), event.GetString().utf8_string());
    // A copy equal to the row as it was is the one the first edit of a loaded row keeps: the row had none before.
    if (before.base && *before.base == before.row.packed)
        before.base.reset();
    return before;
}

void Page::RecordCellEdit(const wxGridEvent& event, const RowImage& before)
{
    const wxString label = grid->GetColLabelValue(event.GetCol());
    history->RecordChange(label.empty() ? _("Cell change") : wxString::Format(_("%s change"), label), event.GetRow(),
                          before);
}

void Page::RecordConflictChoice(int row, ConflictChoice choice, const RowImage& before, int rowsBefore)
{
    const wxString name = ConflictChoiceName(choice);
    if (grid->GetNumberRows() < rowsBefore)
        history->RecordRemoved(name, {{row, before}});
    else
        history->RecordChange(name, row, before);
}

void Page::RowsChangedAfterSteps()
{
    // Holding Ctrl+Z takes many steps before the next event; what follows all rows is worked out once after them.
    if (rowsChangePending)
        return;
    rowsChangePending = true;
    CallAfter(
        [this]
        {
            rowsChangePending = false;
            RowsChanged();
        });
}

bool Page::CanRevertRow(int row) const
{
    return IsValidRow(row) && RowStateTable::Of(GetStage(row)).revertible &&
           !GetTrimmedCellValue(row, KEY_COLUMN).empty();
}

bool Page::CanRevertRows() const
{
    const std::vector<int> rows = RowsToActOn();
    return std::any_of(rows.begin(), rows.end(), [this](int row) { return CanRevertRow(row); });
}

void Page::OnRevertRow(wxCommandEvent&)
{
    std::vector<int> rows = RowsToActOn();
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<int, RowImage>> befores;
    wxString gone;
    for (const int row : rows)
    {
        std::optional<QueryRow> stored;
        if (!CanRevertRow(row))
            continue;
        if (!Resolver().ReadStored(grid->GetCellValue(row, KEY_COLUMN), stored))
            break;
        if (!stored)
        {
            gone += "\n" + FormatInt(row);
            continue;
        }
        befores.emplace_back(row, history->Capture(row));
        // The same as taking the other user's version in a write conflict: the row shows the stored version, idle.
        if (const std::optional<RowChange> change =
                Resolver().Resolve(ConflictChoice::TakeTheirs, VersionsOf(row), stored))
            ApplyRowChange(row, *change);
    }
    history->RecordChanges(befores.size() == 1 ? _("Revert row") : _("Revert rows"), befores);
    if (!befores.empty())
        RowsChanged();
    if (!befores.empty())
        ReportStatus(wxString::Format(wxPLURAL("%s row shown as stored.", "%s rows shown as stored.", befores.size()),
                                      FormatCount(befores.size())));
    else if (gone.empty())
        ReportStatus(_("No row to revert: only stored quotes with unsaved changes can be reverted."));
    if (!gone.empty())
        MessageBoxes::Warn(_("Following rows could not be reverted: another user deleted their quotes meanwhile.\n") +
                               gone,
                           _("Revert row"));
}

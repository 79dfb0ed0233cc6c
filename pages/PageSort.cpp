// Sorting the loaded rows by a column: the order is worked out apart from the grid, then the rows move as a whole,
// with their colours, states, bases and cell attributes.
#include "pages/Page.h"

#include "data/TextCollator.h"
#include "pages/PageGrid.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"
#include "pages/RowSorter.h"
#include "pages/RowStateTable.h"

void Page::OnColumnSort(wxGridEvent& event)
{
    // The grid would mark the column itself after this handler; SortRows marks it, so the grid is told not to.
    event.Veto();
    // Rows numbered in an order of their own (a quote's lines) keep it.
    if (orderColumnIndex >= 0)
        return;
    const int column = event.GetCol();
    if (column < KEY_COLUMN || column >= grid->GetNumberCols() || grid->GetNumberRows() == 0)
        return;
    // A value still in a cell editor belongs to its row before the rows move.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    SortRows(column, !(grid->IsSortingBy(column) && grid->IsSortOrderAscending()));
}

void Page::SortRows(int column, bool ascending)
{
    static const std::vector<std::string> unsavedTags = RowStateTable::Utf8TagsWhere(&RowState::holdsUnsavedWork);
    const GridRowStore& store = rowTable->Store();
    std::vector<bool> pinned(store.RowCount());
    for (size_t row = 0; row < store.RowCount(); ++row)
        pinned[row] = StageIsOneOf(static_cast<int>(row), unsavedTags);
    const RowSorter::Kind kind = column == generatedColumnIndex || column == updatedColumnIndex
                                     ? RowSorter::Kind::Stamp
                                     : RowSorter::KindOf(store, column);
    TextCollator collator(TextCollator::UserLocale());
    std::vector<std::uint32_t> order = RowSorter::Order(store, column, kind, ascending, pinned, collator);

    const std::vector<std::uint32_t> placeOf = RowSorter::Inverse(order);
    const int cursorRow = grid->GetGridCursorRow();
    const int cursorColumn = grid->GetGridCursorCol();
    const wxArrayInt selected = grid->GetSelectedRows();

    RowHistory::SortMark before;
    if (grid->GetSortingColumn() != wxNOT_FOUND)
        before = {grid->GetSortingColumn(), grid->IsSortOrderAscending()};
    rowTable->ReorderRows(order);
    grid->ShowSortArrow(column, ascending);
    const wxString label = grid->GetColLabelValue(column);
    history->RecordReorder(wxString::Format(_("Sort by %s"), label), std::move(order), before, {column, ascending});

    grid->ClearSelection();
    for (const int row : selected)
        grid->SelectRow(static_cast<int>(placeOf[static_cast<size_t>(row)]), true);
    if (cursorRow >= 0 && static_cast<size_t>(cursorRow) < placeOf.size())
        grid->SetGridCursor(static_cast<int>(placeOf[static_cast<size_t>(cursorRow)]), std::max(cursorColumn, 0));
    ReportStatus(wxString::Format(ascending ? _("Sorted by %s.") : _("Sorted by %s, descending."), label));
}

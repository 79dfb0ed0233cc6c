// The grid of a page: keyboard travel through its cells and out of it, row selection from the keyboard, long texts
// cut with an ellipsis, and columns that share the width the window leaves over.
#include "pages/PageGrid.h"

#include <wx/dcclient.h>

#include <algorithm>

PageGrid::PageGrid(wxWindow* parent, wxWindowID id, int firstColumn)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), firstTabColumn(firstColumn)
{
    // The grid's own Tab handling stops at a hidden last column and in a grid without rows; it stays the fallback.
    SetTabBehaviour(Tab_Leave);
    // A text too long for its cell shows its beginning and an ellipsis; the whole of it is the cell's tooltip.
    SetDefaultCellFitMode(wxGridFitMode::Ellipsize(wxELLIPSIZE_END));
    Bind(wxEVT_SIZE, &PageGrid::OnSize, this);
    Bind(wxEVT_GRID_COL_SIZE, &PageGrid::OnColumnDragged, this);
    Bind(wxEVT_KEY_DOWN, &PageGrid::OnKeyDown, this);
    GetGridWindow()->Bind(wxEVT_SET_FOCUS, &PageGrid::OnFocus, this);
}

bool PageGrid::AcceptsFocusFromKeyboard() const
{
    return GetNumberRows() > 0 && wxGrid::AcceptsFocusFromKeyboard();
}

std::vector<int> PageGrid::RowsToActOn() const
{
    const wxArrayInt selected = GetSelectedRows();
    std::vector<int> rows(selected.begin(), selected.end());
    const int cursor = GetGridCursorRow();
    if (rows.empty() && cursor >= 0 && cursor < GetNumberRows())
        rows.push_back(cursor);
    return rows;
}

void PageGrid::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // Ctrl+Tab is left to the window, to switch between its pages.
    if (key == WXK_TAB && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT))
        MoveByTab(modifiers == wxMOD_NONE);
    else if (key == WXK_SPACE && modifiers == wxMOD_NONE && !IsCellEditControlShown())
        ToggleCursorRowSelection();
    else
        event.Skip();
}

void PageGrid::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // Arriving with the cursor on a row marker, the cursor goes to the first cell the user can read.
    const int row = GetGridCursorRow();
    if (row >= 0 && row < GetNumberRows() && GetGridCursorCol() < firstTabColumn)
    {
        const int column = NextTabColumn(firstTabColumn - 1, true);
        if (column >= 0)
            SetGridCursor(row, column);
    }
}

void PageGrid::MoveByTab(bool forward)
{
    const int row = GetGridCursorRow();
    const int column = row >= 0 && row < GetNumberRows() ? NextTabColumn(GetGridCursorCol(), forward) : -1;
    if (column < 0)
    {
        Navigate(forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
        return;
    }
    SetGridCursor(row, column);
    MakeCellVisible(row, column);
}

int PageGrid::NextTabColumn(int column, bool forward) const
{
    // Tab follows the columns as they are shown, which need not be the order of their indices.
    const int step = forward ? 1 : -1;
    const int count = GetNumberCols();
    const int first = GetColPos(firstTabColumn);
    for (int place = GetColPos(column) + step; place >= first && place < count; place += step)
    {
        const int next = GetColAt(place);
        if (IsColShown(next))
            return next;
    }
    return -1;
}

void PageGrid::ToggleCursorRowSelection()
{
    const int row = GetGridCursorRow();
    if (row < 0 || row >= GetNumberRows())
        return;
    if (IsInSelection(row, GetGridCursorCol()))
        DeselectRow(row);
    else
        SelectRow(row, true);
}

void PageGrid::StretchColumns(const std::vector<int>& columns)
{
    stretchingColumns.clear();
    for (const int column : columns)
        stretchingColumns.emplace_back(column, GetColSize(column));
    ShareLeftOverWidth();
}

bool PageGrid::IsCellTextCut(int row, int column)
{
    if (row < 0 || row >= GetNumberRows() || column < 0 || column >= GetNumberCols() || !IsColShown(column))
        return false;
    const wxString text = GetCellValue(row, column);
    if (text.empty())
        return false;
    wxClientDC dc(GetGridWindow());
    dc.SetFont(GetCellFont(row, column));
    // The renderer keeps a small margin on each side of the text.
    constexpr int TEXT_MARGINS = 4;
    return dc.GetTextExtent(text).x + TEXT_MARGINS > GetColSize(column);
}

void PageGrid::OnSize(wxSizeEvent& event)
{
    event.Skip();
    ShareLeftOverWidth();
}

void PageGrid::OnColumnDragged(wxGridSizeEvent& event)
{
    event.Skip();
    for (auto& [column, ownWidth] : stretchingColumns)
    {
        if (column == event.GetRowOrCol())
            ownWidth = GetColSize(column);
    }
    ShareLeftOverWidth();
}

void PageGrid::ShareLeftOverWidth()
{
    if (stretchingColumns.empty())
        return;
    int used = 0;
    for (int column = 0; column < GetNumberCols(); ++column)
    {
        const auto stretching = std::find_if(stretchingColumns.begin(), stretchingColumns.end(),
                                             [column](const auto& entry) { return entry.first == column; });
        used += stretching == stretchingColumns.end() ? GetColSize(column) : stretching->second;
    }
    // The grid's own client width: its cell area is resized only after this grid's size event.
    const int leftOver = std::max(0, GetClientSize().x - GetRowLabelSize() - used);
    const int share = leftOver / static_cast<int>(stretchingColumns.size());
    BeginBatch();
    for (const auto& [column, ownWidth] : stretchingColumns)
        SetColSize(column, ownWidth + share);
    EndBatch();
}

void PageGrid::ShowSortArrow(int column, bool ascending)
{
    // Only the desktop's header buttons draw the arrow.
    SetUseNativeColLabels(true);
    SetSortingColumn(column, ascending);
}

void PageGrid::HideSortArrow()
{
    UnsetSortingColumn();
    SetUseNativeColLabels(false);
}

// The grid of a page: keyboard travel through its cells and out of it, row selection from the keyboard, long texts
// cut with an ellipsis, and columns that share the width the window leaves over.
#include "pages/PageGrid.h"

#include "ui/ColourContrast.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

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
    // Tab from the control before the grid gives the focus to the grid itself, a click to its cells.
    for (wxWindow* window : {static_cast<wxWindow*>(this), GetGridWindow()})
    {
        window->Bind(wxEVT_SET_FOCUS, &PageGrid::OnFocus, this);
        window->Bind(wxEVT_KILL_FOCUS, &PageGrid::OnFocusLost, this);
    }
    // A cell's tooltip belongs to the cell under the pointer; GTK would leave it showing once the pointer is gone.
    GetGridWindow()->Bind(wxEVT_LEAVE_WINDOW,
                          [this](wxMouseEvent& event)
                          {
                              event.Skip();
                              GetGridWindow()->UnsetToolTip();
                          });
}

bool PageGrid::AcceptsFocusFromKeyboard() const
{
    return GetNumberRows() > 0 && wxGrid::AcceptsFocusFromKeyboard();
}

void PageGrid::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxGrid::ScrollWindow(dx, dy, rect);
    if (dx != 0)
        GetGridColLabelWindow()->Refresh();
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
    if (key == WXK_TAB && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT))
        MoveByTab(modifiers == wxMOD_NONE);
    // Ctrl+Tab leaves the grid at once, the way Tab leaves a text field that takes Tab itself.
    else if (key == WXK_TAB && (modifiers & wxMOD_CONTROL) && !IsCellEditControlShown())
        Navigate((modifiers & wxMOD_SHIFT) ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    else if (key == WXK_SPACE && modifiers == wxMOD_NONE && !IsCellEditControlShown())
        ToggleCursorRowSelection();
    else
        event.Skip();
}

void PageGrid::SetSelectionText(const wxColour& colour)
{
    selectionText = colour;
    UseReadableSelectionText(HasFocus());
}

void PageGrid::OnFocusLost(wxFocusEvent& event)
{
    event.Skip();
    UseReadableSelectionText(false);
}

void PageGrid::UseReadableSelectionText(bool focused)
{
    if (!selectionText.IsOk())
        return;
    // Without the focus the toolkit's cell renderers draw selected cells on the desktop's shadow colour.
    const wxColour background =
        focused ? GetSelectionBackground() : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    SetSelectionForeground(ColourContrast::ReadableText(selectionText, background));
}

void PageGrid::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    UseReadableSelectionText(true);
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
    // From a row marker, Tab goes to the row's first cell and Shift+Tab out of the grid.
    for (int place = std::max(GetColPos(column) + step, forward ? first : 0); place >= first && place < count;
         place += step)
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
    stretchingColumns = columns;
    ownWidths.assign(static_cast<size_t>(GetNumberCols()), 0);
    leastWidths.assign(ownWidths.size(), 0);
    for (int column = 0; column < GetNumberCols(); ++column)
    {
        if (!IsColShown(column))
            continue;
        const auto index = static_cast<size_t>(column);
        // Columns of a fixed width keep it; in the others a label in a longer language widens its column rather than
        // being cut.
        const bool fixed = !CanDragColSize(column);
        ownWidths[index] = fixed ? GetColSize(column) : std::max(GetColSize(column), LabelWidth(column));
        leastWidths[index] = fixed ? ownWidths[index] : LabelWidth(column);
    }
    FitColumnsToWidth();
}

void PageGrid::FitColumnToTexts(int column, const wxArrayString& texts)
{
    if (column < 0 || static_cast<size_t>(column) >= ownWidths.size() || !IsColShown(column))
        return;
    wxClientDC dc(GetGridWindow());
    dc.SetFont(GetDefaultCellFont());
    int widest = 0;
    for (const wxString& text : texts)
        widest = std::max(widest, dc.GetTextExtent(text).x);
    // The renderer keeps a margin on each side; a little more keeps an ellipsis away.
    const int needed = widest + FromDIP(10);
    const auto index = static_cast<size_t>(column);
    ownWidths[index] = std::max(ownWidths[index], needed);
    leastWidths[index] = std::max(leastWidths[index], needed);
    FitColumnsToWidth();
}

int PageGrid::LabelWidth(int column)
{
    const wxString label = GetColLabelValue(column);
    if (label.empty())
        return 0;
    wxClientDC dc(GetGridColLabelWindow());
    dc.SetFont(GetLabelFont());
    // The desktop's header buttons draw a margin on each side.
    return dc.GetTextExtent(label).x + FromDIP(12);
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
    FitColumnsToWidth();
}

void PageGrid::OnColumnDragged(wxGridSizeEvent& event)
{
    event.Skip();
    const auto index = static_cast<size_t>(event.GetRowOrCol());
    if (index >= ownWidths.size())
        return;
    // The user's width is kept even where the window is narrow, at the cost of a scroll bar.
    ownWidths[index] = GetColSize(event.GetRowOrCol());
    leastWidths[index] = ownWidths[index];
    FitColumnsToWidth();
}

bool PageGrid::IsStretching(int column) const
{
    return std::find(stretchingColumns.begin(), stretchingColumns.end(), column) != stretchingColumns.end();
}

void PageGrid::FitColumnsToWidth()
{
    if (ownWidths.empty())
        return;
    const int count = std::min(GetNumberCols(), static_cast<int>(ownWidths.size()));
    std::vector<int> widths(ownWidths.begin(), ownWidths.begin() + count);
    int used = 0;
    for (const int width : widths)
        used += width;
    // The grid's own client width: its cell area is resized only after this grid's size event.
    const int available = GetClientSize().x - GetRowLabelSize();
    if (used > available)
        GiveUpWidth(widths, GiveUpWidth(widths, used - available, true), false);
    else
    {
        std::vector<int> sharing;
        for (const int column : stretchingColumns)
        {
            if (column < count && IsColShown(column))
                sharing.push_back(column);
        }
        for (const int column : sharing)
            widths[static_cast<size_t>(column)] += (available - used) / static_cast<int>(sharing.size());
    }
    BeginBatch();
    for (int column = 0; column < count; ++column)
    {
        const int width = widths[static_cast<size_t>(column)];
        if (IsColShown(column) && width > 0 && width != GetColSize(column))
            SetColSize(column, width);
    }
    EndBatch();
}

int PageGrid::GiveUpWidth(std::vector<int>& widths, int missing, bool stretching) const
{
    std::vector<int> spare(widths.size(), 0);
    int totalSpare = 0;
    for (size_t column = 0; column < widths.size(); ++column)
    {
        if (IsStretching(static_cast<int>(column)) != stretching || !IsColShown(static_cast<int>(column)))
            continue;
        spare[column] = std::max(0, widths[column] - leastWidths[column]);
        totalSpare += spare[column];
    }
    const int taken = std::min(missing, totalSpare);
    if (taken <= 0)
        return missing;
    int left = taken;
    for (size_t column = 0; column < widths.size(); ++column)
    {
        const int share = static_cast<int>(static_cast<long long>(spare[column]) * taken / totalSpare);
        widths[column] -= share;
        spare[column] -= share;
        left -= share;
    }
    // The pixels the rounding left over, one from each column that still has some to give.
    for (size_t column = 0; column < widths.size() && left > 0; ++column)
    {
        if (spare[column] > 0)
        {
            --widths[column];
            --left;
        }
    }
    return missing - taken;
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

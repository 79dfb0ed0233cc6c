// The grid of a page: keyboard travel through its cells and out of it, row selection from the keyboard, long texts
// cut with an ellipsis, and columns that share the width the window leaves over.
#pragma once

#include <wx/grid.h>

#include <utility>
#include <vector>

class PageGrid : public wxGrid
{
public:
    /// Tab stops at the shown columns from firstTabColumn on; the columns before it are the row's markers.
    PageGrid(wxWindow* parent, wxWindowID id, int firstTabColumn);

    /// Tab passes over a grid without rows, where nothing would show that it has the focus.
    bool AcceptsFocusFromKeyboard() const override;
    /// The columns that share the width left over when the grid is wider than its columns; each keeps at least
    /// its own width, and a width the user drags becomes its own.
    void StretchColumns(const std::vector<int>& columns);
    /// Whether the cell's text is wider than its column, so that it shows cut, ending with an ellipsis.
    bool IsCellTextCut(int row, int column);

    /// Marks the column the rows are sorted by with the arrow of the desktop's header buttons.
    void ShowSortArrow(int column, bool ascending);
    /// Takes the arrow away; the labels go back to their plain look, which paints faster while rows load.
    void HideSortArrow();

    /// The selected rows, in the order the grid reports them, or the cursor's row when no row is selected; none when
    /// the grid has no rows.
    std::vector<int> RowsToActOn() const;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    /// Moves the cursor to the next shown cell of its row, or leaves the grid past the row's last or first one.
    void MoveByTab(bool forward);
    /// The next column Tab stops at from column in the direction; -1 past the row's end.
    int NextTabColumn(int column, bool forward) const;
    void ToggleCursorRowSelection();
    void OnSize(wxSizeEvent& event);
    void OnColumnDragged(wxGridSizeEvent& event);
    /// Gives the stretching columns their own widths plus equal shares of the width left over.
    void ShareLeftOverWidth();

    int firstTabColumn;
    std::vector<std::pair<int, int>> stretchingColumns; // column, its own width
};

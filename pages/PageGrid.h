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
    /// Scrolls the cells and repaints the whole column header after a sideways scroll, so the two always line up.
    void ScrollWindow(int dx, int dy, const wxRect* rect) override;
    /// The columns that share the width left over when the grid is wider than its columns, and that give up width
    /// first when it is narrower; the other columns give up what is still missing after them, so that no sideways
    /// scroll bar shows while the columns can shrink. No column gets narrower than its label, and a width the user
    /// drags becomes the column's own, which it keeps. Call once, after the columns are made.
    void StretchColumns(const std::vector<int>& columns);
    /// Widens the column, where needed, so that each of the texts shows whole in its cells, and keeps it that wide.
    void FitColumnToTexts(int column, const wxArrayString& texts);
    /// Whether the cell's text is wider than its column, so that it shows cut, ending with an ellipsis.
    bool IsCellTextCut(int row, int column);

    /// Marks the column the rows are sorted by with the arrow of the desktop's header buttons.
    void ShowSortArrow(int column, bool ascending);
    /// Takes the arrow away; the labels go back to their plain look, which paints faster while rows load.
    void HideSortArrow();

    /// The text colour of selected rows; where it would be hard to read on the selection's background, focused or
    /// not, black or white takes its place.
    void SetSelectionText(const wxColour& colour);

    /// The selected rows, in the order the grid reports them, or the cursor's row when no row is selected; none when
    /// the grid has no rows.
    std::vector<int> RowsToActOn() const;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    /// Picks the selected rows' text colour for the background the grid draws them on with or without the focus.
    void UseReadableSelectionText(bool focused);
    /// Moves the cursor to the next shown cell of its row, or leaves the grid past the row's last or first one.
    void MoveByTab(bool forward);
    /// The next column Tab stops at from column in the direction; -1 past the row's end.
    int NextTabColumn(int column, bool forward) const;
    void ToggleCursorRowSelection();
    void OnSize(wxSizeEvent& event);
    void OnColumnDragged(wxGridSizeEvent& event);
    /// Gives every shown column its own width, the stretching ones equal shares of the width left over, or takes
    /// what the window lacks from the columns that can give it.
    void FitColumnsToWidth();
    /// Takes up to missing pixels from the stretching columns, or from the others, in proportion to what each has
    /// above its least width; what is still missing.
    int GiveUpWidth(std::vector<int>& widths, int missing, bool stretching) const;
    bool IsStretching(int column) const;
    /// The width the column's label needs.
    int LabelWidth(int column);

    int firstTabColumn;
    wxColour selectionText;
    std::vector<int> stretchingColumns;
    std::vector<int> ownWidths;   // by column; 0 for a hidden one
    std::vector<int> leastWidths; // by column, the narrowest a column gets when the window is narrow
};

// The Status cell drawn from the quote's stage and validity.
#include "pages/QuoteStatusRenderer.h"

#include <wx/dc.h>

void QuoteStatusRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                               bool isSelected)
{
    // The base class is called past the string renderer on purpose: it only fills the background,
    // while the string renderer would also draw the stored text under the shown one.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE;
    // Replaces the defaults above where the cell's attribute sets an alignment.
    attr.GetAlignment(&horizontal, &vertical);
    wxRect inner = rect;
    inner.Inflate(-1);
    grid.DrawTextRectangle(dc, shown(row), inner, horizontal, vertical);
}

// Measures the shown text, not the stored one, so that a column sized to fit has room for what
// Draw puts there.
wxSize QuoteStatusRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int)
{
    dc.SetFont(attr.GetFont());
    wxArrayString lines;
    lines.Add(shown(row));
    long width = 0;
    long height = 0;
    grid.GetTextBoxSize(dc, lines, &width, &height);
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

// Draws a quote's Status cell as its stage ("Sent (expired)" for a sent quote past its validity), or its Total as
// money, while the cell keeps the stored text, so the grid stores nothing per row for it.
#pragma once

#include <wx/grid.h>

#include <functional>

class QuoteStatusRenderer : public wxGridCellStringRenderer
{
public:
    /// What the cell of a row shows.
    using ShownText = std::function<wxString(int row)>;

    explicit QuoteStatusRenderer(const ShownText& shownText) : shown(shownText) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new QuoteStatusRenderer(shown); }

private:
    ShownText shown;
};

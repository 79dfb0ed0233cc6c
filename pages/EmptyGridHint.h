// A line of text in the grid's cell area that shows the way while the grid has no rows.
#pragma once

#include <wx/stattext.h>

class wxGrid;

class EmptyGridHint : public wxStaticText
{
public:
    /// Puts the hint into the grid's cell area; it shows while the grid has no rows.
    EmptyGridHint(wxGrid* grid, const wxString& text);

    /// Shows the hint when the grid has no rows, hides it when it has.
    void Follow();

private:
    /// Wraps the text to the cell area's width, so that a narrow window shows all of it.
    void WrapToArea();

    wxGrid* grid;
    wxString fullText;
};

// The hint is a child of the grid's cell window, so it sits where the rows would be and never takes the focus.
#include "pages/EmptyGridHint.h"

#include <wx/grid.h>
#include <wx/settings.h>

namespace
{
constexpr int MARGIN = 12;
} // namespace

EmptyGridHint::EmptyGridHint(wxGrid* owner, const wxString& text)
    : wxStaticText(owner->GetGridWindow(), wxID_ANY, text, wxPoint(MARGIN, MARGIN)), grid(owner)
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    SetBackgroundColour(owner->GetDefaultCellBackgroundColour());
    Follow();
}

void EmptyGridHint::Follow()
{
    Show(grid->GetNumberRows() == 0);
}

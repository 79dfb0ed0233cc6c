// The hint is a child of the grid's cell window, so it sits where the rows would be and never takes the focus.
#include "pages/EmptyGridHint.h"

#include <wx/grid.h>
#include <wx/settings.h>

namespace
{
constexpr int MARGIN = 12;
} // namespace

EmptyGridHint::EmptyGridHint(wxGrid* owner, const wxString& text)
    : wxStaticText(owner->GetGridWindow(), wxID_ANY, text, wxPoint(MARGIN, MARGIN)), grid(owner), fullText(text)
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    SetBackgroundColour(owner->GetDefaultCellBackgroundColour());
    owner->GetGridWindow()->Bind(wxEVT_SIZE,
                                 [this](wxSizeEvent& event)
                                 {
                                     WrapToArea();
                                     event.Skip();
                                 });
    WrapToArea();
    Follow();
}

void EmptyGridHint::WrapToArea()
{
    const int width = grid->GetGridWindow()->GetClientSize().GetWidth() - 2 * MARGIN;
    if (width <= 0)
        return;
    SetLabel(fullText);
    Wrap(width);
    SetSize(GetBestSize());
}

void EmptyGridHint::Follow()
{
    Show(grid->GetNumberRows() == 0);
}

// Sizing of controls whose given size is too small for their label or entries on some desktops.
#include "pages/ControlSizing.h"

#include <wx/window.h>

bool GrowToBestSize(wxWindow* control, const wxSize& givenSize)
{
    // Entries may have been added since the best size was last asked for.
    control->InvalidateBestSize();
    wxSize minimum = givenSize;
    minimum.IncTo(control->GetBestSize());
    if (minimum == control->GetMinSize())
        return false;
    control->SetMinSize(minimum);
    return true;
}

void KeepGrownToBestSize(wxWindow* control, const wxSize& givenSize)
{
    GrowToBestSize(control, givenSize);
    // GTK settles a control's theme, and with it the best size, only when the control is first shown.
    control->Bind(wxEVT_CREATE,
                  [control, givenSize](wxWindowCreateEvent& event)
                  {
                      event.Skip();
                      if (event.GetEventObject() == control && GrowToBestSize(control, givenSize) &&
                          control->GetParent())
                          control->GetParent()->Layout();
                  });
}

// Sizing of controls whose given size is too small for their label or entries on some desktops.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

/// Makes the given size the control's minimum, grown to the control's best size where that is larger, so that a
/// button shows its whole label and a choice box its longest entry; true when the minimum changed.
bool GrowToBestSize(wxWindow* control, const wxSize& givenSize);
/// GrowToBestSize now, and again when the desktop first shows the control, laying out its parent anew.
void KeepGrownToBestSize(wxWindow* control, const wxSize& givenSize);

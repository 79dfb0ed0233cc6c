// What the desktop's own widget behind a control is told directly: its name for screen readers, how a choice list
// drops down, and where Tab stops.
#pragma once

class wxString;
class wxWindow;

namespace NativeControl
{
/// The name a screen reader announces for the control, read from the desktop's accessibility interface.
void SetAccessibleName(wxWindow* control, const wxString& name);
/// Makes a choice box drop its list below or above itself, as a list, instead of a menu laid over the control and
/// the lines around it.
void DropListBesideItself(wxWindow* choice);
/// Makes a choice box one stop for Tab: its drop-down button takes no keyboard focus of its own, so Tab moves on
/// to the next control (Alt+Down still opens the list).
void KeepOneTabStop(wxWindow* choice);
} // namespace NativeControl

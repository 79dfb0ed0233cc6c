// Escape closes a window as its close box does.
#pragma once

#include <wx/event.h>
#include <wx/toplevel.h>

/// Char-hook handler: Escape closes the window as its close box does, whichever child has the focus (the hook reaches
/// the window before a web view, canvas or button sees the key); other keys go on as usual.
class CloseOnEscape
{
public:
    explicit CloseOnEscape(wxTopLevelWindow* owner) : window(owner) {}

    void operator()(wxKeyEvent& event) const
    {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            window->Close();
        else
            event.Skip();
    }

private:
    wxTopLevelWindow* window;
};

// Helpers shared by the modal dialogs: placement over the parent window, close-box and Escape handling.
#pragma once

#include "ui/CloseOnEscape.h"

#include <wx/dialog.h>
#include <wx/gdicmn.h>

/// The parent's frame rectangle in screen pixels; the display's work area for a dialog without parent.
inline wxRect ParentRect(const wxWindow* parent)
{
    return parent ? parent->GetRect() : wxGetClientDisplayRect();
}

/// A point inside the parent, offset from its top-left corner by its width / widthDivisor and height / heightDivisor.
inline wxPoint OffsetInParent(const wxWindow* parent, int widthDivisor, int heightDivisor)
{
    const wxRect rect = ParentRect(parent);
    return wxPoint(rect.x + rect.width / widthDivisor, rect.y + rect.height / heightDivisor);
}

/// Close-box handler: ends the dialog's modal loop with wxID_OK. The event is not passed on, so the dialog stays
/// alive until whoever showed it destroys it.
class EndModalOnClose
{
public:
    explicit EndModalOnClose(wxDialog* owner) : dialog(owner) {}

    void operator()(wxCloseEvent&) const { dialog->EndModal(wxID_OK); }

private:
    wxDialog* dialog;
};

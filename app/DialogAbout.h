// The about dialog: application icon, name and version, contact links and what the program is built with.
#pragma once

#include <wx/dialog.h>

class wxSizer;

class DialogAbout : public wxDialog
{
public:
    /// Builds the dialog over the parent window, showing the parent's icon; the caller shows it modally.
    explicit DialogAbout(wxWindow* parent);

    /// Click on OK: ends the modal loop with wxID_OK.
    void OnOk(wxCommandEvent& event);

private:
    /// The icon beside the version line and the contact links.
    wxSizer* CreateIdentityBox(wxWindow* mainPanel);
    /// The version line above the e-mail and web-site links.
    wxWindow* CreateIdentityText(wxWindow* identityPanel);
    /// The line naming the libraries and tools the program is built with.
    wxSizer* CreateCreditsBox(wxWindow* mainPanel);
    /// The centred OK button.
    wxSizer* CreateButtonBox(wxWindow* mainPanel);
};

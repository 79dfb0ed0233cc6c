// The write-conflict dialog: the user's version of a quote beside the stored one and the one loaded, and the choice.
#pragma once

#include "pages/ConflictVersions.h"

#include <wx/dialog.h>

class wxSizer;

class DialogConflict : public wxDialog
{
public:
    /// Builds the dialog over the parent window; the caller shows it modally.
    DialogConflict(wxWindow* parent, const ConflictVersions& versions);

    /// Shows the dialog modally and returns what the user chose; Cancel when it was closed any other way.
    static ConflictChoice Ask(wxWindow* parent, const ConflictVersions& versions);
    /// The id of the button that makes the choice; the modal loop ends with it.
    static int ButtonId(ConflictChoice choice);
    /// The choice a modal result stands for.
    static ConflictChoice ChoiceOf(int buttonId);

private:
    wxSizer* CreateComparison(wxWindow* panel, const ConflictVersions& versions);
    wxSizer* CreateButtons(wxWindow* panel, const ConflictVersions& versions);
    void OnChoice(wxCommandEvent& event);
};

// A row that another user changed or deleted meanwhile, in the versions the user compares, and the choices.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

/// One field of a row in conflict.
struct ConflictField
{
    wxString label;
    wxString mine;   // what the row shows now
    wxString stored; // what the database holds now
    wxString loaded; // what the row held when it was loaded or last saved

    bool Differs() const { return mine != stored; }
};

struct ConflictVersions
{
    std::vector<ConflictField> fields;
    /// The stored quote is gone: the other user deleted it.
    bool deleted = false;
};

/// What the user chose in the write-conflict dialog.
enum class ConflictChoice
{
    Cancel,
    KeepMine,    // the stored version becomes the row's base; the row keeps the user's values, to be saved over it
    TakeTheirs,  // the row shows the stored version, untouched
    SaveAsNew,   // deleted meanwhile: the row becomes a new quote with the user's values
    DiscardMine, // deleted meanwhile: the row leaves the grid
};

/// Shows the versions over the parent window and returns the user's choice. The program hands its conflict dialog to
/// the page this way, so the page does not depend on the dialog.
using ConflictChooser = std::function<ConflictChoice(wxWindow* parent, const ConflictVersions& versions)>;

// A row that another user changed or deleted meanwhile, in the versions the user compares, and the choices.
#pragma once

#include <wx/string.h>

#include <algorithm>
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
    /// A value the user edits, which a merge may take from either side (not a stamp, not derived from others).
    bool mergeable = true;

    bool Differs() const { return mine != stored; }
    /// Both users changed it, to different values: only one of the two changes can stand.
    bool Overlaps() const { return mergeable && mine != loaded && stored != loaded && mine != stored; }
};

struct ConflictVersions
{
    std::vector<ConflictField> fields;
    /// The stored quote is gone: the other user deleted it.
    bool deleted = false;
    /// What the dialog says above the versions; empty for a quote's versions.
    wxString intro = wxString();

    /// True when the stored quote is there and no field was changed differently by both users, so that the row
    /// can take the other user's changes and keep the user's own.
    bool CanKeepBoth() const
    {
        return !deleted &&
               std::none_of(fields.begin(), fields.end(), [](const auto& field) { return field.Overlaps(); });
    }
};

/// What the user chose in the write-conflict dialog.
enum class ConflictChoice
{
    Cancel,
    KeepBoth,    // the row takes the other user's changed fields and keeps the user's own, against the stored version
    KeepMine,    // the stored version becomes the row's base; the row keeps the user's values, to be saved over it
    TakeTheirs,  // the row shows the stored version, untouched
    SaveAsNew,   // deleted meanwhile: the row becomes a new quote with the user's values
    DiscardMine, // deleted meanwhile: the row leaves the grid
};

/// Whether the choice is one the user may make for these versions (Cancel always is).
inline bool OffersChoice(const ConflictVersions& versions, ConflictChoice choice)
{
    if (choice == ConflictChoice::Cancel)
        return true;
    if (choice == ConflictChoice::KeepBoth)
        return versions.CanKeepBoth();
    const bool forDeleted = choice == ConflictChoice::SaveAsNew || choice == ConflictChoice::DiscardMine;
    return forDeleted == versions.deleted;
}

/// Shows the versions over the parent window and returns the user's choice. The program hands its conflict dialog to
/// the page this way, so the page does not depend on the dialog.
using ConflictChooser = std::function<ConflictChoice(wxWindow* parent, const ConflictVersions& versions)>;

// The row states in one table: for each Stage tag, what it means to saving, deleting, printing and editing, and the
// row's colour. Every rule about a row's state asks this table; a new state or a new question is a new row or column.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <string>
#include <vector>

/// What Delete does to a confirmed row with a key in a state. A row without a key is no stored quote and leaves the
/// grid whatever its state.
enum class RowDeletion
{
    Keep,         // the row stays, in the grid and in the database, and is named as holding unsaved changes
    DeleteStored, // the stored quote is deleted from the database, then the row leaves the grid
    Never,        // the row is not the page's own: Delete passes over it, also without a key
};

/// One state of a grid row.
struct RowState
{
    const wxString* tag;    // the Stage text; none for the row that stands for any other text
    const wxColour* colour; // the background of every cell of the row
    bool holdsUnsavedWork;  // Clear, Search and Quit ask before dropping the row
    bool writtenBySave;     // Save validates and writes the row
    RowDeletion onDelete;   // what Delete does with it
    bool matchesStored;     // the row shows what the database holds
    bool printable;         // the row may be printed or exported as a quote for a customer
    bool editMarksModified; // editing a cell turns the row modified
    bool revertible;        // a row with a key can be shown as stored again, dropping its changes
};

class RowStateTable
{
public:
    /// Number of row colours: one per state, the last for any other text.
    static constexpr int COLOUR_COUNT = 9;
    /// The states whose tag's leading number ("0-NEW-" to "6-TO-BE-SAVED-") selects their colour.
    static constexpr int NUMBERED_STATES = 7;

    /// The state whose tag is exactly the text; the state of any other text when none is.
    static const RowState& Of(const wxString& tag);
    /// The colour of a Stage text: its leading number when that numbers a state, the colour of a state known by its
    /// whole tag, else the colour of any other text.
    static int ColourIndexOfTag(const wxString& tag);
    static const wxColour& Colour(int colourIndex);
    /// The UTF-8 tags of the states for which the column holds, for comparing with the grid's packed cells.
    static std::vector<std::string> Utf8TagsWhere(bool RowState::*column);
};

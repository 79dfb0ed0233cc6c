// Plain types that describe a page: its columns, its control row and its search conditions.
#pragma once

#include "constants/TableDescription.h"
#include "constants/TranslatedText.h"
#include "data/SearchCriterion.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class wxTextEntry;
class wxWindow;

enum FieldKind
{
    FIELD_TEXT = 1,
    FIELD_CHOICE = 2
};

/// One grid column together with its search field.
struct ColumnField
{
    wxString columnName;
    wxString gridLabel;
    int width = 0;
    bool readOnly = false;
    bool hidden = false;
    wxString searchLabel;
    bool searchable = false;
    wxSize labelSize = wxSize(200, -1);
    wxSize fieldSize = wxSize(200, -1);
    int fieldKind = FIELD_TEXT;
    int fieldId = -1;
    bool gap = false;
    /// The user cannot change the grid column's width by dragging its label border.
    bool fixedWidth = false;
    /// The column the grid shows this one right after, when that is not its place among the columns; empty keeps it.
    wxString showAfter;
};

/// Rows of another table that belong to an entry (a quote's further positions): Delete removes them with it, and its
/// question names how many there are.
struct OwnedRows
{
    wxString table;
    /// The column that holds the key of the entry the row belongs to.
    wxString column;
    /// Beside an entry in Delete's question: "and its %s positions".
    PluralText listed;
};

/// What keeps a field's non-empty value from being saved, as the row's message; empty text when nothing does.
using FieldCheck = std::function<wxString(const wxString& columnName, const wxString& value)>;

/// What keeps a row's fields from being saved together, as the column it concerns and the row's message; empty texts
/// when nothing does. Runs on the values of a row whose every field passed its own checks.
using RowCheck = std::function<std::pair<wxString, wxString>(const std::map<wxString, wxString>& values)>;

/// Rows of another table that name an entry by one of its fields (the quotes name their customer): when a saved entry's
/// value of that field changes, the page offers to change theirs with it.
struct NamedBy
{
    wxString column;
    wxString otherTable;
    wxString otherColumn;
    /// The other table's update stamp, which the rows changed with the entry take.
    wxString otherUpdatedColumn;
    /// The offer, with the number of rows and the old value: "Also rename it in the %s quotes of %s?".
    PluralText question;
    const char* caption;
};

/// Rows of another table whose column holds from and takes to.
struct ValueChange
{
    wxString table;
    wxString column;
    wxString from;
    wxString to;
    wxString updatedColumn;
};

/// One entry of a page's control row; no window makes it a stretching spacer.
struct PageControl
{
    wxString name;
    wxWindow* window = nullptr;
    bool isInput = false;
    int spacerSize = 0;
};

/// A search control, read and cleared through its text-entry interface.
struct SearchField
{
    wxTextEntry* entry = nullptr;
    int kind = FIELD_TEXT;
};

/// One row taking part in a save.
struct SaveRecord
{
    int row = -1;
    wxString id;
    wxString saveStatus;
    wxString generated;
    wxString updated;
    wxString newUpdated;
    std::map<wxString, wxString> values;
    // For a stored row: its fields and time stamps as it was loaded or last saved, by column name. The write only
    // goes ahead while the database still holds exactly these.
    std::map<wxString, wxString> loaded;
    /// Rows of other tables that take a new value with the write, in its transaction, and only when it goes ahead.
    std::vector<ValueChange> along;
};

/// The sentences a page says about its entries, each whole and marked for the catalogue, so that every language can
/// word them: gender and number change the words around "quote", "price" or "customer".
struct PageWords
{
    const char* searchTip = wxTRANSLATE("Search quotes");
    const char* clearTip = wxTRANSLATE("Clear quotes view");
    const char* addTip = wxTRANSLATE("Add a new quote entry");
    const char* deleteTip = wxTRANSLATE("Delete selected quotes");
    const char* noneFound = wxTRANSLATE("No quotes found.");
    PluralText found = PLURAL_TEXT("%s quote found.", "%s quotes found.");
    const char* added = wxTRANSLATE("New quote added at the top.");
    PluralText saved = PLURAL_TEXT("%s quote saved.", "%s quotes saved.");
    PluralText deleted = PLURAL_TEXT("%s quote deleted.", "%s quotes deleted.");
    const char* changedMeanwhile =
        wxTRANSLATE("Another user changed these quotes after you loaded them; they were not saved:\n");
    const char* storedNotRead = wxTRANSLATE("The stored quote could not be read, so nothing was saved.");
    /// A new entry equal to a stored one, with the stored entry's ID and the fields they share.
    const char* duplicateOf = wxTRANSLATE("Not saved: stored quote ID %s is the same (%s).");
};

// Duplicating a quote without the grid: a copy of it and of its further positions, stored at once as a new draft.
#pragma once

#include "constants/TableDescription.h"
#include "pages/PageTypes.h"
#include "pages/RowWriter.h"

#include <wx/string.h>

class DataStore;

class QuoteDuplicator
{
public:
    QuoteDuplicator(DataStore& store, const TableDescription& quotes);

    /// Stores a copy of the quote (its key, fields and loaded version in quote) and of its further positions as a new
    /// quote with the stage Draft and both stamps now, its Total recomputed, in one transaction that runs only while
    /// the quote is stored as loaded; a copy is never taken for a duplicate. The outcome is Saved with the copy's key
    /// and the copy as stored, SavedUnread with its key when it could not be read back, Rejected with the quote's
    /// row state when another user changed or deleted it, Unchanged when the statement failed (its error shown).
    SaveOutcome Duplicate(const SaveRecord& quote);
    /// The statement text of Duplicate, with stamp (a time stamp) as the copy's stamps; it returns the copy's key
    /// under COPY_KEY, or no row when nothing was copied.
    wxString Statement(const SaveRecord& quote, const wxString& stamp) const;

    static const wxString COPY_KEY;

private:
    DataStore& dataStore;
    TableDescription table;
};

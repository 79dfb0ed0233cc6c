// One condition of a SELECT built by the data store, and the set of them keyed by column name.
#pragma once

#include <wx/string.h>

#include <map>

/// One condition of a search: compare with "=" when exact, else as a substring; quoted values become text literals.
struct SearchCriterion
{
    wxString value;
    bool exact = false;
    bool quoted = false;
    /// A whole condition the data layer built from the program's own names and literals, used in place of the
    /// comparison when not empty (the Status box's entries, which are more than one comparison).
    wxString condition = {};
};

/// Conditions by column name; they are joined in column-name order.
using SearchCriteria = std::map<wxString, SearchCriterion>;

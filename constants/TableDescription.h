// What every layer may know of a table a page shows: how grid columns map to database columns, and the tables that
// refer to its rows.
#pragma once

#include <wx/string.h>

#include <map>
#include <utility>
#include <vector>

/// How a grid column maps to a database column.
struct PageColumn
{
    wxString columnName;
    bool isField = false;
    bool canBeEmpty = false;
    wxString defaultValue;
};

/// Columns of other tables, as (table, column) pairs, that hold keys of a table's rows.
using TableReferences = std::vector<std::pair<wxString, wxString>>;

/// The names saving needs of a table: the table, its key and its two time stamp columns, the fields that tell its
/// entries apart, and what one entry is called in messages.
struct TableDescription
{
    wxString tableName;
    wxString keyColumnName;
    wxString generatedColumnName;
    wxString updatedColumnName;
    /// The fields a new entry is compared on to find a stored duplicate; empty compares every field.
    std::vector<wxString> duplicateColumns = {};
    /// The row message when the stored entry could not be read back, in English; shown translated.
    wxString storedNotRead = "The stored quote could not be read, so nothing was saved.";
    /// The column that holds the sum of a quote's lines, which every write of the entry sets; empty when none.
    wxString totalColumn = {};
    /// Columns of other tables, as (table, column) pairs, whose rows belong to the entry with that key: they are
    /// deleted with it, in the same transaction.
    TableReferences ownedRows = {};
    /// A new entry equal to a stored one in the compared fields is refused; false stores entries that look alike (a
    /// quote's lines).
    bool refusesDuplicates = true;
    /// The field that holds the key of the quote an entry is a line of, whose Total every write of the entry
    /// recomputes in the same transaction; empty when the entries belong to no quote.
    wxString parentTotalColumn = {};
    /// The row message of a new entry equal to a stored one, in English with the stored entry's ID and the equal
    /// fields for its two %s; shown translated.
    wxString duplicateOf = "Not saved: stored quote ID %s is the same (%s).";
    /// The name the user sees for each field, by column; a field without one is named by its column.
    std::map<wxString, wxString> fieldLabels = {};
};

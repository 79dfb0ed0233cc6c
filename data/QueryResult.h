// Rows returned by one statement text: each row maps column name to value text, ordered by column name.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

using QueryRow = std::map<wxString, wxString>;
using QueryResult = std::vector<QueryRow>;

/// The row's value under column; fallback when the row has no such column.
inline wxString ValueOr(const QueryRow& row, const wxString& column, const wxString& fallback = wxString())
{
    const auto found = row.find(column);
    return found == row.end() ? fallback : found->second;
}

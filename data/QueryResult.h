// Rows returned by one statement text: each row maps column name to value text, ordered by column name.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

using QueryRow = std::map<wxString, wxString>;
using QueryResult = std::vector<QueryRow>;

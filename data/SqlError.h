// The message box for a statement that failed.
#pragma once

#include <wx/string.h>

/// Shows error, "\n\nQuery: " and the statement in a box captioned "SQL query execution error", long values shortened.
void ShowSqlError(const wxString& error, const wxString& statement);

// SQL text literal quoting.
#include "data/SqlText.h"

wxString SqlLiteral(const wxString& value)
{
    wxString escaped = value;
    escaped.Replace("'", "''");
    return "'" + escaped + "'";
}

// What an engine does for the calls it need not override.
#include "data/DatabaseEngine.h"

bool DatabaseEngine::RunWithParameters(const wxString& statement, const std::vector<wxString>&, RowSink&,
                                       wxString& error)
{
    error = "SQL error: this database engine takes no statement parameters.\n\nQuery: " + statement;
    return false;
}

// Reporting of failed statements.
#include "data/SqlError.h"

#include <wx/msgdlg.h>

void ShowSqlError(const wxString& error, const wxString& statement)
{
    wxMessageBox(error + "\n\nQuery: " + statement, "SQL query execution error", wxOK | wxCENTRE | wxICON_ERROR);
}

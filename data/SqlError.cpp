// Reporting of failed statements.
#include "data/SqlError.h"

#include "data/TextUtil.h"

#include <wx/msgdlg.h>

void ShowSqlError(const wxString& error, const wxString& statement)
{
    // A statement can carry values of any length; the box shows long ones shortened and the statement itself whole.
    // An engine's error text ends with the statement already; that copy is fitted the same way.
    const wxString query = "\n\nQuery: " + FitStatementForMessageBox(statement);
    wxString head;
    const wxString message =
        error.EndsWith("\n\nQuery: " + statement, &head) ? FitForMessageBox(head) + query : FitForMessageBox(error);
    wxMessageBox(message + query, "SQL query execution error", wxOK | wxCENTRE | wxICON_ERROR);
}

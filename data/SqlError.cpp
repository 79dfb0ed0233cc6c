// Reporting of failed statements.
#include "data/SqlError.h"

#include "data/TextUtil.h"

#include <wx/msgdlg.h>

void ShowSqlError(const wxString& error, const wxString& statement)
{
    // A statement can carry values of any length; the box shows them shortened so that it fits the screen.
    wxMessageBox(FitForMessageBox(error + "\n\nQuery: " + statement), "SQL query execution error",
                 wxOK | wxCENTRE | wxICON_ERROR);
}

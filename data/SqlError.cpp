// Reporting of failed statements.
#include "data/SqlError.h"

#include "data/MessagePresenter.h"

void ShowSqlError(const wxString& error, const wxString& statement)
{
    // A statement can carry values of any length; the box fits them to the screen.
    PresentMessage(MessageKind::Error, error + "\n\nQuery: " + statement, "SQL query execution error");
}

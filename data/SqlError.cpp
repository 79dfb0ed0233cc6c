// Reporting of failed statements.
#include "data/SqlError.h"

#include "data/MessagePresenter.h"

void ShowSqlError(const wxString& error, const wxString& statement)
{
    // The box shows the statement whole unless it carries values too long to read.
    PresentMessage(MessageKind::SqlError, error, "SQL query execution error", statement);
}

// Reporting of failed statements.
#include "data/SqlError.h"

#include "data/MessagePresenter.h"

#include <wx/translation.h>

void ShowSqlError(const wxString& error, const wxString& statement)
{
    // The box shows the statement whole unless it carries values too long to read.
    PresentMessage(MessageKind::SqlError, error, _("SQL query execution error"), statement);
}

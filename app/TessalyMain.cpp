// Program entry: quiet toolkit diagnostics, then the toolkit's GUI entry creates TessalyApp.
#include "app/TessalyApp.h"

#include <wx/debug.h>
#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(TessalyApp);

int main(int argc, char** argv)
{
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}

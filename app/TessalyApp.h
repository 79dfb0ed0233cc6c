// The application object: shows the splash screen, creates the data store and opens the main window.
#pragma once

#include <wx/app.h>

class TessalyApp : public wxApp
{
public:
    bool OnInit() override;
};

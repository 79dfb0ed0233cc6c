// Entry point of the GUI tests: the toolkit starts before any test runs.
#include "ui/MessageBoxes.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

class GuiTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        MessageBoxes::ShowDataLayerMessages();
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

namespace
{
// A toolkit assertion would open a blocking dialog; report it as a test failure instead.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << function << ": " << condition << " "
                  << message;
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxSetAssertHandler(FailOnAssert);
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

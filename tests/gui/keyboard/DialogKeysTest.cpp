// Escape typed into the help and about dialogs closes them as their close box does.
#include "app/DialogAbout.h"
#include "app/DialogHelp.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <functional>
#include <memory>

namespace
{
// Runs each dialog modally over a plain frame, gives one chosen child the focus and types Escape
// through the simulator. Each case supplies a factory for the dialog and a function that picks the
// child. Handlers on the dialog count close events and button clicks, so the checks cover the
// route out as well as the result.
struct EscapeCase
{
    const char* name;
    std::function<std::unique_ptr<wxDialog>(wxWindow*)> open;
    /// The child that holds the focus when Escape is typed.
    std::function<wxWindow*(wxDialog&)> focus;
};

wxWindow* HelpPageView(wxDialog& help)
{
    const std::vector<wxWebView*> webViews = FindAll<wxWebView>(&help);
    if (!webViews.empty())
        return webViews.front();
    // One of the two views must exist, since front() on an empty vector is undefined.
    return FindAll<wxHtmlWindow>(&help).front();
}
} // namespace

TEST(DialogKeys, EscapeClosesEachDialogLikeItsCloseBox)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "Tessaly", wxPoint(100, 50), wxSize(1000, 800));
    parent->Show();
    const EscapeCase cases[] = {
        {"Help, page view focused", [](wxWindow* p) { return std::make_unique<DialogHelp>(p); }, HelpPageView},
        {"About, OK focused", [](wxWindow* p) { return std::make_unique<DialogAbout>(p); },
         [](wxDialog& about) { return about.FindWindow(wxID_OK); }},
    };
    for (const EscapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Owned per pass, so the dialog is gone before the parent, which would otherwise delete it
        // as a child as well.
        std::unique_ptr<wxDialog> dialog = c.open(parent);
        // Counting clicks tells the close path apart from the toolkit's own Escape handling, which clicks OK.
        int closes = 0;
        int clicks = 0;
        dialog->Bind(wxEVT_CLOSE_WINDOW,
                     [&closes](wxCloseEvent& event)
                     {
                         ++closes;
                         // Bound handlers run before the class's own event table; without Skip the
                         // close would be counted but go no further.
                         event.Skip();
                     });
        dialog->Bind(wxEVT_BUTTON,
                     [&clicks](wxCommandEvent& event)
                     {
                         ++clicks;
                         event.Skip();
                     });
        wxDialog& shown = *dialog;
        const auto typeEscape = [&shown, &c]
        {
            c.focus(shown)->SetFocus();
            wxUIActionSimulator simulator;
            simulator.Char(WXK_ESCAPE);
        };
        // The result is that of OK although no button was clicked.
        EXPECT_EQ(RunModal(shown, typeEscape), wxID_OK);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(clicks, 0);
    }
    parent->Destroy();
}

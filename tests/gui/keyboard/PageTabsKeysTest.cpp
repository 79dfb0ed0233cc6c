// Keys of the notebook typed through the window system: Ctrl+1/2/3 show the tabs, and the page commands' shortcuts
// act on the page shown.
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "support/QuotesPageFixture.h"

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>

namespace
{
// Starts the main window on a database with one stored quote, then types shortcuts and compares
// the page the frame shows with its page list. The test is one continuous walk from the third tab
// to the second to the first, so each step builds on what the earlier ones left open.
class PageTabsKeys : public QuotesPageFixture
{
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(dir.File("quotes.db"));
        db->AddQuote("Alpha", "Ann", "Wood", "S", "10");
        CreateMainWindow();
        Grid()->SetFocus();
        wxYield();
    }

    TessalyFrame* Main() const { return static_cast<TessalyFrame*>(frame); }
    // Asked anew on each call, so the answer follows the last tab shortcut.
    TablePage* Shown() const { return Main()->GetShownPage(); }

    void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator simulator;
        simulator.Char(key, modifiers);
        wxYield();
    }
};
} // namespace

TEST_F(PageTabsKeys, CtrlDigitShowsTheTabAndTheShortcutsActOnItsPage)
{
    const auto& pages = Main()->GetPages();
    Press('3', wxMOD_CONTROL);
    ASSERT_EQ(Shown(), pages.at(2));
    EXPECT_EQ(Shown()->GetName(), "Prices");
    Shown()->GetGrid()->SetFocus();
    Press(WXK_F5);
    EXPECT_EQ(Shown()->GetGrid()->GetNumberRows(), 6) << "the starting prices";
    // Has to come before the first Ctrl+1, which loads the stored quotes and makes this count 1.
    EXPECT_EQ(Rows(), 0) << "the quotes page did not search";

    Press('2', wxMOD_CONTROL);
    ASSERT_EQ(Shown(), pages.at(1));
    Shown()->GetGrid()->SetFocus();
    Press('n', wxMOD_CONTROL);
    ASSERT_EQ(Shown()->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(Shown()->GetGrid()->GetCellValue(0, 1), STATUS_NEW);
    Press('f', wxMOD_CONTROL);
    EXPECT_EQ(wxWindow::FindFocus(), Shown()->FindControl("Name"));

    Press('1', wxMOD_CONTROL);
    EXPECT_EQ(Shown(), pages.at(0));
    EXPECT_EQ(static_cast<size_t>(Rows()), db->Query("SELECT * FROM Quotes").size())
        << "shown for the first time, the quotes page loads its stored quotes";
    // Never cleared on the way, so leaving the second page with its unsaved new row raised no
    // question either.
    EXPECT_EQ(boxes.Count(), 0u);
}

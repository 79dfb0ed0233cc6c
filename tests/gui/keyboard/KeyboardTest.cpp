// Keyboard paths of the main window, typed through the window system: menu shortcuts and keys held back while a
// grid cell is being edited.
#include "app/CommandIds.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "constants/QuotesColumns.h"
#include "support/QuotesPageFixture.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
class KeyboardTest : public QuotesPageFixture
{
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(dir.File("quotes.db"));
        db->AddQuote("Alpha", "Ann", "Wood", "S", "10");
        db->AddQuote("Beta", "Bob", "Metal", "L", "70");
        CreateMainWindow();
        Grid()->SetFocus();
    }

    /// A fresh main window on the same database, the grid holding the focus.
    void Reopen()
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        CreateMainWindow();
        Grid()->SetFocus();
    }

    /// Types the key as the user would; the simulator waits until the window system has delivered it.
    void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator simulator;
        simulator.Char(key, modifiers);
        wxYield();
    }

    void Type(const char* text)
    {
        wxUIActionSimulator simulator;
        simulator.Text(text);
        wxYield();
    }

    wxString SearchText(const wxString& column) const { return page->GetSearchFields().at(column).entry->GetValue(); }
};

struct KeyCase
{
    const char* name;
    int key;
    int modifiers;
    std::function<void()> prepare;
    std::function<void()> check;
};
} // namespace

TEST_F(KeyboardTest, ShortcutsRunThePageHandlersOnce)
{
    const auto searchAndSelectRow = [this]
    {
        Click(wxID_FIND);
        SelectRows({0});
    };
    // The question is answered No, so every row stays.
    const auto askedOnceToDelete = [this]
    {
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Are you sure?");
        EXPECT_EQ(Rows(), db->CountQuotes());
    };
    const KeyCase cases[] = {
        {"F5 searches", WXK_F5, wxMOD_NONE, [this] { SetSearchField(QUOTES_COLUMN_NAME, "Alpha"); },
         [this]
         {
             ASSERT_EQ(Rows(), 1);
             EXPECT_EQ(Cell(0, NAME), "Alpha");
         }},
        {"Ctrl+R resets", 'r', wxMOD_CONTROL, [this] { SetSearchField(QUOTES_COLUMN_NAME, "Alpha"); },
         [this] { EXPECT_EQ(SearchText(QUOTES_COLUMN_NAME), ""); }},
        {"Ctrl+N adds one row", 'n', wxMOD_CONTROL, [] {},
         [this]
         {
             ASSERT_EQ(Rows(), 1);
             EXPECT_EQ(Stage(0), STATUS_NEW);
         }},
        {"Ctrl+S saves", 's', wxMOD_CONTROL, [this] { AddQuote("Gamma", "Carol", "Wood", "M"); },
         [this]
         {
             EXPECT_EQ(Stage(0), STATUS_SAVED);
             EXPECT_EQ(db->CountQuotes(), 3);
             EXPECT_EQ(boxes.Count(), 0u);
         }},
        {"Ctrl+Delete asks once", WXK_DELETE, wxMOD_CONTROL, searchAndSelectRow, askedOnceToDelete},
        {"Delete on selected rows asks once", WXK_DELETE, wxMOD_NONE, searchAndSelectRow, askedOnceToDelete},
        {"Keypad Delete on selected rows asks once", WXK_NUMPAD_DELETE, wxMOD_NONE, searchAndSelectRow,
         askedOnceToDelete},
        {"Delete without selected rows asks nothing", WXK_DELETE, wxMOD_NONE, [this] { Click(wxID_FIND); },
         [this] { EXPECT_EQ(boxes.Count(), 0u); }},
        {"Ctrl+L clears", 'l', wxMOD_CONTROL, [this] { Click(wxID_FIND); }, [this] { EXPECT_EQ(Rows(), 0); }},
        {"Ctrl+P opens the print preview", 'p', wxMOD_CONTROL, searchAndSelectRow,
         [this]
         {
             wxPreviewFrame* preview = FindPreviewFrame();
             ASSERT_NE(preview, nullptr);
             preview->Close(true);
             wxTheApp->ProcessIdle();
         }},
        {"Ctrl+F selects the Name search text", 'f', wxMOD_CONTROL,
         [this] { SetSearchField(QUOTES_COLUMN_NAME, "Alpha"); },
         [this]
         {
             EXPECT_EQ(wxWindow::FindFocus(), page->FindControl(QUOTES_COLUMN_NAME));
             EXPECT_EQ(page->GetSearchFields().at(QUOTES_COLUMN_NAME).entry->GetStringSelection(), "Alpha");
             EXPECT_EQ(Rows(), 0);
         }},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reopen();
        c.prepare();
        boxes.Clear();
        Grid()->SetFocus();
        Press(c.key, c.modifiers);
        c.check();
    }
}

TEST_F(KeyboardTest, ShortcutsTypedIntoAnOpenCellEditorRunNoCommand)
{
    SetSearchField(QUOTES_COLUMN_NAME, "Alpha");
    Click(wxID_ADD);
    Type("Ga");
    ASSERT_TRUE(Grid()->IsCellEditControlShown());
    // The menu greys its items while the cell is edited; the buttons stay usable.
    frame->GetMenuBar()->UpdateMenus();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (const int id : {wxID_FIND, wxID_RESET, wxID_ADD, wxID_SAVE, wxID_DELETE, wxID_CLEAR})
    {
        EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(id)) << id;
        EXPECT_TRUE(page->FindWindow(id)->IsEnabled()) << id;
    }
    for (const int id : {ID_HELP, ID_EXPORT_VIEW_CSV})
        EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(id)) << id;

    const std::pair<int, int> keys[] = {{WXK_F5, wxMOD_NONE},     {'r', wxMOD_CONTROL}, {'n', wxMOD_CONTROL},
                                        {'s', wxMOD_CONTROL},     {'l', wxMOD_CONTROL}, {WXK_DELETE, wxMOD_CONTROL},
                                        {WXK_DELETE, wxMOD_NONE}, {'f', wxMOD_CONTROL}, {'p', wxMOD_CONTROL},
                                        {WXK_F1, wxMOD_NONE}};
    for (const auto& [key, modifiers] : keys)
        Press(key, modifiers);
    // Menu commands that reach the window while the editor is open are held back as well.
    const int heldBack[] = {wxID_FIND,
                            wxID_RESET,
                            wxID_ADD,
                            wxID_SAVE,
                            wxID_DELETE,
                            wxID_CLEAR,
                            wxID_PRINT,
                            ID_HELP,
                            ID_EXPORT_VIEW_CSV};
    for (const int id : heldBack)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }
    Type("x");
    ASSERT_TRUE(Grid()->IsCellEditControlShown());
    Press(WXK_RETURN);

    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, NAME), "Gax");
    EXPECT_EQ(Stage(0), STATUS_NEW);
    EXPECT_EQ(SearchText(QUOTES_COLUMN_NAME), "Alpha");
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(FindPreviewFrame(), nullptr);
}

// Enter on the numeric keypad is Enter too.
TEST_F(KeyboardTest, EnterInATextSearchFieldSearches)
{
    const struct
    {
        const wxString& column;
        const char* typed;
        const char* foundName;
        int enter;
    } fields[] = {{QUOTES_COLUMN_NAME, "Alpha", "Alpha", WXK_RETURN},
                  {QUOTES_COLUMN_CUSTOMER, "Bob", "Beta", WXK_RETURN},
                  {QUOTES_COLUMN_PRICE, "10", "Alpha", WXK_RETURN},
                  {QUOTES_COLUMN_NAME, "Beta", "Beta", WXK_NUMPAD_ENTER},
                  {QUOTES_COLUMN_CUSTOMER, "Ann", "Alpha", WXK_NUMPAD_ENTER},
                  {QUOTES_COLUMN_PRICE, "70", "Beta", WXK_NUMPAD_ENTER}};
    for (const auto& field : fields)
    {
        SCOPED_TRACE(field.column.utf8_string() + (field.enter == WXK_RETURN ? " Enter" : " keypad Enter"));
        Reopen();
        page->FindControl(field.column)->SetFocus();
        Type(field.typed);
        Press(field.enter);
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Cell(0, NAME), field.foundName);
        EXPECT_EQ(SearchText(field.column), field.typed);
    }
}

TEST_F(KeyboardTest, AddedRowTakesTheTypedNameThenTabMovesToCustomer)
{
    Press('n', wxMOD_CONTROL);
    Type("Gamma");
    Press(WXK_TAB);
    Type("Carol");
    Press(WXK_RETURN);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, NAME), "Gamma");
    EXPECT_EQ(Cell(0, CUSTOMER), "Carol");
    EXPECT_EQ(Stage(0), STATUS_NEW);
}

// Keyboard paths of the main window, typed through the window system: menu shortcuts and keys held back while a
// grid cell is being edited.
#include "app/CommandIds.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "constants/QuotesColumns.h"
#include "pages/FieldTextEditor.h"
#include "pages/NameSuggestions.h"
#include "pages/PositionsPane.h"
#include "support/QuotesPageFixture.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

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

    /// Types into the cell from the grid, which opens its editor; true when the editor is open.
    bool TypeIntoCell(int row, int column, const char* text)
    {
        Grid()->SetFocus();
        Grid()->SetGridCursor(row, column);
        Type(text);
        return Grid()->IsCellEditControlShown();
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
    const int heldBack[] = {wxID_FIND,  wxID_RESET, wxID_ADD, wxID_SAVE,         wxID_DELETE,
                            wxID_CLEAR, wxID_PRINT, ID_HELP,  ID_EXPORT_VIEW_CSV};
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

TEST_F(KeyboardTest, TabWalksTheSearchRowIntoTheGridAndOutAndShiftTabWalksBack)
{
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 2);
    const auto control = [this](const char* name) { return page->FindControl(name); };
    // The grid reports itself as the focus while its cell area holds it.
    wxWindow* cells = Grid();
    struct Stop
    {
        wxWindow* focus;
        int gridColumn; // the cursor's column while the grid has the focus
    };
    // Where Tab goes from the Name field, Ctrl+F's place: the row left to right, the shown cells of the cursor's
    // row, then out of the grid to the notebook's tabs and round to Reset and Name again.
    wxWindow* tabs = static_cast<TessalyFrame*>(frame)->GetNotebook();
    PositionsPane* pane = static_cast<QuotesPage*>(page)->GetPositionsPane();
    const std::vector<Stop> forward = {
        {control("Name"), -1},
        {control("Customer"), -1},
        {control("Material"), -1},
        {control("Size"), -1},
        {control("Price"), -1},
        {control("Status"), -1},
        {control("btnSearch"), -1},
        {control("btnClear"), -1},
        {control("btnAdd"), -1},
        {control("btnSave"), -1},
        {control("btnDelete"), -1},
        {cells, QID},
        {cells, NAME},
        {cells, CUSTOMER},
        {cells, MATERIAL},
        {cells, SIZE},
        {cells, QUANTITY},
        {cells, PRICE},
        {cells, TOTAL},
        {cells, GENERATED},
        {cells, UPDATED},
        {cells, STATUS},
    };
    const auto checkStop = [this](const Stop& stop, size_t step)
    {
        SCOPED_TRACE(testing::Message() << "step " << step);
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == Grid()->GetGridWindow())
            focus = Grid();
        ASSERT_EQ(focus, stop.focus) << (focus ? focus->GetName().utf8_string() : std::string("nothing"));
        if (stop.gridColumn >= 0)
        {
            EXPECT_EQ(Grid()->GetGridCursorCol(), stop.gridColumn);
        }
    };
    Press('f', wxMOD_CONTROL);
    checkStop(forward.front(), 0);
    for (size_t step = 1; step < forward.size(); ++step)
    {
        Press(WXK_TAB);
        checkStop(forward[step], step);
    }
    // On through the positions pane below, which the focus leaves for the tabs, then round to Reset and Name.
    const auto inPane = [pane](wxWindow* window)
    {
        for (; window; window = window->GetParent())
        {
            if (window == pane)
                return true;
        }
        return false;
    };
    int paneStops = 0;
    for (Press(WXK_TAB); wxWindow::FindFocus() != tabs && paneStops < 40; Press(WXK_TAB), ++paneStops)
        ASSERT_TRUE(inPane(wxWindow::FindFocus())) << paneStops;
    EXPECT_GT(paneStops, 0);
    EXPECT_EQ(wxWindow::FindFocus(), tabs);
    Press(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), control("btnReset"));
    Press(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), control("Name"));
    // Back from the pane's first button through the quotes grid's cells to the Name field.
    pane->FindControl("btnAdd")->SetFocus();
    for (size_t step = forward.size(); step-- > 0;)
    {
        Press(WXK_TAB, wxMOD_SHIFT);
        checkStop(forward[step], step);
    }
    // Typed text lands in the field that has the focus.
    Press(WXK_TAB);
    Type("Bob");
    EXPECT_EQ(SearchText(QUOTES_COLUMN_CUSTOMER), "Bob");
}

// The walk a keyboard user takes on each page at the two common screen widths, without the grid having had the
// focus before: from the control row's last button into the grid at its first readable cell, through the row's shown
// cells, and out past the last; Shift+Tab the same way back; Ctrl+Tab and Ctrl+Shift+Tab leave the grid at once.
TEST_F(KeyboardTest, TabEntersEachPagesGridFromTheControlRowAndLeavesItAtBothScreenWidths)
{
    db->Query("INSERT INTO Customers (Name, Address) VALUES ('Ann', 'Main Street 1')");
    const struct
    {
        size_t page;
        std::vector<int> cells; // the cursor's columns, in the order Tab visits them
    } pages[] = {
        {0, {QID, NAME, CUSTOMER, MATERIAL, SIZE, QUANTITY, PRICE, TOTAL, GENERATED, UPDATED, STATUS}},
        {1, {4, 5, 6, 7, 8, 9, 10}},
        {2, {4, 5, 6, 7, 8, 9}},
    };
    for (const int width : {1024, 1366})
    {
        for (const auto& walk : pages)
        {
            SCOPED_TRACE(testing::Message() << width << " px, page " << walk.page);
            frame->Destroy();
            wxTheApp->ProcessIdle();
            CreateMainWindow();
            frame->SetSize(wxSize(width, 740));
            frame->Layout();
            auto* main = static_cast<TessalyFrame*>(frame);
            main->GetNotebook()->SetSelection(walk.page);
            TablePage* shown = main->GetPages()[walk.page];
            wxCommandEvent search(wxEVT_BUTTON, wxID_FIND);
            shown->GetEventHandler()->ProcessEvent(search);
            wxGrid* grid = shown->GetGrid();
            ASSERT_GT(grid->GetNumberRows(), 0);
            const auto inGrid = [grid]
            {
                wxWindow* focus = wxWindow::FindFocus();
                return focus == grid || focus == grid->GetGridWindow();
            };
            wxWindow* lastButton = shown->FindControl("btnDelete");
            lastButton->SetFocus();
            wxYield();
            for (size_t step = 0; step < walk.cells.size(); ++step)
            {
                Press(WXK_TAB);
                ASSERT_TRUE(inGrid()) << "cell " << step;
                EXPECT_EQ(grid->GetGridCursorCol(), walk.cells[step]) << "cell " << step;
            }
            Press(WXK_TAB);
            EXPECT_FALSE(inGrid());
            Press(WXK_TAB, wxMOD_SHIFT);
            for (size_t step = walk.cells.size(); step-- > 0;)
            {
                ASSERT_TRUE(inGrid()) << "back to cell " << step;
                EXPECT_EQ(grid->GetGridCursorCol(), walk.cells[step]) << "back to cell " << step;
                Press(WXK_TAB, wxMOD_SHIFT);
            }
            EXPECT_EQ(wxWindow::FindFocus(), lastButton);
            Press(WXK_TAB);
            Press(WXK_TAB);
            ASSERT_TRUE(inGrid());
            Press(WXK_TAB, wxMOD_CONTROL);
            EXPECT_FALSE(inGrid());
            Press(WXK_TAB, wxMOD_SHIFT);
            ASSERT_TRUE(inGrid());
            Press(WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT);
            EXPECT_EQ(wxWindow::FindFocus(), lastButton);
        }
    }
}

TEST_F(KeyboardTest, TabPassesOverAGridWithoutRows)
{
    wxWindow* tabs = static_cast<TessalyFrame*>(frame)->GetNotebook();
    // Without a quote the pane's Add is greyed and its grid empty: Tab goes from the quotes' Delete over both grids
    // to the pane's other buttons and on to the tabs.
    PositionsPane* pane = static_cast<QuotesPage*>(page)->GetPositionsPane();
    const std::vector<wxWindow*> stops = {page->FindControl("btnDelete"), pane->FindControl("btnSave"),
                                          pane->FindControl("btnDelete"), pane->FindControl("btnMoveUp"),
                                          pane->FindControl("btnMoveDown"), tabs, page->FindControl("btnReset")};
    stops.front()->SetFocus();
    for (size_t step = 1; step < stops.size(); ++step)
    {
        Press(WXK_TAB);
        EXPECT_EQ(wxWindow::FindFocus(), stops[step]) << step;
    }
    for (size_t step = stops.size() - 1; step-- > 0;)
    {
        Press(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(wxWindow::FindFocus(), stops[step]) << step;
    }
}

TEST_F(KeyboardTest, SpaceAndShiftArrowsSelectRowsAndCommandsFallBackToTheCursorRow)
{
    db->AddQuote("Gamma", "Carol", "Wood", "M", "30");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 3);
    Grid()->SetFocus();
    Grid()->SetGridCursor(0, NAME);
    Press(WXK_SPACE);
    EXPECT_EQ(Grid()->GetSelectedRows(), wxArrayInt(1, 0));
    Press(WXK_SPACE);
    EXPECT_TRUE(Grid()->GetSelectedRows().empty());
    EXPECT_FALSE(Grid()->IsCellEditControlShown());
    Press(WXK_DOWN, wxMOD_SHIFT);
    wxArrayInt selected = Grid()->GetSelectedRows();
    selected.Sort([](int* a, int* b) { return *a - *b; });
    EXPECT_EQ(std::vector<int>(selected.begin(), selected.end()), (std::vector<int>{0, 1}));

    // With no row selected, Delete and Print work on the cursor's row.
    Grid()->ClearSelection();
    Grid()->SetGridCursor(2, NAME);
    const wxString cursorName = Cell(2, NAME);
    boxes.QueueAnswer(wxID_YES);
    Press(WXK_DELETE, wxMOD_CONTROL);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().message.Find("Name: \"" + cursorName + "\""), wxNOT_FOUND);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(db->CountQuotes(), 2);

    Grid()->SetGridCursor(1, NAME);
    Press('p', wxMOD_CONTROL);
    wxPreviewFrame* preview = FindPreviewFrame();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetControlBar()->GetPrintPreview()->GetMaxPage(), 1);
    preview->Close(true);
    wxTheApp->ProcessIdle();
}

TEST_F(KeyboardTest, EnterOrEscapeOnADestructiveQuestionChangesNothing)
{
    // With the maintenance strip and its Delete button.
    frame->Destroy();
    wxTheApp->ProcessIdle();
    CreateMainWindow("Debug: 1\n");
    const auto unsavedRow = [this]
    {
        Click(wxID_FIND);
        Edit(0, NAME, "Edited");
    };
    const struct
    {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> ask;
    } questions[] = {
        {"Delete the selected quote",
         [this]
         {
             Click(wxID_FIND);
             SelectRows({0});
         },
         [this] { Click(wxID_DELETE); }},
        {"Delete the whole table", [] {},
         [this]
         {
             wxCommandEvent drop(wxEVT_BUTTON, ID_DELETE);
             frame->FindWindow(ID_DELETE)->ProcessWindowEvent(drop);
         }},
        {"Search over an unsaved row", unsavedRow, [this] { Click(wxID_FIND); }},
        {"Clear an unsaved row", unsavedRow, [this] { Click(wxID_CLEAR); }},
        {"Close with an unsaved row", unsavedRow, [this] { frame->Close(); }},
    };
    for (const auto& question : questions)
    {
        for (const int key : {WXK_RETURN, WXK_ESCAPE})
        {
            SCOPED_TRACE(testing::Message() << question.name << (key == WXK_RETURN ? ", Enter" : ", Escape"));
            question.prepare();
            const int rows = Rows();
            const wxString firstName = rows > 0 ? Cell(0, NAME) : wxString();
            boxes.Clear();
            boxes.TypeIntoNext(key);
            question.ask();
            wxTheApp->ProcessIdle();
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().caption, "Are you sure?");
            EXPECT_TRUE(boxes.Last().style & wxNO_DEFAULT);
            ASSERT_NE(frame, nullptr);
            EXPECT_FALSE(frame->IsBeingDeleted());
            EXPECT_EQ(Rows(), rows);
            if (rows > 0)
            {
                EXPECT_EQ(Cell(0, NAME), firstName);
            }
            EXPECT_EQ(db->CountQuotes(), 2);
        }
    }
}

TEST_F(KeyboardTest, AChoiceCellTakesATypedLetter)
{
    Click(wxID_ADD);
    const struct
    {
        int column;
        const char* typed;
        const char* chosen; // "" for a letter no entry starts with: the cell keeps its value
    } cases[] = {{MATERIAL, "M", "Metal"}, {SIZE, "L", "L"}, {MATERIAL, "w", "Wood"}, {SIZE, "x", "L"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const wxString before = Cell(0, c.column);
        ASSERT_TRUE(TypeIntoCell(0, c.column, c.typed));
        Press(WXK_RETURN);
        EXPECT_FALSE(Grid()->IsCellEditControlShown());
        EXPECT_EQ(Cell(0, c.column), *c.chosen ? wxString(c.chosen) : before);
    }
    EXPECT_EQ(Cell(0, PRICE), "50");
    EXPECT_EQ(Stage(0), STATUS_NEW);
}

TEST_F(KeyboardTest, CtrlZInAnOpenCellEditorTakesBackOnlyTheTypingThereAndOutsideUndoesTheLastChange)
{
    Click(wxID_FIND);
    ASSERT_EQ(Cell(0, NAME), "Beta");
    Edit(1, CUSTOMER, "Carl");
    const struct
    {
        int column;
        const char* typed;
    } cases[] = {{NAME, "Gamma"}, {MATERIAL, "W"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const wxString before = Cell(0, c.column);
        ASSERT_TRUE(TypeIntoCell(0, c.column, c.typed));
        Press('z', wxMOD_CONTROL);
        // The editor is still open, showing the cell's value again; closing it changes nothing.
        ASSERT_TRUE(Grid()->IsCellEditControlShown());
        Press(WXK_RETURN);
        EXPECT_EQ(Cell(0, c.column), before);
        EXPECT_EQ(Stage(0), STATUS_IDLE);
        // The page's own change before the editor opened is still there.
        EXPECT_EQ(Cell(1, CUSTOMER), "Carl");
    }
    Grid()->SetFocus();
    Press('z', wxMOD_CONTROL);
    EXPECT_EQ(Cell(1, CUSTOMER), "Ann");
    EXPECT_EQ(Stage(1), STATUS_IDLE);
    Press('y', wxMOD_CONTROL);
    EXPECT_EQ(Cell(1, CUSTOMER), "Carl");
    Press('z', wxMOD_CONTROL);
    Press('z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Cell(1, CUSTOMER), "Carl");
    EXPECT_EQ(Stage(1), STATUS_MODIFIED);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(KeyboardTest, CustomerSuggestionsFollowTheCompletionKeys)
{
    db->Query("INSERT INTO Customers (Name) VALUES ('Miller'), ('Milton Ltd'), ('Mayer')");
    Reopen();
    Click(wxID_ADD);
    const wxGridCellEditorPtr editor(Grid()->GetCellEditor(0, CUSTOMER));
    const auto* customerEditor = dynamic_cast<const FieldTextEditor*>(editor.get());
    ASSERT_NE(customerEditor, nullptr);
    const auto suggestions = [customerEditor] { return customerEditor->Suggestions(); };
    // Clicks the offered name at place, in the list's middle line, where the window system puts the pointer.
    const auto clickOffered = [&suggestions](int place)
    {
        NameSuggestions* list = suggestions();
        const int lineHeight = list->GetClientSize().y / static_cast<int>(list->Offered().size());
        wxUIActionSimulator simulator;
        simulator.MouseMove(list->ClientToScreen(wxPoint(10, lineHeight * place + lineHeight / 2)));
        wxYield();
        simulator.MouseClick();
        wxYield();
    };
    const struct
    {
        const char* name;
        std::vector<int> keys; // typed after "Mi"; a negative number clicks the offered name at minus it minus one
        const char* stored;
    } cases[] = {
        {"Down, Enter takes the first", {WXK_DOWN, WXK_RETURN}, "Miller"},
        {"Down, Down, Enter takes the second", {WXK_DOWN, WXK_DOWN, WXK_RETURN}, "Milton Ltd"},
        {"Down stops at the last, Up goes back", {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_UP, WXK_RETURN}, "Miller"},
        {"keypad Enter takes the highlighted", {WXK_DOWN, WXK_DOWN, WXK_NUMPAD_ENTER}, "Milton Ltd"},
        {"Enter without a highlighted name keeps the typing", {WXK_RETURN}, "Mi"},
        {"Escape closes the list and keeps the typing", {WXK_DOWN, WXK_ESCAPE, WXK_RETURN}, "Mi"},
        {"a click takes the name", {-2, WXK_RETURN}, "Milton Ltd"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TypeIntoCell(0, CUSTOMER, "Mi"));
        ASSERT_NE(suggestions(), nullptr);
        ASSERT_TRUE(suggestions()->IsOpen());
        EXPECT_EQ(suggestions()->Offered(), wxArrayString(2, std::array<wxString, 2>{"Miller", "Milton Ltd"}.data()));
        for (const int key : c.keys)
        {
            if (key < 0)
                clickOffered(-key - 1);
            else
                Press(key);
            // Escape closed the list only: the cell is still being edited.
            if (key == WXK_ESCAPE)
            {
                EXPECT_FALSE(suggestions()->IsOpen());
                EXPECT_TRUE(Grid()->IsCellEditControlShown());
            }
        }
        EXPECT_FALSE(Grid()->IsCellEditControlShown());
        EXPECT_FALSE(suggestions()->IsOpen());
        EXPECT_EQ(Cell(0, CUSTOMER), c.stored);
        EXPECT_EQ(Stage(0), STATUS_NEW);
    }
    // Escape with the list closed still drops the typing, as in any cell.
    ASSERT_TRUE(TypeIntoCell(0, CUSTOMER, "Ma"));
    Press(WXK_ESCAPE);
    Press(WXK_ESCAPE);
    EXPECT_FALSE(Grid()->IsCellEditControlShown());
    EXPECT_EQ(Cell(0, CUSTOMER), "Milton Ltd");
    EXPECT_EQ(boxes.Count(), 0u);
}

// The positions pane below the quotes: following the cursor and its questions, priced and free lines with their
// amounts and the quote's Total, moving lines, conflicts on a position, and a quote not saved yet.
#include "pages/PositionsPane.h"
#include "app/DialogConflict.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "pages/RowHistory.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"
#include "support/ScopedEnvironment.h"
#include "support/TestLocales.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <string>

namespace
{
// Drives the quotes page and its pane with events made by hand, then compares the pane's cells,
// the quotes grid and the rows read directly from the database. PaneFixture brings two stored
// quotes and the helpers that click, type and query; PaneOnEngine repeats the conflict test on
// each database engine. The cursor of the quotes grid decides what the pane shows, so moving it
// away and back loads the positions again. An answer to a message box must be queued before the
// action that raises the box, since the box is answered while that action runs.
const wxString STAMP = "2024/01/01 10:00:00";

class PaneFixture : public QuotesPageFixture
{
protected:
    // These must match the order of the columns in the pane's grid. The prefix keeps them apart
    // from the quotes grid's own column names, such as QID and TOTAL, which the same tests use.
    enum PaneColumn
    {
        P_STAGE = 1,
        P_MESSAGE = 2,
        P_ID = 4,
        P_POS = 5,
        P_DESCRIPTION = 6,
        P_MATERIAL = 7,
        P_SIZE = 8,
        P_QTY = 9,
        P_PRICE = 10,
        P_AMOUNT = 11,
    };

    /// The quotes page with two stored quotes (rows: 0 "Door" key 2, 1 "Window" key 1), the cursor on "Door".
    void OpenWithTwoQuotes()
    {
        CreatePage();
        // Conflicts go through the real dialog, so the conflict test can answer it with a queued
        // button id like any other box.
        Pane()->SetConflictChooser(&DialogConflict::Ask);
        window = db->AddQuote("Window", "Ann", "Metal", "S", "20", STAMP);
        door = db->AddQuote("Door", "Ann", "Wood", "M", "30", STAMP);
        Click(wxID_FIND);
        Grid()->SetGridCursor(0, NAME);
        // Forgets whatever setting up may have shown, so a test can count boxes from zero.
        boxes.Clear();
    }

    PositionsPane* Pane() const { return page->GetPositionsPane(); }
    wxGrid* PaneGrid() const { return Pane()->GetGrid(); }
    int PaneRows() const { return PaneGrid()->GetNumberRows(); }
    wxString PaneCell(int row, int column) const { return PaneGrid()->GetCellValue(row, column); }

    // The event goes straight to the pane's handler, past the button itself. It therefore arrives
    // even while the button is disabled, which the test of a new quote relies on.
    void ClickPane(int buttonId)
    {
        wxCommandEvent event(wxEVT_BUTTON, buttonId);
        event.SetEventObject(Pane());
        Pane()->GetEventHandler()->ProcessEvent(event);
    }

    // SetCellValue sends no event, so the one that follows a user's edit is sent by hand. It
    // carries the old value, as wxGrid does, which is why that is read before the cell is
    // overwritten. Nothing here checks whether the cell may be edited.
    void EditPane(int row, int column, const wxString& value)
    {
        const wxString old = PaneGrid()->GetCellValue(row, column);
        PaneGrid()->SetCellValue(row, column, value);
        wxGridEvent event(PaneGrid()->GetId(), wxEVT_GRID_CELL_CHANGED, PaneGrid(), row, column);
        event.SetString(old);
        PaneGrid()->GetEventHandler()->ProcessEvent(event);
    }

    /// Adds a line as the user types it; the row it went into.
    int AddPosition(const wxString& description, const wxString& material, const wxString& size,
                    const wxString& quantity, const wxString& price = wxString())
    {
        ClickPane(wxID_ADD);
        // A new line is expected at the end of the pane, so its row is the last one after the
        // click.
        const int row = PaneRows() - 1;
        EditPane(row, P_DESCRIPTION, description);
        EditPane(row, P_MATERIAL, material);
        EditPane(row, P_SIZE, size);
        EditPane(row, P_QTY, quantity);
        // An omitted price leaves the cell alone; typing an empty one would overwrite the price
        // that material and size brought from the price list.
        if (!price.empty())
            EditPane(row, P_PRICE, price);
        return row;
    }

    // Ordered by key, that is by when the lines were stored and not by their position numbers.
    // Tests about the order of positions write their own query.
    QueryResult StoredPositions(long quote)
    {
        return db->Query(wxString::Format("SELECT * FROM QuotePositions WHERE QID = %ld ORDER BY PosID", quote));
    }

    wxString StoredTotal(long quote)
    {
        return db->Query(wxString::Format("SELECT Total FROM Quotes WHERE QID = %ld", quote)).at(0).at("Total");
    }

    // Keys of the two quotes, filled by OpenWithTwoQuotes. They stay 0 in tests that create the
    // main window and store a quote of their own.
    long window = 0;
    long door = 0;
};

class PaneOnEngine : public PaneFixture, public testing::WithParamInterface<EngineKind>
{
protected:
    // Set in the constructor because GoogleTest runs SetUp right after it, and the engine has to
    // be known by then.
    PaneOnEngine() { engineKind = GetParam(); }
};
} // namespace

TEST_F(PaneFixture, ShowsTheQuoteUnderTheCursorWithItsOwnLineReadOnlyOnTop)
{
    OpenWithTwoQuotes();
    // Written past the pane, with number 3 before number 2, so that the order by number differs
    // from the order in which the lines were stored.
    db->Query(wxString::Format("INSERT INTO QuotePositions (QID, Position, Description, Quantity, Price) VALUES "
                               "(%ld, '3', 'Delivery', '1', '25'), (%ld, '2', 'Fitting', '2', '40'), "
                               "(%ld, '2', 'Other quote', '1', '1')",
                               door, door, window));
    // Going to "Window" and back makes the pane read the inserted lines.
    Grid()->SetGridCursor(1, NAME);
    Grid()->SetGridCursor(0, NAME);
    // The quote's own line and its two positions; the third inserted line belongs to "Window".
    ASSERT_EQ(PaneRows(), 3);
    EXPECT_EQ(PaneCell(0, P_STAGE), STATUS_READ_ONLY);
    EXPECT_EQ(PaneCell(0, P_POS), "1");
    EXPECT_EQ(PaneCell(0, P_DESCRIPTION), "Door");
    EXPECT_EQ(PaneCell(0, P_MATERIAL), "Wood");
    EXPECT_EQ(PaneCell(0, P_AMOUNT), "30.00");
    EXPECT_TRUE(PaneGrid()->GetCellBackgroundColour(0, P_DESCRIPTION) == COLOUR_READ_ONLY);
    // In the order of their numbers.
    EXPECT_EQ(PaneCell(1, P_DESCRIPTION), "Fitting");
    // Quantity 2 at 40.
    EXPECT_EQ(PaneCell(1, P_AMOUNT), "80.00");
    EXPECT_EQ(PaneCell(2, P_DESCRIPTION), "Delivery");
    EXPECT_EQ(PaneCell(1, P_STAGE), STATUS_IDLE);

    // The quote's own line follows an edit above, and is neither edited nor deleted in the pane.
    Edit(0, NAME, "Front door");
    EXPECT_EQ(PaneCell(0, P_DESCRIPTION), "Front door");
    PaneGrid()->SetGridCursor(0, P_DESCRIPTION);
    PaneGrid()->EnableCellEditControl();
    // Asking for the editor on a read-only cell has no effect, so no edit control may be there
    // afterwards.
    EXPECT_FALSE(PaneGrid()->IsCellEditControlEnabled());
    PaneGrid()->SelectRow(0);
    ClickPane(wxID_DELETE);
    // The own line is left out before any question is asked; a box here would mean that the pane
    // was about to delete it.
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(PaneRows(), 3);

    Grid()->SetGridCursor(1, NAME);
    ASSERT_EQ(PaneRows(), 2);
    EXPECT_EQ(PaneCell(0, P_DESCRIPTION), "Window");
    EXPECT_EQ(PaneCell(1, P_DESCRIPTION), "Other quote");
}

TEST_F(PaneFixture, LeavingAQuoteWithUnsavedPositionsAsksAndNoOrEscapeKeepsEverything)
{
    OpenWithTwoQuotes();
    AddPosition("Fitting", "", "", "1", "50");
    ASSERT_EQ(PaneRows(), 2);
    // Escape and No must both keep the cursor and the line, and the second round also shows that
    // the first changed nothing.
    for (const int answer : {wxID_CANCEL, wxID_NO})
    {
        boxes.Clear();
        boxes.QueueAnswer(answer);
        Grid()->SetGridCursor(1, NAME);
        ASSERT_EQ(boxes.Count(), 1u);
        // The last line of the question lists the unsaved rows by their grid number, counted from
        // 0; row 0 is the quote's own line, so the new position is 1.
        EXPECT_EQ(boxes.Last().message, "Following rows are unsaved, are you sure you want to leave this quote?\n\n1");
        EXPECT_EQ(boxes.Last().caption, "Are you sure?");
        // The pane follows the cursor, so refusing to leave the quote means that the cursor itself
        // must not move.
        EXPECT_EQ(Grid()->GetGridCursorRow(), 0) << "the cursor stays on the quote";
        ASSERT_EQ(PaneRows(), 2);
        EXPECT_EQ(PaneCell(1, P_STAGE), STATUS_NEW);
        EXPECT_EQ(PaneCell(1, P_DESCRIPTION), "Fitting");
    }
    // The keyboard moves the cursor the same way.
    boxes.Clear();
    boxes.QueueAnswer(wxID_NO);
    Grid()->MoveCursorDown(false);
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(Grid()->GetGridCursorRow(), 0);

    boxes.Clear();
    boxes.QueueAnswer(wxID_YES);
    Grid()->SetGridCursor(1, NAME);
    EXPECT_EQ(Grid()->GetGridCursorRow(), 1);
    EXPECT_EQ(PaneRows(), 1);
    EXPECT_EQ(PaneCell(0, P_DESCRIPTION), "Window");
    // Yes discards the new line; it does not save it on the way out.
    EXPECT_TRUE(StoredPositions(door).empty());

    // Without unsaved positions the cursor moves without a question, also within the quote.
    boxes.Clear();
    // The first move changes the quote, the second only the column.
    Grid()->SetGridCursor(0, CUSTOMER);
    Grid()->SetGridCursor(0, NAME);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(PaneFixture, SearchAndClearAskAboutThePositionsInTheirOwnQuestion)
{
    OpenWithTwoQuotes();
    AddPosition("Fitting", "", "", "1", "50");
    const struct
    {
        int button;
        const char* question;
    } cases[] = {{wxID_FIND, "Following rows are unsaved, are you sure you want to search?"},
                 {wxID_CLEAR, "Following rows are unsaved, are you sure you want to clear?"}};
    for (const auto& c : cases)
    {
        for (const int answer : {wxID_CANCEL, wxID_NO})
        {
            boxes.Clear();
            boxes.QueueAnswer(answer);
            Click(c.button);
            ASSERT_EQ(boxes.Count(), 1u);
            // The positions appear under a heading with their quote's key, because their row
            // numbers count in the pane and not in the quotes grid.
            EXPECT_EQ(boxes.Last().message,
                      wxString(c.question) + "\n\nPositions of quote " + wxString::Format("%ld", door) + ":\n1");
            EXPECT_EQ(Rows(), 2);
            ASSERT_EQ(PaneRows(), 2);
            EXPECT_EQ(PaneCell(1, P_STAGE), STATUS_NEW);
        }
    }
    // Adding a quote moves the cursor to it, which asks as well; No keeps the cursor on the quote of the positions.
    boxes.Clear();
    boxes.QueueAnswer(wxID_NO);
    AddQuote("Gate", "Bob", "Metal", "L");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().message.StartsWith("Following rows are unsaved, are you sure you want to leave this "
                                                "quote?"));
    // The new quote went in as row 0 and pushed "Door" down to row 1, so the cursor is still on
    // the same quote.
    EXPECT_EQ(Grid()->GetGridCursorRow(), 1);
    EXPECT_EQ(PaneRows(), 2);
    // With an unsaved quote as well, one question lists both.
    boxes.Clear();
    boxes.QueueAnswer(wxID_NO);
    Click(wxID_CLEAR);
    ASSERT_EQ(boxes.Count(), 1u);
    // The 0 is the new quote's row in the quotes grid and the 1 below the heading is the
    // position's row in the pane.
    EXPECT_EQ(boxes.Last().message, "Following rows are unsaved, are you sure you want to clear?\n\n0\n\nPositions "
                                    "of quote " +
                                        wxString::Format("%ld", door) + ":\n1");
    // Both lists are selected; the cursor stays on the quote of the positions.
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(Grid()->GetGridCursorRow(), 1);
    EXPECT_EQ(PaneGrid()->GetSelectedRows().size(), 1u);
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_CLEAR);
    // One Yes covers both lists: no second question may follow for the positions.
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(PaneRows(), 0);
}

TEST_F(PaneFixture, QuittingAsksAboutThePositionsAndEscapeKeepsTheWindow)
{
    CreateMainWindow();
    db->AddQuote("Door", "Ann", "Wood", "M", "30", STAMP);
    Click(wxID_FIND);
    Grid()->SetGridCursor(0, NAME);
    AddPosition("Fitting", "", "", "1", "50");
    // Becomes null when the window is destroyed, whereas the plain pointer in the fixture would go
    // on pointing to freed memory.
    const wxWeakRef<wxFrame> mainWindow(frame);
    boxes.Clear();
    boxes.QueueAnswer(wxID_CANCEL);
    frame->Close();
    // A window that did close would be deleted here, so the weak reference still being set proves
    // that the close was refused.
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(mainWindow);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().message.StartsWith("Following rows are unsaved, are you sure you want to quit?\n\n"
                                                "Positions of quote 1:\n1"))
        << boxes.Last().message;
    EXPECT_EQ(PaneRows(), 2);
    boxes.QueueAnswer(wxID_YES);
    frame->Close();
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(mainWindow);
    // The window is gone, so the fixture must not reach it through its pointer any more.
    frame = nullptr;
}

TEST_F(PaneFixture, ANewQuoteHasNoPositionsUntilItIsSaved)
{
    OpenWithTwoQuotes();
    AddQuote("Gate", "Bob", "Metal", "L");
    ASSERT_EQ(Grid()->GetGridCursorRow(), 0);
    // Not even the quote's own line is shown, as positions need the key that a quote gets on
    // saving.
    EXPECT_EQ(PaneRows(), 0);
    wxWindow* add = Pane()->FindControl("btnAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsEnabled());
    EXPECT_EQ(add->GetToolTipText(), "Save the quote first, then add its positions");
    // The event bypasses the disabled button, so the handler itself has to refuse as well.
    ClickPane(wxID_ADD);
    EXPECT_EQ(PaneRows(), 0);

    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_EQ(add->GetToolTipText(), "Add a position to the quote under the cursor");
    // Saving fills the pane with the quote's own line at once, without the cursor moving.
    ASSERT_EQ(PaneRows(), 1);
    EXPECT_EQ(PaneCell(0, P_DESCRIPTION), "Gate");
    AddPosition("Fitting", "", "", "1", "50");
    ClickPane(wxID_SAVE);
    // The key was given on saving, so it is read from the grid.
    EXPECT_EQ(StoredPositions(wxAtol(Cell(0, QID))).size(), 1u);
}

// Each line saved alone on the quote "Door" (Wood M, quantity 1 at 30): the amount shown, what is stored, and the
// quote's Total, or the row's message when the line is refused.
TEST_F(PaneFixture, AmountsAndTheQuoteTotalFollowTheLines)
{
    ASSERT_TRUE(TestLocales::Prepare()) << "localedef could not compile the test locales";
    OpenWithTwoQuotes();
    // Totals start from the quote's own 30.00: Wood L costs 50, so 2 of them make 100.00 and a
    // Total of 130.00. A free line of 3 at 12.35 adds 37.05, and "007" is read as 7, giving 0.07.
    // A refused line may still show an amount: 1.234 appears as 1.23 but is not saved. Typed with
    // a comma, 12,35 is valid under de_DE and refused under en_US.
    const struct
    {
        const char* material;
        const char* size;
        const char* quantity;
        const char* price; // typed on a free line
        const char* amount;
        const char* total;   // nullptr: refused
        const char* message; // the refusal, after "(Row: 1, Col: ..."
        const char* desktop = "C"; // LC_ALL: its decimal separator is typed as well as a point
    } cases[] = {
        {"Wood", "L", "2", "", "100.00", "130.00", nullptr},
        {"Metal", "M", "4", "", "160.00", "190.00", nullptr},
        {"", "", "1", "45", "45.00", "75.00", nullptr},
        {"", "", "3", "12.35", "37.05", "67.05", nullptr},
        {"", "", "1", "-5", "-5.00", "25.00", nullptr},
        {"", "", "2", "-12.50", "-25.00", "5.00", nullptr},
        {"", "", "007", "0.01", "0.07", "30.07", nullptr},
        {"", "", "1", "abc", "", nullptr,
         "Col: \"Unit price\"): Unit price must be a number such as 30 or 12.50, or negative such as -5 for a "
         "discount."},
        {"", "", "1", "1.234", "1.23", nullptr, "Col: \"Unit price\"): Unit price must be"},
        {"", "", "0", "10", "0.00", nullptr, "Col: \"Qty\"): Quantity must be a whole number from 1 to 999999, such as 1 or 12."},
        {"", "", "1.5", "10", "", nullptr, "Col: \"Qty\"): Quantity must be"},
        {"Wood", "", "1", "10", "10.00", nullptr,
         "Col: \"Material\"): Choose both material and size for a line of the price list, or neither for a free "
         "line."},
        {"", "", "2", "12,35", "24.70", "54.70", nullptr, "de_DE.UTF-8"},
        {"", "", "1", "-5,5", "-5.50", "24.50", nullptr, "fr_FR.UTF-8"},
        {"", "", "1", "12,345", "12.35", nullptr,
         "Col: \"Unit price\"): Unit price must be a number such as 30 or 12,50, or negative such as -5 for a "
         "discount.",
         "de_DE.UTF-8"},
        {"", "", "2,0", "10", "", nullptr, "Col: \"Qty\"): Quantity must be", "de_DE.UTF-8"},
        {"", "", "2", "12,35", "", nullptr, "Col: \"Unit price\"): Unit price must be a number such as 30 or 12.50",
         "en_US.UTF-8"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %s %s x %s %s", c.desktop, c.material, c.size, c.quantity, c.price)
                         .utf8_string());
        // Must be set before the line is typed and stay until it is saved and deleted, since both
        // reading the input and wording the message depend on it.
        const ScopedEnvironment desktop("LC_ALL", c.desktop);
        boxes.Clear();
        const int row = AddPosition("Line", c.material, c.size, c.quantity, c.price);
        // Checked before saving: the amount follows the typing. It is written with a point under
        // each of these locales, even where the price was typed with a comma.
        EXPECT_EQ(PaneCell(row, P_AMOUNT), c.amount);
        ClickPane(wxID_SAVE);
        if (!c.total)
        {
            EXPECT_EQ(PaneCell(row, P_STAGE), STATUS_ERROR);
            // Only part of the text is looked for, since the message begins with the row and some
            // cases give just the start of the refusal.
            EXPECT_NE(PaneCell(row, P_MESSAGE).Find(c.message), wxNOT_FOUND) << PaneCell(row, P_MESSAGE);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().caption, "Error saving data");
            // A refusal must leave the database as it was, both the positions and the Total.
            EXPECT_TRUE(StoredPositions(door).empty());
            EXPECT_EQ(StoredTotal(door), "30.00");
        }
        else
        {
            EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().message;
            EXPECT_EQ(PaneCell(row, P_STAGE), STATUS_SAVED);
            EXPECT_EQ(PaneCell(row, P_AMOUNT), c.amount);
            EXPECT_EQ(StoredTotal(door), c.total);
            // The quotes grid shows the stored Total without taking it for a change of the quote.
            EXPECT_EQ(Cell(0, TOTAL), c.total);
            EXPECT_EQ(Stage(0), STATUS_IDLE);
        }
        // Deleting the line brings the Total back to the quote's own line.
        PaneGrid()->ClearSelection();
        PaneGrid()->SelectRow(row);
        boxes.QueueAnswer(wxID_YES);
        ClickPane(wxID_DELETE);
        // Only the quote's own line is left, so every case begins from the same state and its line
        // goes into row 1.
        EXPECT_EQ(PaneRows(), 1);
        EXPECT_TRUE(StoredPositions(door).empty());
        EXPECT_EQ(StoredTotal(door), "30.00");
        EXPECT_EQ(Cell(0, TOTAL), "30.00");
    }
}

TEST_F(PaneFixture, APricedLineTakesItsPriceFromTheListAndTwoEqualLinesAreBothStored)
{
    OpenWithTwoQuotes();
    const int first = AddPosition("Panel", "Metal", "L", "2");
    // The price comes from the list through material and size; none was typed.
    EXPECT_EQ(PaneCell(first, P_PRICE), "70");
    PaneGrid()->SetGridCursor(first, P_PRICE);
    PaneGrid()->EnableCellEditControl();
    EXPECT_FALSE(PaneGrid()->IsCellEditControlEnabled());
    // Cleared material and size make a free line whose price is typed.
    EditPane(first, P_MATERIAL, "");
    EditPane(first, P_SIZE, "");
    PaneGrid()->SetGridCursor(first, P_PRICE);
    PaneGrid()->EnableCellEditControl();
    EXPECT_TRUE(PaneGrid()->IsCellEditControlEnabled());
    // Closes the editor before the cells are changed from outside, so that it cannot write its own
    // content over them.
    PaneGrid()->DisableCellEditControl();
    EditPane(first, P_MATERIAL, "Metal");
    EditPane(first, P_SIZE, "L");
    AddPosition("Panel", "Metal", "L", "2");
    ClickPane(wxID_SAVE);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().message;
    const QueryResult stored =
        db->Query(wxString::Format("SELECT * FROM QuotePositions WHERE QID = %ld ORDER BY Position", door));
    // The two lines agree in all that was typed, yet they are separate positions and must not be
    // merged.
    ASSERT_EQ(stored.size(), 2u);
    // Number 1 is taken by the quote's own line, so stored positions begin at 2.
    EXPECT_EQ(stored[0].at("Position"), "2");
    EXPECT_EQ(stored[1].at("Position"), "3");
    EXPECT_EQ(stored[1].at("Price"), "70");
    // 30 for the door and twice 2 x 70: 30 + 140 + 140 = 310. The first line counts at the list
    // price again after its time as a free line.
    EXPECT_EQ(StoredTotal(door), "310.00");
}

TEST_F(PaneFixture, MoveUpAndDownSwapTheNumbersAndSaveWritesBoth)
{
    OpenWithTwoQuotes();
    AddPosition("A", "", "", "1", "1");
    AddPosition("B", "", "", "1", "2");
    AddPosition("C", "", "", "1", "3");
    ClickPane(wxID_SAVE);
    ASSERT_EQ(StoredPositions(door).size(), 3u);
    // A just-saved pane and the same positions loaded again.
    for (const bool loaded : {false, true})
    {
        SCOPED_TRACE(loaded ? "loaded" : "just saved");
        if (loaded)
        {
            // Leaving the quote and returning reads the lines from the database, so they start as
            // idle and not as saved.
            Grid()->SetGridCursor(1, NAME);
            Grid()->SetGridCursor(0, NAME);
        }
        // Row 0 is the quote's own line, followed by A, B and C, so row 3 is C.
        PaneGrid()->SetGridCursor(3, P_DESCRIPTION);
        ClickPane(wxID_UP);
        // The cursor goes along with the moved line, so a further click would move the same line
        // again.
        EXPECT_EQ(PaneGrid()->GetGridCursorRow(), 2);
        EXPECT_EQ(PaneCell(2, P_DESCRIPTION), "C");
        // The lines change places while the numbers stay in order: C takes 3 from B, and B gets 4.
        EXPECT_EQ(PaneCell(2, P_POS), "3");
        EXPECT_EQ(PaneCell(3, P_DESCRIPTION), "B");
        EXPECT_EQ(PaneCell(3, P_POS), "4");
        // Both lines have a new number, so both must be written; saving just one would leave two
        // lines with the same number.
        EXPECT_EQ(PaneCell(2, P_STAGE), STATUS_MODIFIED);
        EXPECT_EQ(PaneCell(3, P_STAGE), STATUS_MODIFIED);
        // One step of the history.
        Pane()->GetHistory().Undo();
        EXPECT_EQ(PaneCell(2, P_DESCRIPTION), "B");
        EXPECT_EQ(PaneCell(3, P_DESCRIPTION), "C");
        // Undo brings back the stage too, and that depends on how the lines came into the pane.
        EXPECT_EQ(PaneCell(3, P_STAGE), loaded ? STATUS_IDLE : STATUS_SAVED);
        Pane()->GetHistory().Redo();
        EXPECT_EQ(PaneCell(2, P_DESCRIPTION), "C");
        ClickPane(wxID_SAVE);
        EXPECT_EQ(PaneCell(2, P_STAGE), STATUS_SAVED);
        const QueryResult stored = db->Query(
            wxString::Format("SELECT Description FROM QuotePositions WHERE QID = %ld ORDER BY Position", door));
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_EQ(stored[0].at("Description"), "A");
        EXPECT_EQ(stored[1].at("Description"), "C");
        EXPECT_EQ(stored[2].at("Description"), "B");
        // Back again for the next round.
        PaneGrid()->SetGridCursor(2, P_DESCRIPTION);
        // C is in row 2 now; moving it down restores A, B, C, and saving stores that order for the
        // second round to load.
        ClickPane(wxID_DOWN);
        ClickPane(wxID_SAVE);
    }
    // The quote's own line stays first; the last line goes no further down.
    PaneGrid()->SetGridCursor(1, P_DESCRIPTION);
    ClickPane(wxID_UP);
    EXPECT_EQ(PaneCell(0, P_STAGE), STATUS_READ_ONLY);
    EXPECT_EQ(PaneCell(1, P_DESCRIPTION), "A");
    PaneGrid()->SetGridCursor(3, P_DESCRIPTION);
    ClickPane(wxID_DOWN);
    EXPECT_EQ(PaneCell(3, P_DESCRIPTION), "C");
    // A move that is refused at either end must not mark a line as changed.
    EXPECT_TRUE(Pane()->UnsavedRows().empty());
}

TEST_P(PaneOnEngine, APositionChangedMeanwhileTurnsObsoleteAndItsConflictIsResolved)
{
    OpenWithTwoQuotes();
    AddPosition("Fitting", "", "", "2", "40");
    ClickPane(wxID_SAVE);
    ASSERT_EQ(PaneCell(1, P_STAGE), STATUS_SAVED);
    // 30 for the door and 2 x 40 for the fitting.
    EXPECT_EQ(StoredTotal(door), "110.00");
    // The stored line's key, by which the other user's statements below reach the same row.
    const wxString key = PaneCell(1, P_ID);
    // Another user changes the line.
    const std::unique_ptr<DataStore> other = target->NewStore();
    QueryResult rows;
    wxString error;
    ASSERT_TRUE(other->Execute("UPDATE QuotePositions SET Quantity = '3', DateTimeUpdated = '2030/01/01 00:00:00' "
                               "WHERE PosID = " +
                                   key,
                               rows, error))
        << error;
    // A different field from the one the other user changed, so that both changes can be kept
    // later.
    EditPane(1, P_DESCRIPTION, "Fitting and sealing");
    ClickPane(wxID_SAVE);
    EXPECT_EQ(PaneCell(1, P_STAGE), STATUS_OBSOLETE);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Write conflict");
    EXPECT_TRUE(boxes.Last().message.StartsWith(
        "Another user changed these positions after you loaded them; they were not saved:\n(Row: 1)"))
        << boxes.Last().message;
    // The refused save has written nothing: the description is still the old one.
    EXPECT_EQ(db->Query("SELECT Description FROM QuotePositions WHERE PosID = " + key).at(0).at("Description"),
              "Fitting");
    // Double-clicking the ID shows the dialog; keeping both takes their quantity with my description.
    boxes.Clear();
    // The dialog is answered by the id of its button, which DialogConflict derives from the
    // choice.
    boxes.QueueAnswer(DialogConflict::ButtonId(ConflictChoice::KeepBoth));
    wxGridEvent click(PaneGrid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, PaneGrid(), 1, P_ID);
    PaneGrid()->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Write conflict");
    EXPECT_EQ(PaneCell(1, P_QTY), "3");
    EXPECT_EQ(PaneCell(1, P_DESCRIPTION), "Fitting and sealing");
    // Worked out again from the merged line: their 3 at 40.
    EXPECT_EQ(PaneCell(1, P_AMOUNT), "120.00");
    boxes.Clear();
    ClickPane(wxID_SAVE);
    // Keeping both has also taken over the version the other user stored, so the same conflict
    // does not come up a second time.
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().message;
    EXPECT_EQ(PaneCell(1, P_STAGE), STATUS_SAVED);
    // 120.00 for the line and 30.00 for the door.
    EXPECT_EQ(StoredTotal(door), "150.00");
    EXPECT_EQ(Cell(0, TOTAL), "150.00");

    // The quote saved after the pane wrote its Total is no conflict: Total is no part of its loaded version.
    Edit(0, CUSTOMER, "Ann Smith");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(StoredTotal(door), "150.00");

    // A line another user deleted meanwhile is not written again.
    ASSERT_TRUE(other->Execute("DELETE FROM QuotePositions WHERE PosID = " + key, rows, error)) << error;
    EditPane(1, P_QTY, "1");
    boxes.Clear();
    ClickPane(wxID_SAVE);
    // An error and not obsolete: no stored version is left with which the line could be merged.
    EXPECT_EQ(PaneCell(1, P_STAGE), STATUS_ERROR);
    // Saving must not bring the deleted line back by inserting it again.
    EXPECT_TRUE(StoredPositions(door).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PaneOnEngine, testing::ValuesIn(AllEngines()), EngineCaseName);

TEST_F(PaneFixture, TheMenuCommandsActOnThePaneWhileItsGridHasTheFocus)
{
    CreateMainWindow();
    auto* mainWindow = static_cast<TessalyFrame*>(frame);
    db->AddQuote("Door", "Ann", "Wood", "M", "30", STAMP);
    Click(wxID_FIND);
    Grid()->SetGridCursor(0, NAME);
    PaneGrid()->SetFocus();
    // The focus arrives through the event loop, so events are let through up to 20 times with 10
    // ms between. wxGrid passes the focus on to the window with its cells, hence GetGridWindow.
    for (int pass = 0; pass < 20 && wxWindow::FindFocus() != PaneGrid()->GetGridWindow(); ++pass)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // Without the focus the commands would act on the quotes page instead, so the test is skipped
    // and not failed.
    if (mainWindow->GetFocusedPage() != Pane())
        GTEST_SKIP() << "the display gives no window the keyboard focus";
    // The command goes to the main window, as from its menu; handing it on to the focused page is
    // what is tested here.
    const auto command = [&](int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    };
    command(wxID_ADD);
    EXPECT_EQ(Rows(), 1) << "no quote was added";
    ASSERT_EQ(PaneRows(), 2);
    EditPane(1, P_DESCRIPTION, "Fitting");
    EditPane(1, P_PRICE, "50");
    command(wxID_SAVE);
    EXPECT_EQ(PaneCell(1, P_STAGE), STATUS_SAVED);
    // 30 + 50: no quantity was typed, so the new line counts with the quantity 1 it starts with.
    EXPECT_EQ(StoredTotal(1), "80.00");
    EXPECT_EQ(Pane()->FindWindow(wxID_SAVE)->GetToolTipText(), "Save changes (Ctrl+S)");
}

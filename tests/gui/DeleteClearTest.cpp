// Deleting selected quotes and clearing the grid, with their confirmations.
#include "constants/GeneralConstants.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/msgdlg.h>

using DeleteAndClear = EngineQuotesPageFixture;

namespace
{
// Presses the Delete and Clear buttons of the quotes page and checks the question asked, the rows
// left in the grid and the quotes left in the database. A test fills the database through db,
// loads the grid with Find, selects rows, queues the answer in boxes and then clicks; the answer
// has to be queued first because the box comes up during the click. Find lists the highest key
// first, which is how the tests turn row numbers into keys. A row's key and status decide whether
// it is deleted from the database, merely taken off the list, or kept and reported.
const wxString DELETE_QUESTION = "Following rows would be permanently deleted from the database. Are you sure?\n";
// Asked when none of the selected rows has a key. A mixed selection gets DELETE_QUESTION, with the
// rows without a key listed apart at its end.
const wxString REMOVE_QUESTION = "Following rows were never saved and would be removed from the list. Are you sure?\n";
const wxString CLEAR_QUESTION = "Following rows are unsaved, are you sure you want to clear?\n";
} // namespace

// Delete with nothing selected asks nothing; a question answered No, or closed with Escape or the close box
// (Cancel on GTK), changes nothing.
TEST_P(DeleteAndClear, NothingChangesWithoutASelectionOrAYes)
{
    const struct
    {
        const char* name;
        std::vector<int> selected;
        int button;
        // Counts the question itself; a second box would mean that the delete went ahead and
        // reported something.
        size_t boxesShown;
        int answer;
    } cases[] = {
        // With nothing selected, Delete asks about the cursor's row.
        {"Delete with nothing selected, answered No", {}, wxID_DELETE, 1, wxID_NO},
        {"Delete answered No", {0, 1, 2}, wxID_DELETE, 1, wxID_NO},
        {"Delete closed with Escape", {0, 1, 2}, wxID_DELETE, 1, wxID_CANCEL},
        {"Delete of the unsaved row answered No", {0}, wxID_DELETE, 1, wxID_NO},
        {"Delete of the unsaved row closed with Escape", {0}, wxID_DELETE, 1, wxID_CANCEL},
        {"Clear answered No", {}, wxID_CLEAR, 1, wxID_NO},
        {"Clear closed with Escape", {}, wxID_CLEAR, 1, wxID_CANCEL},
    };
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    db->AddQuote("R", "D", "Metal", "L", "70");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case leaves its unsaved new row in the grid. Searching afresh drops it, so
        // each case starts from the two stored quotes and ends up with three rows after Add.
        SearchDiscardingUnsaved();
        Click(wxID_ADD); // rows: 0 new, 1 key 2, 2 key 1
        // Leaves the case's own list as the sole source of the selection, whatever the Add click
        // selected. The rows are then added to the selection one by one.
        Grid()->ClearSelection();
        for (const int row : c.selected)
            Grid()->SelectRow(row, true);
        // Forgets boxes raised while preparing the rows, so the count below covers this click
        // alone.
        boxes.Clear();
        if (c.boxesShown > 0)
            boxes.QueueAnswer(c.answer);
        Click(c.button);
        EXPECT_EQ(boxes.Count(), c.boxesShown);
        ASSERT_EQ(Rows(), 3);
        EXPECT_EQ(Stage(0), "0-NEW-");
        EXPECT_EQ(Cell(1, QID), "2");
        EXPECT_EQ(Cell(2, QID), "1");
        EXPECT_EQ(Stage(1), "1-IDLE-");
        EXPECT_EQ(Stage(2), "1-IDLE-");
        EXPECT_EQ(db->CountQuotes(), 2);
    }
}

TEST_P(DeleteAndClear, DeleteRemovesSelectedIdleRowsFromFileAndGridAfterYes)
{
    CreatePage();
    for (int i = 1; i <= 6; ++i)
        db->AddQuote(wxString::Format("Q%d", i), "C", "Wood", "S", "10");
    Click(wxID_FIND); // rows 0..5 hold keys 6..1
    // Row r holds key 6 - r, so these are the quotes with keys 5 and 2.
    SelectRows({1, 4});
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message,
              DELETE_QUESTION + "\n(Row: 1, ID: 5): Name: \"Q5\"\n(Row: 4, ID: 2): Name: \"Q2\"");
    EXPECT_EQ(boxes.Last().caption, "Are you sure?");
    EXPECT_TRUE(boxes.Last().style & wxYES_NO);
    EXPECT_EQ(db->CountQuotes(), 4);
    EXPECT_TRUE(db->Query("SELECT * FROM Quotes WHERE QID IN (2, 5)").empty());
    ASSERT_EQ(Rows(), 4);
    // Two rows apart from each other show whether the shifting of rows is handled: taking out row
    // 1 moves key 2 from row 4 to row 3, and then removing row 4 would take key 1 and leave 6, 4,
    // 3, 2.
    const wxString remaining[] = {"6", "4", "3", "1"};
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(Cell(row, QID), remaining[row]);
        EXPECT_TRUE(RowHasColour(row, rgb::IDLE_ROW));
    }
}

TEST_P(DeleteAndClear, UnstoredRowsOnlyLeaveTheGridAndRowsWithUnsavedChangesStayWithAReport)
{
    CreatePage();
    db->AddQuote("modified", "C", "Wood", "S", "10");
    db->AddQuote("gone elsewhere", "C", "Wood", "S", "10");
    db->AddQuote("obsolete", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    // Deletes the quote behind the grid's back, so its row stays idle although the database no
    // longer has it. Delete takes such a row off the list without reporting it.
    db->Query("DELETE FROM Quotes WHERE QID = 2");
    Click(wxID_ADD);
    Click(wxID_SAVE); // the empty new quote fails to save and stays unstored
    ASSERT_EQ(Stage(0), STATUS_ERROR);
    Click(wxID_ADD);
    Edit(4, CUSTOMER, "edited");
    page->SetRowStatus(2, STATUS_OBSOLETE, "The entry has changed meanwhile.");
    // rows: 0 new, 1 unstored error, 2 key 3 obsolete, 3 key 2 idle, 4 key 1 modified
    ASSERT_EQ(Cell(4, QID), "1");
    SelectRows({0, 1, 2, 3, 4});
    // Drops what the failed save above may have shown, leaving the question and the report as the
    // two boxes counted.
    boxes.Clear();
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    ASSERT_EQ(boxes.Count(), 2u);
    // Stored rows leave the database; the rows never saved are named apart, as only leaving the list.
    EXPECT_EQ(boxes.Boxes()[0].message,
              DELETE_QUESTION +
                  "\n(Row: 2, ID: 3): Name: \"obsolete\"\n(Row: 3, ID: 2): Name: \"gone elsewhere\"\n(Row: 4, ID: 1): "
                  "Name: \"modified\"\n\nFollowing rows were never saved and are only removed from the list:\n\n(Row: 0): "
                  "Name: \"\"\n(Row: 1): Name: \"\"");
    // Row 4 is reported before row 2, so the rows are worked through from the bottom up, and the
    // numbers are those the rows had when the question was asked.
    EXPECT_EQ(boxes.Last().message, "One or more entries could not be deleted:\n\n"
                                    "(Row: 4) Not deleted: the row has unsaved changes. Save or clear them first.\n"
                                    "(Row: 2) Not deleted: the row has unsaved changes. Save or clear them first.\n");
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(boxes.Last().style, wxOK | wxCENTRE | wxICON_EXCLAMATION);
    ASSERT_EQ(Rows(), 2);
    // The rows the box lists are selected, where they are now.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Cell(0, QID), "3");
    EXPECT_EQ(Stage(0), STATUS_OBSOLETE);
    EXPECT_EQ(Cell(1, QID), "1");
    EXPECT_EQ(Stage(1), STATUS_MODIFIED);
    EXPECT_EQ(Cell(1, CUSTOMER), "edited");
    // Keys 1 and 3 remain; key 2 was already deleted before the click.
    EXPECT_EQ(db->CountQuotes(), 2);
}

TEST_P(DeleteAndClear, FailedDeleteShowsTheSqlErrorAndKeepsTheRow)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    // RefuseDeletes supplies the SQL that makes the engine under test reject deletes, and running
    // it here puts that in force before the click.
    db->Query(target->RefuseDeletes("kept"));
    SelectRows({0});
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().caption, "SQL query execution error");
    EXPECT_TRUE(boxes.Last().message.Contains("DELETE FROM Quotes WHERE QID = 1"));
    EXPECT_EQ(Rows(), 1);
}

// The question names beside each quote how many further positions go with it; they go in the same transaction, and
// those of other quotes stay.
TEST_P(DeleteAndClear, DeleteNamesEachQuotesPositionsAndOnlyYesTakesThemAlong)
{
    CreatePage();
    db->AddQuote("A", "C", "Wood", "S", "10");
    db->AddQuote("B", "C", "Metal", "L", "70");
    db->AddQuote("K", "C", "Wood", "M", "20");
    // Quote 1 gets three positions and quotes 2 and 3 one each, so the question has to use both
    // the plural and the singular.
    for (const char* description : {"Fitting", "Delivery", "Discount"})
        db->AddPosition(1, "2", description, "", "", "1", "5");
    db->AddPosition(2, "2", "Fitting", "", "", "1", "5");
    db->AddPosition(3, "2", "Fitting", "", "", "1", "5");
    Click(wxID_FIND); // rows 0..2 hold keys 3..1
    // Taken before any answer, as the state that No and Cancel must leave untouched.
    const QueryResult positions = db->AllRows("QuotePositions", "PosID");
    // Yes comes last because it deletes the quotes that the other two passes need. The break then
    // skips the checks that nothing has changed.
    for (const int answer : {wxID_NO, wxID_CANCEL, wxID_YES})
    {
        SCOPED_TRACE(answer);
        SelectRows({1, 2});
        boxes.Clear();
        boxes.QueueAnswer(answer);
        Click(wxID_DELETE);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, DELETE_QUESTION + "\n(Row: 1, ID: 2): Name: \"B\" and its 1 position\n(Row: 2, "
                                                          "ID: 1): Name: \"A\" and its 3 positions");
        if (answer == wxID_YES)
            break;
        EXPECT_EQ(db->AllRows("QuotePositions", "PosID"), positions);
        EXPECT_EQ(db->CountQuotes(), 3);
        EXPECT_EQ(Rows(), 3);
    }
    EXPECT_EQ(db->CountQuotes(), 1);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, QID), "3");
    // Of the five positions, the three of quote 1 and the one of quote 2 are gone, which leaves
    // the one of quote 3.
    const QueryResult left = db->Query("SELECT QID FROM QuotePositions");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().at("QID"), "3");
}

// A quote another user changed meanwhile is not deleted, and a delete the database refuses is undone as a whole:
// either way the quote keeps its positions.
TEST_P(DeleteAndClear, AQuoteThatIsNotDeletedKeepsItsPositions)
{
    CreatePage();
    db->AddQuote("A", "C", "Wood", "S", "10");
    db->AddPosition(1, "2", "Fitting", "", "", "1", "80");
    db->AddPosition(1, "3", "Delivery", "", "", "1", "25");
    const struct
    {
        const char* name;
        wxString meanwhile;
        wxString caption;
        wxString stage;
    } cases[] = {
        {"changed meanwhile", "UPDATE Quotes SET Price = '11' WHERE QID = 1", "Error", STATUS_OBSOLETE},
        {"refused by the database", target->RefuseDeletes("kept", 1), "SQL query execution error", STATUS_IDLE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The search has to come before the statement below, so that the grid still shows the
        // quote as it was. It also reloads the row for the second case, after the first one
        // changed the price to 11 and left the row obsolete.
        SearchDiscardingUnsaved();
        db->Query(c.meanwhile);
        const QueryResult positions = db->AllRows("QuotePositions", "PosID");
        SelectRows({0});
        boxes.Clear();
        boxes.QueueAnswer(wxID_YES);
        Click(wxID_DELETE);
        // The question, then the box that says why the quote stays.
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Last().caption, c.caption);
        EXPECT_EQ(db->CountQuotes(), 1);
        EXPECT_EQ(db->AllRows("QuotePositions", "PosID"), positions);
        // Keeps the comparison above from passing on two empty results.
        EXPECT_EQ(positions.size(), 2u);
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Stage(0), c.stage);
    }
}

// Rows whose quote is deleted leave the grid at once: while the error box of a later row that failed is up, they are
// already gone.
TEST_P(DeleteAndClear, RowsDeletedBeforeAFailedDeleteLeaveTheGridBeforeItsErrorShows)
{
    CreatePage();
    for (int i = 1; i <= 4; ++i)
        db->AddQuote(wxString::Format("Q%d", i), "C", "Wood", "S", "10");
    Click(wxID_FIND); // rows 0..3 hold keys 4..1
    db->Query(target->RefuseDeletes("kept", 2));
    // Keys 4, 2 and 1. Rows go from the bottom up, so quote 1 is deleted first, quote 2 is
    // refused, and quote 4 is still deleted after the error box.
    SelectRows({0, 2, 3});
    boxes.QueueAnswer(wxID_YES);
    std::vector<std::vector<wxString>> shownWithBoxes;
    // Records the keys in the grid each time a box is up: first for the question, then for the
    // error.
    boxes.WhileShown(
        [&]
        {
            std::vector<wxString> keys;
            for (int row = 0; row < Rows(); ++row)
                keys.push_back(Cell(row, QID));
            shownWithBoxes.push_back(keys);
        });
    Click(wxID_DELETE);
    // The callback refers to a local vector, so it is taken off before that vector goes out of
    // scope.
    boxes.WhileShown(nullptr);

    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().caption, "SQL query execution error");
    EXPECT_TRUE(boxes.Last().message.Contains("DELETE FROM Quotes WHERE QID = 2"));
    ASSERT_EQ(shownWithBoxes.size(), 2u);
    EXPECT_EQ(shownWithBoxes[1], (std::vector<wxString>{"4", "3", "2"})) << "quote 1 was deleted before quote 2 failed";
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, QID), "3");
    EXPECT_EQ(Cell(1, QID), "2");
    EXPECT_EQ(db->CountQuotes(), 2);
    EXPECT_EQ(db->Query("SELECT QID FROM Quotes ORDER BY QID").size(), 2u);
}

// A row without a key exists only in the grid, whatever its state: Delete takes it out and touches no quote.
TEST_P(DeleteAndClear, RowsWithoutAKeyLeaveTheGridWhateverTheirState)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    AddQuote("partly", "", "Wood", "");
    Click(wxID_SAVE); // fails: Customer, Size and Price are empty
    ASSERT_EQ(Stage(0), STATUS_ERROR);
    // Editing a row whose save failed turns it from error to modified, which gives a modified row
    // without a key.
    Edit(0, SIZE, "M");
    ASSERT_EQ(Stage(0), STATUS_MODIFIED);
    Click(wxID_ADD);
    page->SetRowStatus(0, STATUS_TO_BE_SAVED, "");
    Click(wxID_ADD);
    page->SetRowStatus(0, "9-OTHER-", ""); // rows: 0 other, 1 to be saved, 2 modified without key, 3 key 1 idle
    // With every delete refused, a statement that reached a stored quote would bring up an error
    // box; the single box counted below shows that none did.
    db->Query(target->RefuseDeletes("no quote may be deleted"));
    SelectRows({0, 1, 2});
    boxes.Clear();
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    EXPECT_EQ(boxes.Count(), 1u) << boxes.Last().message;
    EXPECT_EQ(boxes.Boxes()[0].message,
              REMOVE_QUESTION + "\n(Row: 0): Name: \"\"\n(Row: 1): Name: \"\"\n(Row: 2): Name: \"partly\"");
    // No is the preselected button, so pressing Enter does not remove the rows.
    EXPECT_EQ(boxes.Boxes()[0].style & wxNO_DEFAULT, wxNO_DEFAULT);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, QID), "1");
    EXPECT_EQ(db->CountQuotes(), 1);
}

TEST_P(DeleteAndClear, ClearWithoutUnsavedRowsAsksNothing)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    db->AddQuote("R", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    // Neither of these two states counts as unsaved for Clear, so the grid is emptied without a
    // question.
    page->SetRowStatus(0, STATUS_SAVED, "");
    page->SetRowStatus(1, STATUS_TO_BE_SAVED, "");
    Click(wxID_CLEAR);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(db->CountQuotes(), 2);
    // The grid is already empty here, and Clear still asks nothing.
    Click(wxID_CLEAR);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_P(DeleteAndClear, ClearWithUnsavedRowsAsksAndOnlyYesEmptiesTheGrid)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    db->AddQuote("R", "C", "Wood", "S", "10");
    db->AddQuote("S", "C", "Wood", "S", "10");
    db->AddQuote("T", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    Click(wxID_ADD);
    Edit(2, CUSTOMER, "edited");
    page->SetRowStatus(3, STATUS_OBSOLETE, "The entry has changed meanwhile.");
    page->SetRowStatus(4, STATUS_ERROR, "ID not found in database."); // rows: 0 new, 1 idle, 2 modified, 3, 4
    // No answer is queued for this click, and the grid is expected to keep its five rows.
    Click(wxID_CLEAR);
    ASSERT_EQ(boxes.Count(), 1u);
    // Rows are listed by number, one to a line. Row 1 is idle and therefore missing.
    EXPECT_EQ(boxes.Last().message, CLEAR_QUESTION + "\n0\n2\n3\n4");
    EXPECT_EQ(boxes.Last().caption, "Are you sure?");
    EXPECT_EQ(boxes.Last().style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(Rows(), 5);
    // The rows named in the question stay selected after it, so the user can find them.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 3, 4}));
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_CLEAR);
    EXPECT_EQ(Rows(), 0);
    // Clearing empties the grid but leaves the four stored quotes alone.
    EXPECT_EQ(db->CountQuotes(), 4);
}

// Runs each test above once per entry of AllEngines(). SQL written directly in a test must
// therefore work on all of them; what differs between engines comes from target.
INSTANTIATE_TEST_SUITE_P(Engines, DeleteAndClear, testing::ValuesIn(AllEngines()), EngineCaseName);

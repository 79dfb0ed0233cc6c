// Row states and editing: tags and colours, transitions on edit, prices, Add, tooltips, and many rows.
#include "constants/GeneralConstants.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/textentry.h>
#include <wx/tooltip.h>

using RowStates = QuotesPageFixture;

// One row gets each tag in turn. The tag must be kept word for word, while the colour follows the
// number it starts with. Text without a leading number ("" or "NEW") is painted like 0, leading
// blanks do not matter (" 2-padded" counts as 2), and 7, 9 and -1 get OTHER_ROW.
TEST_F(RowStates, EachTagPaintsTheWholeRowInItsColour)
{
    CreatePage();
    const std::vector<std::pair<wxString, wxColour>> cases = {
        {"0-NEW-", rgb::NEW_ROW},
        {"1-IDLE-", rgb::IDLE_ROW},
        {"2-MODIFIED-", rgb::MODIFIED_ROW},
        {"3-OBSOLETE-", rgb::OBSOLETE_ROW},
        {"4-ERROR-", rgb::ERROR_ROW},
        {"5-SAVED-", rgb::SAVED_ROW},
        {"6-TO-BE-SAVED-", rgb::TO_BE_SAVED_ROW},
        {"", rgb::NEW_ROW},
        {"NEW", rgb::NEW_ROW},
        {"9-LATER-", rgb::OTHER_ROW},
        {"7", rgb::OTHER_ROW},
        {"-1-X", rgb::OTHER_ROW},
        {" 2-padded", rgb::MODIFIED_ROW}};
    Click(wxID_ADD);
    // The same row is reused, so a case whose colour differs from the one before it also shows
    // that the old colour is painted over.
    for (const auto& [tag, colour] : cases)
    {
        page->SetRowStatus(0, tag, "");
        EXPECT_EQ(Stage(0), tag);
        EXPECT_TRUE(RowHasColour(0, colour)) << tag;
    }
}

TEST_F(RowStates, MessageIsKeptUntilAnotherMessageReplacesIt)
{
    CreatePage();
    Click(wxID_ADD);
    Click(wxID_ADD);
    page->SetRowStatus(1, STATUS_ERROR, "first");
    // An empty message leaves the MESSAGE cell alone instead of clearing it: the stage becomes
    // modified while "first" stays.
    page->SetRowStatus(1, STATUS_MODIFIED, "");
    EXPECT_EQ(Cell(1, MESSAGE), "first");
    page->SetRowStatus(1, STATUS_ERROR, "second");
    EXPECT_EQ(Cell(1, MESSAGE), "second");

    // A row number just past the last row is ignored: the last row keeps its state, message and colour.
    page->SetRowStatus(Rows(), STATUS_SAVED, "outside");
    EXPECT_EQ(Stage(1), STATUS_ERROR);
    EXPECT_EQ(Cell(1, MESSAGE), "second");
    EXPECT_TRUE(RowHasColour(1, rgb::ERROR_ROW));
    EXPECT_EQ(Stage(0), STATUS_NEW);
}

// Each pass loads the stored quote afresh, forces a starting stage with SetRowStatus and then
// edits a cell. An unknown tag such as "odd" ends as modified too, and MESSAGE survives the edit.
TEST_F(RowStates, EditingMovesRowsToModifiedExceptNewAndObsolete)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    const std::vector<std::pair<wxString, wxString>> cases = {
        {STATUS_IDLE, STATUS_MODIFIED},      {STATUS_MODIFIED, STATUS_MODIFIED}, {STATUS_ERROR, STATUS_MODIFIED},
        {STATUS_SAVED, STATUS_MODIFIED},     {STATUS_TO_BE_SAVED, STATUS_MODIFIED}, {"odd", STATUS_MODIFIED},
        {STATUS_NEW, STATUS_NEW},            {STATUS_OBSOLETE, STATUS_OBSOLETE}};
    for (const auto& [before, after] : cases)
    {
        SearchDiscardingUnsaved();
        page->SetRowStatus(0, before, "old message");
        Edit(0, CUSTOMER, "Someone else");
        EXPECT_EQ(Stage(0), after) << before;
        EXPECT_EQ(Cell(0, MESSAGE), "old message");
    }
    // The last pass ended on an obsolete row, which would not turn modified, so the quote is
    // loaded once more before the colour is checked.
    SearchDiscardingUnsaved();
    Edit(0, NAME, "Renamed");
    EXPECT_TRUE(RowHasColour(0, rgb::MODIFIED_ROW));
}

// Matching respects case but ignores surrounding blanks: " M " is priced like "M" at 30, while
// "wood" gets no price. An unknown or empty part empties the cell instead of leaving the old
// price: going from Metal/L (70) to wood/M ends with "".
TEST_F(RowStates, PriceFollowsMaterialAndSize)
{
    CreatePage();
    const std::vector<std::tuple<wxString, wxString, wxString>> cases = {
        {"Wood", "S", "10"}, {"Wood", "M", "30"},  {"Wood", "L", "50"},   {"Metal", "S", "20"},
        {"Metal", "M", "40"}, {"Metal", "L", "70"}, {"wood", "M", ""},     {"Wood", " M ", "30"},
        {"Glass", "M", ""},  {"Wood", "XL", ""},   {"Metal", "", ""}};
    Click(wxID_ADD);
    for (const auto& [material, size, price] : cases)
    {
        // Between the two edits the new size stands beside the previous material, so PRICE is
        // checked after both.
        Edit(0, SIZE, size);
        Edit(0, MATERIAL, material);
        EXPECT_EQ(Cell(0, PRICE), price) << material << "/" << size;
    }
    EXPECT_EQ(Stage(0), STATUS_NEW);
}

TEST_F(RowStates, DoubleClickOnPriceRecomputesAndAChangedPriceOfAStoredRowIsUnsaved)
{
    CreatePage();
    struct Case
    {
        wxString shownPrice;
        wxString stage;
        wxString expectedStage;
    };
    const Case cases[] = {{"999", STATUS_IDLE, STATUS_MODIFIED}, {"999", STATUS_SAVED, STATUS_MODIFIED},
                          {"70", STATUS_IDLE, STATUS_IDLE},       {"70", STATUS_SAVED, STATUS_SAVED},
                          {"999", STATUS_NEW, STATUS_NEW},        {"999", STATUS_OBSOLETE, STATUS_OBSOLETE}};
    db->AddQuote("Q", "C", "Metal", "L", "70");
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.shownPrice + " " + c.stage).utf8_string());
        SearchDiscardingUnsaved();
        // SetCellValue raises no cell change event, so a wrong price can be shown without an edit.
        // "999" must become 70, the price of Metal/L, which counts as a change; "70" is already
        // right and leaves idle and saved rows as they are.
        Grid()->SetCellValue(0, PRICE, c.shownPrice);
        page->SetRowStatus(0, c.stage, "");
        // The event names row 0 and the PRICE column itself, so no mouse position is needed.
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, Grid(), 0, PRICE);
        Grid()->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(Cell(0, PRICE), "70");
        EXPECT_EQ(Stage(0), c.expectedStage);
    }
}

TEST_F(RowStates, AddInsertsAnEmptyCentredCyanRowAtTheTopAndResetsChoiceFields)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    // The fields are set after the search, so they do not filter it, and they give Add something
    // other than "-all-" to reset.
    SetSearchField("Material", "Wood");
    SetSearchField("Size", "L");
    Click(wxID_ADD);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Stage(0), "0-NEW-");
    EXPECT_TRUE(RowHasColour(0, rgb::NEW_ROW));
    EXPECT_TRUE(RowIsCentred(0));
    for (int column = 0; column < 13; ++column)
    {
        if (column != STAGE)
        {
            EXPECT_TRUE(Cell(0, column).empty()) << column;
        }
    }
    EXPECT_EQ(page->GetSearchFields().at("Material").entry->GetValue(), "-all-");
    EXPECT_EQ(page->GetSearchFields().at("Size").entry->GetValue(), "-all-");
    // The loaded quote moved from row 0 to row 1 and must take its text and colour along.
    EXPECT_EQ(Cell(1, NAME), "Q");
    EXPECT_TRUE(RowHasColour(1, rgb::IDLE_ROW));
}

// The Material and Size cells of every row offer exactly the vocabularies, in order, and nothing typed freely;
// the other cells offer no choices.
TEST_F(RowStates, MaterialAndSizeCellsOfferTheirVocabulary)
{
    CreatePage();
    db->AddQuote("Q", "C", "Metal", "L", "70");
    Click(wxID_FIND);
    Click(wxID_ADD);
    Click(wxID_ADD); // rows: 0 and 1 new, 2 loaded
    const std::vector<wxString> materials = {"Wood", "Metal"};
    const std::vector<wxString> sizes = {"S", "M", "L"};
    for (const int row : {0, 1, 2})
    {
        SCOPED_TRACE(Stage(row));
        EXPECT_EQ(ChoicesOffered(row, MATERIAL), materials);
        EXPECT_EQ(ChoicesOffered(row, SIZE), sizes);
        for (const int column : {NAME, CUSTOMER, PRICE})
            EXPECT_TRUE(ChoicesOffered(row, column).empty()) << column;
    }
}

// Whichever way a row came into the grid, its cells are centred and the whole row shows its state's colour.
TEST_F(RowStates, LoadedAddedEditedAndSavedRowsAreCentredInTheirColour)
{
    CreatePage();
    db->AddQuote("loaded", "C", "Wood", "S", "10");
    db->AddQuote("edited", "C", "Wood", "S", "10");
    db->AddQuote("edited and saved", "C", "Wood", "S", "10");
    Click(wxID_FIND); // rows: 0 key 3, 1 key 2, 2 key 1
    Edit(0, CUSTOMER, "changed");
    AddQuote("added and saved", "Ann", "Metal", "M");
    // An edited row and a new row are both pending here, so one click yields a saved row of each
    // kind; the row added afterwards stays new.
    Click(wxID_SAVE);
    AddQuote("added", "Bob", "Wood", "L"); // rows: 0 new, 1 saved new, 2 key 3 saved, 3 key 2, 4 key 1
    ASSERT_EQ(Rows(), 5);
    // The text typed is what the cell already holds, yet the row is expected to end as modified:
    // the edit counts, not a difference in the text.
    Edit(3, NAME, "edited");
    const struct
    {
        int row;
        const char* name;
        const char* stage;
        wxColour colour;
    } cases[] = {
        {0, "added", "0-NEW-", rgb::NEW_ROW},
        {1, "added and saved", "5-SAVED-", rgb::SAVED_ROW},
        {2, "edited and saved", "5-SAVED-", rgb::SAVED_ROW},
        {3, "edited", "2-MODIFIED-", rgb::MODIFIED_ROW},
        {4, "loaded", "1-IDLE-", rgb::IDLE_ROW},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cell(c.row, NAME), c.name);
        EXPECT_EQ(Stage(c.row), c.stage);
        EXPECT_TRUE(RowHasColour(c.row, c.colour));
        EXPECT_TRUE(RowIsCentred(c.row));
    }
}

TEST_F(RowStates, ErrorRowsShowTheirMessageAndObsoleteRowsTheWayOutAsTooltip)
{
    CreatePage();
    Click(wxID_ADD);
    Click(wxID_ADD);
    Click(wxID_ADD);
    page->SetRowStatus(1, STATUS_ERROR, "Field must not be empty.");
    page->SetRowStatus(2, STATUS_OBSOLETE, "The entry has changed meanwhile.");
    wxWindow* cells = Grid()->GetGridWindow();
    // CellToRect gives positions in the unscrolled grid and CalcScrolledPosition turns them into
    // window positions; the 3 pixels move the point off the cell's corner. The event is processed
    // directly, so the real pointer plays no part.
    const auto hover = [&](int row) {
        const wxRect rect = Grid()->CellToRect(row, NAME);
        const wxPoint point = Grid()->CalcScrolledPosition(rect.GetTopLeft()) + wxPoint(3, 3);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(point);
        motion.SetEventObject(cells);
        cells->GetEventHandler()->ProcessEvent(motion);
    };
    hover(1);
    ASSERT_NE(cells->GetToolTip(), nullptr);
    EXPECT_EQ(cells->GetToolTipText(), "Field must not be empty.");
    hover(2);
    ASSERT_NE(cells->GetToolTip(), nullptr);
    EXPECT_EQ(cells->GetToolTipText(), "Changed by another user meanwhile: double-click its ID to compare and choose.");
    // Row 0 comes last, while a tooltip is still set, so the null below shows that hovering a
    // plain row takes it away.
    hover(0);
    EXPECT_EQ(cells->GetToolTip(), nullptr);
}

TEST_F(RowStates, RefreshCommandShowsItsTwoNumbers)
{
    CreatePage();
    // The event carries a bare pointer to this array, which is enough because ProcessEvent runs
    // the handler before it returns.
    wxInt32 numbers[2] = {4, -2};
    wxCommandEvent command(wxEVT_MENU, 999);
    command.SetClientData(numbers);
    page->GetEventHandler()->ProcessEvent(command);
    // Without client data there are no numbers to show, so this event must open no box and the
    // count stays at 1.
    wxCommandEvent empty(wxEVT_MENU, 999);
    page->GetEventHandler()->ProcessEvent(empty);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "refresh 4 -2");
}

TEST_F(RowStates, ManyLoadedRowsKeepOrderColourAndCentring)
{
    CreatePage();
    const int count = 5000;
    // One recursive statement inserts all the quotes. It names no Status, so that column stays
    // null and the grid shows it as "NULL".
    db->Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + wxString::Format("%d", count) +
              ") INSERT INTO Quotes (Name, Customer, Material, Size, Price) SELECT 'Quote ' || i, 'Customer', "
              "'Wood', 'S', '10' FROM n");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), count);
    // Rows run from the highest key down, so row r shows key 5000 - r: 5000 at row 0, 2500 at row
    // 2500 and 1 at row 4999.
    for (const int row : {0, count / 2, count - 1})
    {
        EXPECT_EQ(Cell(row, QID), wxString::Format("%d", count - row));
        EXPECT_EQ(Cell(row, NAME), wxString::Format("Quote %d", count - row));
        EXPECT_EQ(Stage(row), "1-IDLE-");
        EXPECT_EQ(Cell(row, STATUS), "NULL");
        EXPECT_TRUE(RowHasColour(row, rgb::IDLE_ROW));
        EXPECT_TRUE(RowIsCentred(row));
    }
    Click(wxID_ADD);
    EXPECT_EQ(Rows(), count + 1);
    EXPECT_TRUE(RowHasColour(0, rgb::NEW_ROW));
    EXPECT_TRUE(RowIsCentred(0));
    // The added row pushes the others down by one, so key 1 moves from row 4999 to row 5000.
    EXPECT_EQ(Cell(count, QID), "1");
    EXPECT_TRUE(RowHasColour(count, rgb::IDLE_ROW));
    EXPECT_TRUE(RowIsCentred(count));
}

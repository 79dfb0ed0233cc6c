// Combining the selected quotes into one and duplicating the cursor's quote on the quotes page: the question and its
// answers, the refusals, another user's change meanwhile, and the rows the grid shows afterwards.
#include "app/CommandIds.h"
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "support/QuotesPageFixture.h"

#include <wx/msgdlg.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// Checks combining and duplicating on the quotes page, once for each database engine. SetUp stores
// three quotes and loads them with the newest on top, so row numbers and keys run in opposite
// directions: row 0 is quote 3 and row 2 is quote 1. A test selects rows or places the cursor,
// queues its answers and calls the handler through Run, then compares boxes, status text, row
// stages and keys. Where nothing may be written, a snapshot from Everything() taken before the
// command is compared with one taken after it.
const wxString COMBINE_QUESTION =
    "Combine these quotes into quote 2? The others become its positions and are deleted as quotes.\n";
} // namespace

class CombineAndDuplicate : public EngineQuotesPageFixture
{
protected:
    /// Quote 1 "A" of Anna with a Fitting and a Delivery line, quote 2 "B" of Anna, quote 3 "C" of Ben; searched, so
    /// that rows 0, 1 and 2 show quotes 3, 2 and 1.
    void SetUp() override
    {
        EngineQuotesPageFixture::SetUp();
        // A skip in the base class returns only from its own SetUp, so this one has to stop by
        // itself before it uses a page and database that may not be there.
        if (IsSkipped())
            return;
        CreatePage();
        page->SetStatusReporter([this](const wxString& text) { status = text; });
        db->AddQuote("A", "Anna", "Wood", "S", "10");
        db->AddQuote("B", "Anna", "Metal", "L", "70");
        db->AddQuote("C", "Ben", "Wood", "M", "20");
        // Further positions start at 2, since the quote's own fields count as its first one.
        db->AddPosition(1, "2", "Fitting", "", "", "1", "80");
        db->AddPosition(1, "3", "Delivery", "", "", "1", "25");
        // The positions were stored behind the page's back, so the totals are recomputed, with a
        // condition that is true for every quote. Quote 1 gets 10 + 80 + 25 = 115. This must
        // precede the search, which loads the totals into the grid.
        db->Query(DatabaseSchema::RecomputeQuoteTotals(db->Store().Engine(), "1 = 1"));
        Click(wxID_FIND);
    }

    void Run(void (QuotesPage::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event(wxEVT_MENU);
        (page->*handler)(event);
    }

    // Holds both tables in key order, so two snapshots are equal only if no quote and no position
    // was added, removed or changed in between.
    std::pair<QueryResult, QueryResult> Everything()
    {
        return {db->AllRows(TABLE_QUOTES, COLUMN_QID), db->AllRows(TABLE_POSITIONS, COLUMN_POSID)};
    }

    /// The quote's further positions as "number description", in key order.
    std::vector<wxString> PositionsOf(const wxString& key)
    {
        std::vector<wxString> lines;
        for (const QueryRow& row : db->Query("SELECT * FROM QuotePositions WHERE QID = " + key + " ORDER BY PosID"))
            lines.push_back(ValueOr(row, COLUMN_POSITION) + " " + ValueOr(row, COLUMN_DESCRIPTION));
        return lines;
    }

    std::vector<wxString> Keys() const
    {
        std::vector<wxString> keys;
        for (int row = 0; row < Rows(); ++row)
            keys.push_back(Cell(row, QID));
        return keys;
    }

    // Keeps the last text the page reported, and stays empty until there is one.
    wxString status;
};

// No, and Escape or the close box (Cancel on GTK), change nothing; Yes makes the top selected quote the one quote.
TEST_P(CombineAndDuplicate, CombineAsksListingTheQuotesAndOnlyYesCombinesIntoTheTopOne)
{
    const auto stored = Everything();
    // Yes comes last and leaves the loop by the break, so the checks below it see the combined
    // state; after No and Cancel everything must be as before.
    for (const int answer : {wxID_NO, wxID_CANCEL, wxID_YES})
    {
        SCOPED_TRACE(answer);
        // Selected from the bottom up on purpose: the target and the order of the list follow the
        // grid, so row 1 with quote 2 still comes first.
        SelectRows({2, 1});
        boxes.Clear();
        boxes.QueueAnswer(answer);
        Run(&QuotesPage::OnCombineQuotes);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message,
                  COMBINE_QUESTION +
                      "\n(Row: 1, ID: 2): Name: \"B\"\n(Row: 2, ID: 1): Name: \"A\" and its 2 positions");
        EXPECT_EQ(boxes.Last().caption, "Combine quotes");
        // Masks the style so that only the two buttons and the default No are compared, not the
        // icon.
        EXPECT_EQ(boxes.Last().style & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
        if (answer == wxID_YES)
            break;
        EXPECT_EQ(Everything(), stored);
        EXPECT_EQ(Keys(), (std::vector<wxString>{"3", "2", "1"}));
        EXPECT_EQ(Stage(1), STATUS_IDLE);
        EXPECT_EQ(status, "");
    }
    EXPECT_EQ(Keys(), (std::vector<wxString>{"3", "2"}));
    EXPECT_EQ(Stage(1), STATUS_SAVED);
    EXPECT_EQ(Stage(0), STATUS_IDLE);
    // 70 + 10 + 80 + 25
    EXPECT_EQ(Cell(1, TOTAL), "185.00");
    EXPECT_EQ(Cell(1, NAME), "B");
    // The combined quote becomes position 2 itself, and its own positions 2 and 3 move up to 3 and
    // 4 behind it.
    EXPECT_EQ(PositionsOf("2"), (std::vector<wxString>{"2 A", "3 Fitting", "4 Delivery"}));
    EXPECT_EQ(db->CountQuotes(), 2);
    EXPECT_TRUE(PositionsOf("1").empty());
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    // Counts only the quotes that were taken in, not the one that remains.
    EXPECT_EQ(status, "Combined 1 quote into quote 2.");
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_P(CombineAndDuplicate, AJustSavedQuoteCombinesWithALoadedOne)
{
    AddQuote("D", "Anna", "Metal", "S");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    ASSERT_EQ(Cell(0, QID), "4");
    // The new quote took row 0 and moved the others down by one, so these rows are quotes 1, 4 and
    // 2; Ben's quote 3 in row 1 is left out.
    SelectRows({3, 0, 2});
    boxes.QueueAnswer(wxID_YES);
    Run(&QuotesPage::OnCombineQuotes);

    EXPECT_TRUE(boxes.Last().message.StartsWith("Combine these quotes into quote 4?")) << boxes.Last().message;
    EXPECT_EQ(Keys(), (std::vector<wxString>{"4", "3"}));
    // Numbered in grid order: quote 2 first, then quote 1 followed directly by its own two
    // positions.
    EXPECT_EQ(PositionsOf("4"), (std::vector<wxString>{"2 B", "3 A", "4 Fitting", "5 Delivery"}));
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(status, "Combined 2 quotes into quote 4.");
}

TEST_P(CombineAndDuplicate, CombineIsRefusedWithAReasonForTooFewQuotesOtherCustomersAndUnsavedRows)
{
    const struct
    {
        const char* name;
        // Brings the grid into the refused state; null where the loaded rows will do as they are.
        std::function<void()> prepare;
        std::initializer_list<int> selected;
        wxString message;
    } cases[] = {
        {"one quote", nullptr, {1}, "Select at least two quotes of one customer to combine them."},
        {"two customers",
         nullptr,
         {0, 1, 2},
         "Only quotes of one customer can be combined. The selected quotes are for:\n\n\"Ben\"\n\"Anna\""},
        {"a row with unsaved changes",
         [this] { Edit(2, NAME, "A2"); },
         {1, 2},
         "Only saved quotes can be combined. Save or clear the changes of these rows first:\n\n(Row: 2, ID: 1): "
         "Name: \"A2\""},
        {"a new row",
         [this] { AddQuote("D", "Anna", "Wood", "S"); },
         {0, 2},
         "Only saved quotes can be combined. Save or clear the changes of these rows first:\n\n(Row: 0): Name: "
         "\"D\""},
    };
    const auto stored = Everything();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the edit or new row of the case before, so each case starts with quotes 3, 2 and 1
        // in rows 0 to 2.
        SearchDiscardingUnsaved();
        if (c.prepare)
            c.prepare();
        // Read after the preparation, because a new row adds an entry of its own to the list.
        const std::vector<wxString> keys = Keys();
        SelectRows(c.selected);
        boxes.Clear();
        // No answer is queued: the refusal has to come in place of the question.
        Run(&QuotesPage::OnCombineQuotes);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, c.message);
        EXPECT_EQ(boxes.Last().caption, "Combine quotes");
        EXPECT_EQ(status, "Not combined.");
        EXPECT_EQ(Everything(), stored);
        EXPECT_EQ(Keys(), keys);
    }
}

TEST_P(CombineAndDuplicate, AQuoteAnotherUserChangedMeanwhileIsMarkedAndNothingIsCombined)
{
    db->Query("UPDATE Quotes SET Price = '75' WHERE QID = 1");
    // Taken after the other user's change, so the comparison below also shows that this change was
    // not overwritten.
    const auto stored = Everything();
    SelectRows({1, 2});
    boxes.QueueAnswer(wxID_YES);
    Run(&QuotesPage::OnCombineQuotes);

    // The question and then the refusal: the clash with the stored quote is reported only after
    // Yes.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().message,
              "Nothing was combined: another user changed or deleted these quotes after you "
              "loaded them. Double-click the ID of a changed quote to compare.\n\n(Row: 2, ID: 1)");
    EXPECT_EQ(boxes.Last().caption, "Combine quotes");
    EXPECT_EQ(Everything(), stored);
    EXPECT_EQ(Keys(), (std::vector<wxString>{"3", "2", "1"}));
    EXPECT_EQ(Stage(2), STATUS_OBSOLETE);
    EXPECT_EQ(Stage(1), STATUS_IDLE);
    // The selection shrinks to the outdated row, which leads the user to the quote to compare.
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(status, "Not combined.");
}

TEST_P(CombineAndDuplicate, DuplicateShowsTheSavedCopySelectedAtTheTopAndTheCopyCanBeEditedAndSaved)
{
    Grid()->SetGridCursor(2, NAME);
    // Taken before the first copy, as the lower bound for the time both copies must show as
    // generated.
    const wxString start = DataStore::CurrentTimestamp();
    Run(&QuotesPage::OnDuplicateQuote);
    // The copy is under the cursor now, so a second duplicate copies the copy.
    Run(&QuotesPage::OnDuplicateQuote);

    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Keys(), (std::vector<wxString>{"5", "4", "3", "2", "1"}));
    for (const int row : {0, 1})
    {
        EXPECT_EQ(Stage(row), STATUS_SAVED);
        EXPECT_EQ(Cell(row, NAME), "A");
        EXPECT_EQ(Cell(row, CUSTOMER), "Anna");
        EXPECT_EQ(Cell(row, STATUS), "Draft");
        // The copy's total includes the copied positions: 10 + 80 + 25.
        EXPECT_EQ(Cell(row, TOTAL), "115.00");
        EXPECT_EQ(Cell(row, GENERATED), Cell(row, UPDATED));
        EXPECT_GE(Cell(row, GENERATED), start);
        EXPECT_EQ(PositionsOf(Cell(row, QID)), (std::vector<wxString>{"2 Fitting", "3 Delivery"}));
    }
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(status, "Quote 4 was duplicated as quote 5, a new draft.");
    EXPECT_EQ(db->CountQuotes(), 5);

    // Equal to the quote it was copied from, the copy is no duplicate when it is saved again.
    Edit(0, QUANTITY, "2");
    Click(wxID_SAVE);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    // Twice the price of 10 makes 20, and with the positions of 80 and 25 that gives 125; the
    // positions are not doubled.
    EXPECT_EQ(Cell(0, TOTAL), "125.00");
}

TEST_P(CombineAndDuplicate, DuplicateIsRefusedForARowThatIsNotStoredAsShown)
{
    const struct
    {
        const char* name;
        std::function<void()> prepare;
        wxString listed;
    } cases[] = {
        {"unsaved changes", [this] { Edit(1, NAME, "B2"); }, "(Row: 1, ID: 2): Name: \"B2\""},
        {"a new row",
         // Add puts the cursor into the new row.
         [this] { Click(wxID_ADD); }, "(Row: 0): Name: \"\""},
    };
    const auto stored = Everything();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SearchDiscardingUnsaved();
        // Has to come before the preparation, as adding a row moves the cursor into the new row 0,
        // and that is the row the second case is about.
        Grid()->SetGridCursor(1, NAME);
        c.prepare();
        const std::vector<wxString> keys = Keys();
        boxes.Clear();
        Run(&QuotesPage::OnDuplicateQuote);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message,
                  "Only a saved quote can be duplicated. Save or clear the changes of this row first:\n\n" + c.listed);
        EXPECT_EQ(boxes.Last().caption, "Duplicate quote");
        EXPECT_EQ(status, "Not duplicated.");
        EXPECT_EQ(Everything(), stored);
        EXPECT_EQ(Keys(), keys);
    }
}

TEST_P(CombineAndDuplicate, DuplicateOfAQuoteAnotherUserDeletedMeanwhileMarksItsRow)
{
    // Only quote 1 has positions, so emptying that table removes exactly those of the deleted
    // quote, and they go before the quote they belong to.
    db->Query("DELETE FROM QuotePositions; DELETE FROM Quotes WHERE QID = 1");
    Grid()->SetGridCursor(2, NAME);
    Run(&QuotesPage::OnDuplicateQuote);

    // Duplicating asks no question, so the refusal is the only box.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "Nothing was duplicated: another user changed or deleted the quote after you "
                                    "loaded it. Double-click its ID to compare.\n\n(Row: 2, ID: 1)");
    // An error and not the obsolete stage: the quote is gone, so there is no newer version in the
    // database to load.
    EXPECT_EQ(Stage(2), STATUS_ERROR);
    EXPECT_EQ(Cell(2, MESSAGE), "ID not found in database.");
    EXPECT_EQ(Keys(), (std::vector<wxString>{"3", "2", "1"}));
    EXPECT_EQ(db->CountQuotes(), 2);
    EXPECT_EQ(status, "Not duplicated.");
}

// Runs every TEST_P above once for each engine, with EngineCaseName supplying the last part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, CombineAndDuplicate, testing::ValuesIn(AllEngines()), EngineCaseName);

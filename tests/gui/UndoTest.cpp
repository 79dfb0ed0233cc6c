// Undo and Redo of unsaved changes, what ends the history, Revert row, and the Edit menu that offers them.
#include "app/CommandIds.h"
#include "app/DialogConflict.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "pages/RowHistory.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/menu.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Checks undo by taking full snapshots of the grid before an action, after it, after Undo and
// after Redo, and comparing them. The fixture loads known rows and offers helpers for conflicts
// and double clicks; two tables of cases cover the actions that add a step and those that end the
// history, and single tests cover Revert row, separate pages and a long history. The menu tests
// send commands through the main window instead of calling the history directly. Throughout,
// answers to questions are queued before the action that asks, and recorded boxes are cleared
// before they are counted.
const wxString LOADED_STAMP = "2024/01/01 10:00:00";
// Differs from LOADED_STAMP by seven seconds, so the UPDATED column shows which version of the
// quote a row holds.
const wxString THEIR_STAMP = "2024/01/01 10:00:07";

/// Everything a row shows or keeps: each cell, its colour, centring, and the version kept for conflict checks.
using RowFacts = std::vector<std::string>;
using GridFacts = std::vector<RowFacts>;

// The using-declarations make inherited members public here, because the lambdas in the case
// tables are not members and reach them through a reference.
class UndoFixture : public QuotesPageFixture
{
public:
    // For the tables of cases.
    using QuotesPageFixture::AddQuote;
    using QuotesPageFixture::boxes;
    using QuotesPageFixture::Click;
    using QuotesPageFixture::CUSTOMER;
    using QuotesPageFixture::Edit;
    using QuotesPageFixture::MATERIAL;
    using QuotesPageFixture::NAME;
    using QuotesPageFixture::PRICE;
    using QuotesPageFixture::SelectRows;
    using QuotesPageFixture::SIZE;

    /// Two stored quotes loaded by a search ("Odd" at a price off the rule), and above them a quote just added and
    /// saved: rows 0 "Fresh" (saved), 1 "Odd" and 2 "Plain" (loaded).
    void LoadAndSaveOne()
    {
        CreatePage();
        db->AddQuote("Plain", "Ann", "Wood", "S", "10", LOADED_STAMP);
        // Metal in size M costs 40 by the price rule, so 99 gives the price update something to
        // change. The key is kept for statements that alter or delete this quote behind the page's
        // back.
        oddKey = db->AddQuote("Odd", "Bob", "Metal", "M", "99", LOADED_STAMP);
        // The search lists the later quote first, so "Odd" is row 0 and "Plain" row 1 until
        // "Fresh" is added on top and pushes both down by one.
        Click(wxID_FIND);
        AddQuote("Fresh", "Cy", "Wood", "L");
        Click(wxID_SAVE);
        // ASSERT macros return from the current function without a value, so helpers that use them
        // have to return void.
        ASSERT_EQ(Rows(), 3);
        ASSERT_EQ(Stage(0), STATUS_SAVED);
        ASSERT_EQ(Cell(1, NAME), "Odd");
        ASSERT_EQ(Stage(1), STATUS_IDLE);
        boxes.Clear();
    }

    /// Row 1 ("Odd") edited by this user while another user renames it; the save marks it obsolete.
    void MakeRowOneObsolete()
    {
        // Needs the rows of LoadAndSaveOne. The order matters: the local edit comes first, then
        // the other user's update, so that the save meets a stored version newer than the loaded
        // one. The two changes touch different columns, Customer and Name, which lets "Keep both
        // changes" keep both.
        Edit(1, CUSTOMER, "mine");
        db->Query("UPDATE Quotes SET Name = 'theirs', DateTimeUpdated = '" + THEIR_STAMP +
                  "' WHERE QID = " + wxString::Format("%ld", oddKey));
        Click(wxID_SAVE);
        ASSERT_EQ(Stage(1), STATUS_OBSOLETE);
        boxes.Clear();
    }

    void DoubleClick(int row, int column)
    {
        // The event is built by hand and goes straight to the grid's handler, so neither a mouse
        // position nor a visible cell is needed.
        wxGridEvent event(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, Grid(), row, column);
        Grid()->GetEventHandler()->ProcessEvent(event);
    }

    void ChooseInConflict(ConflictChoice choice)
    {
        // The queued answer is the button id of the wanted choice; the double click on the key
        // cell of the obsolete row then opens the conflict box.
        boxes.QueueAnswer(DialogConflict::ButtonId(choice));
        DoubleClick(1, QID);
        // Counts from zero because MakeRowOneObsolete clears the boxes that its save raised.
        ASSERT_EQ(boxes.Count(), 1u);
        ASSERT_EQ(boxes.Last().caption, "Write conflict");
    }

protected:
    // Flattens a row into strings in a fixed order: the cells, four facts about its look and kept
    // version, then the loaded value of each column. With n columns that is 2n + 4 entries, so a
    // single comparison covers everything, and a failure prints readable text.
    RowFacts Facts(int row) const
    {
        RowFacts facts;
        for (int column = 0; column < Grid()->GetNumberCols(); ++column)
            facts.push_back(Cell(row, column).utf8_string());
        facts.push_back("colour " + Background(row, 0).GetAsString(wxC2S_HTML_SYNTAX).utf8_string());
        // Testing the row against the colour of its own first cell shows whether all its cells
        // share one colour, whichever it is.
        facts.push_back(RowHasColour(row, Background(row, 0)) ? "whole row" : "mixed colours");
        facts.push_back(RowIsCentred(row) ? "centred" : "not centred");
        PageGridTable* table = page->GetTable();
        // Part of the snapshot because Undo has to bring back the version used for conflict checks
        // as well as the visible cells.
        facts.push_back(table->Store().HasBase(static_cast<size_t>(row)) ? "loaded version kept" : "no copy kept");
        for (int column = 0; column < Grid()->GetNumberCols(); ++column)
            facts.push_back("loaded " + table->GetBaseValue(row, column).utf8_string());
        return facts;
    }

    // One entry per row in grid order, so a missing, extra or moved row also makes two snapshots
    // differ.
    GridFacts AllFacts() const
    {
        GridFacts facts;
        for (int row = 0; row < Rows(); ++row)
            facts.push_back(Facts(row));
        return facts;
    }

    RowHistory& History() { return page->GetHistory(); }

    long oddKey = 0;
};

struct StepCase
{
    const char* name;
    // Runs before the first snapshot, so whatever it changes belongs to the state that Undo must
    // return to.
    std::function<void(UndoFixture&)> prepare;
    std::function<void(UndoFixture&)> act;
    // The full menu text with its shortcut. It has to start with the six characters "&Undo ",
    // since the test derives the Redo label by cutting them off.
    const char* undoLabel;
};

void PrintTo(const StepCase& step, std::ostream* out)
{
    *out << step.name;
}

class UndoSteps : public UndoFixture, public testing::WithParamInterface<StepCase>
{
};

void Nothing(UndoFixture&) {}

const StepCase STEP_CASES[] = {
    {"CustomerOfALoadedRow", Nothing, [](UndoFixture& f) { f.Edit(2, UndoFixture::CUSTOMER, "Other"); },
     "&Undo Customer change\tCtrl+Z"},
    {"MaterialOfALoadedRowWithItsPrice", Nothing, [](UndoFixture& f) { f.Edit(2, UndoFixture::MATERIAL, "Metal"); },
     "&Undo Material change\tCtrl+Z"},
    {"NameOfTheJustSavedRow", Nothing, [](UndoFixture& f) { f.Edit(0, UndoFixture::NAME, "Renamed"); },
     "&Undo Name change\tCtrl+Z"},
    {"SecondEditOfAModifiedRow", [](UndoFixture& f) { f.Edit(1, UndoFixture::NAME, "first"); },
     [](UndoFixture& f) { f.Edit(1, UndoFixture::SIZE, "L"); }, "&Undo Size change\tCtrl+Z"},
    {"EditOfANewRow", [](UndoFixture& f) { f.Click(wxID_ADD); },
     [](UndoFixture& f) { f.Edit(0, UndoFixture::SIZE, "M"); }, "&Undo Size change\tCtrl+Z"},
    {"EditOfAnErrorRowKeepsItsMessage",
     [](UndoFixture& f)
     {
         // Saving an empty new row turns it into an error row with a message. The edit that
         // follows changes that state, and Undo has to restore the message too.
         f.Click(wxID_ADD);
         f.Click(wxID_SAVE);
         f.boxes.Clear();
     },
     [](UndoFixture& f) { f.Edit(0, UndoFixture::NAME, "fixed"); }, "&Undo Name change\tCtrl+Z"},
    {"ALongUnicodeText", Nothing,
     [](UndoFixture& f) { f.Edit(1, UndoFixture::NAME, wxString::FromUTF8("Fenêtre ") + wxString('x', 300)); },
     "&Undo Name change\tCtrl+Z"},
    {"AddRow", Nothing, [](UndoFixture& f) { f.Click(wxID_ADD); }, "&Undo Add row\tCtrl+Z"},
    {"DeleteOfUnsavedRows",
     [](UndoFixture& f)
     {
         // Both rows are new and on top, so they are rows 0 and 1. The answer queued here is used
         // up by the Delete in the action, and the two rows come back with one Undo.
         f.AddQuote("one", "A", "Wood", "S");
         f.AddQuote("two", "B", "Wood", "M");
         f.SelectRows({0, 1});
         f.boxes.QueueAnswer(wxID_YES);
     },
     [](UndoFixture& f) { f.Click(wxID_DELETE); }, "&Undo Delete rows\tCtrl+Z"},
    {"PriceUpdateByDoubleClick", Nothing, [](UndoFixture& f) { f.DoubleClick(1, UndoFixture::PRICE); },
     "&Undo Price update\tCtrl+Z"},
    {"TakeTheirs", [](UndoFixture& f) { f.MakeRowOneObsolete(); },
     [](UndoFixture& f) { f.ChooseInConflict(ConflictChoice::TakeTheirs); }, "&Undo Take theirs\tCtrl+Z"},
    {"KeepMine", [](UndoFixture& f) { f.MakeRowOneObsolete(); },
     [](UndoFixture& f) { f.ChooseInConflict(ConflictChoice::KeepMine); }, "&Undo Keep mine\tCtrl+Z"},
    {"KeepBothChanges", [](UndoFixture& f) { f.MakeRowOneObsolete(); },
     [](UndoFixture& f) { f.ChooseInConflict(ConflictChoice::KeepBoth); }, "&Undo Keep both changes\tCtrl+Z"},
};
} // namespace

TEST_P(UndoSteps, UndoRestoresTheRowsExactlyAndRedoMakesTheChangeAgain)
{
    const StepCase& step = GetParam();
    LoadAndSaveOne();
    step.prepare(*this);
    const GridFacts before = AllFacts();
    // Some preparations leave steps of their own: after "SecondEditOfAModifiedRow" the first edit
    // can still be undone, while a case without preparation starts with an empty history because
    // LoadAndSaveOne ends in a save.
    const bool couldUndo = History().CanUndo();
    step.act(*this);
    // Undo and Redo ask nothing, whatever the action asked.
    boxes.Clear();
    const GridFacts after = AllFacts();
    // Without a visible change, the comparisons after Undo and Redo would pass without proving
    // anything.
    ASSERT_NE(after, before) << "the action changed nothing";
    ASSERT_TRUE(History().CanUndo());
    EXPECT_EQ(History().UndoLabel(), step.undoLabel);
    EXPECT_FALSE(History().CanRedo());

    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(AllFacts(), before);
    // Exactly one step may have been taken back, so the history is as full or as empty as before
    // the action.
    EXPECT_EQ(History().CanUndo(), couldUndo);
    ASSERT_TRUE(History().CanRedo());
    // Derived from the Undo label: "&Undo Size change\tCtrl+Z" loses six characters, gets "&Redo "
    // in front, is cut at the tab and ends as "&Redo Size change\tCtrl+Shift+Z".
    EXPECT_EQ(History().RedoLabel(),
              wxString(step.undoLabel).Mid(6).Prepend("&Redo ").BeforeLast('\t') + "\tCtrl+Shift+Z");

    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(AllFacts(), after);
    // A second Undo shows that Redo put a complete step back, one that can be undone again.
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(AllFacts(), before);
    EXPECT_EQ(boxes.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoSteps, testing::ValuesIn(STEP_CASES),
                         [](const testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

TEST_F(UndoFixture, UndoingTheOnlyChangeOfALoadedRowMakesItIdleAndWhiteAgain)
{
    LoadAndSaveOne();
    Edit(2, MATERIAL, "Metal");
    ASSERT_EQ(Stage(2), STATUS_MODIFIED);
    // The price follows the material: Wood in size S costs 10, Metal 20. Both cells belong to one
    // step, so the single Undo below has to restore both.
    ASSERT_EQ(Cell(2, PRICE), "20");
    History().Undo();
    EXPECT_EQ(Stage(2), STATUS_IDLE);
    EXPECT_TRUE(RowHasColour(2, rgb::IDLE_ROW));
    EXPECT_EQ(Cell(2, MATERIAL), "Wood");
    EXPECT_EQ(Cell(2, PRICE), "10");
    EXPECT_TRUE(page->UnsavedRows().empty());
    // Saved now, the row would be passed over: nothing was written.
    RefuseWrites();
    Click(wxID_SAVE);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(UndoFixture, StepsUndoneInTurnLeaveTheGridAsLoadedAndRedoBringsThemBackInOrder)
{
    LoadAndSaveOne();
    const GridFacts loaded = AllFacts();
    Edit(1, NAME, "one");
    Edit(1, CUSTOMER, "two");
    Edit(2, SIZE, "L");
    Click(wxID_ADD);
    // Three edits and one added row make four steps, and the check after the loop proves there was
    // no fifth.
    for (int step = 0; step < 4; ++step)
        ASSERT_TRUE(History().Undo());
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(AllFacts(), loaded);
    // Redo starts with the oldest undone step, so two calls bring back both edits of row 1 and
    // leave the size of row 2 at S.
    History().Redo();
    History().Redo();
    EXPECT_EQ(Cell(1, NAME), "one");
    EXPECT_EQ(Cell(1, CUSTOMER), "two");
    EXPECT_EQ(Stage(1), STATUS_MODIFIED);
    EXPECT_EQ(Cell(2, SIZE), "S");
    EXPECT_EQ(Stage(2), STATUS_IDLE);
    // A new action drops what was left to redo.
    Edit(0, NAME, "three");
    EXPECT_FALSE(History().CanRedo());
}

struct EndCase
{
    const char* name;
    std::function<void(UndoFixture&)> act;
    // True where the question is declined, in which case the earlier edit must still be undoable.
    bool historyKept;
};

void PrintTo(const EndCase& end, std::ostream* out)
{
    *out << end.name;
}

class HistoryEnd : public UndoFixture, public testing::WithParamInterface<EndCase>
{
};

// Each action runs with row 1 already edited; this unsaved row is the reason why searching and
// clearing ask first.
const EndCase END_CASES[] = {
    {"Save", [](UndoFixture& f) { f.Click(wxID_SAVE); }, false},
    {"SearchAnsweredYes",
     [](UndoFixture& f)
     {
         f.boxes.QueueAnswer(wxID_YES);
         f.Click(wxID_FIND);
     },
     false},
    {"ClearAnsweredYes",
     [](UndoFixture& f)
     {
         f.boxes.QueueAnswer(wxID_YES);
         f.Click(wxID_CLEAR);
     },
     false},
    {"DeleteOfAStoredQuote",
     [](UndoFixture& f)
     {
         // Row 2 is the stored, unchanged "Plain". Deleting it ends the history even though the
         // only step belongs to row 1.
         f.SelectRows({2});
         f.boxes.QueueAnswer(wxID_YES);
         f.Click(wxID_DELETE);
     },
     false},
    {"SearchAnsweredNo",
     [](UndoFixture& f)
     {
         f.boxes.QueueAnswer(wxID_NO);
         f.Click(wxID_FIND);
     },
     true},
    {"SearchClosedWithEscape",
     [](UndoFixture& f)
     {
         // Closing the box with Escape arrives as wxID_CANCEL and has to count as a refusal, just
         // like No.
         f.boxes.QueueAnswer(wxID_CANCEL);
         f.Click(wxID_FIND);
     },
     true},
    {"ClearClosedWithEscape",
     [](UndoFixture& f)
     {
         f.boxes.QueueAnswer(wxID_CANCEL);
         f.Click(wxID_CLEAR);
     },
     true},
    {"DeleteClosedWithEscape",
     [](UndoFixture& f)
     {
         f.SelectRows({2});
         f.boxes.QueueAnswer(wxID_CANCEL);
         f.Click(wxID_DELETE);
     },
     true},
};

TEST_P(HistoryEnd, EndsAtSaveSearchClearAndDatabaseDeleteButNotWhenTheQuestionIsDeclined)
{
    const EndCase& end = GetParam();
    LoadAndSaveOne();
    // Exactly one step, so where the history survives a single Undo must lead back to "Odd" and an
    // idle row.
    Edit(1, NAME, "edited");
    const GridFacts before = AllFacts();
    end.act(*this);
    EXPECT_EQ(History().CanUndo(), end.historyKept);
    // Holds for both outcomes, as nothing has been undone yet.
    EXPECT_FALSE(History().CanRedo());
    if (end.historyKept)
    {
        EXPECT_EQ(AllFacts(), before);
        History().Undo();
        EXPECT_EQ(Cell(1, NAME), "Odd");
        EXPECT_EQ(Stage(1), STATUS_IDLE);
    }
}

INSTANTIATE_TEST_SUITE_P(Undo, HistoryEnd, testing::ValuesIn(END_CASES),
                         [](const testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(UndoFixture, RevertRowShowsAModifiedRowAsStoredAndCanBeUndone)
{
    LoadAndSaveOne();
    const RowFacts loaded = Facts(1);
    Edit(1, NAME, "edited");
    Edit(1, SIZE, "L");
    const RowFacts edited = Facts(1);
    SelectRows({1});
    ASSERT_TRUE(page->CanRevertRows());
    wxCommandEvent event;
    // The handler is called directly with an empty event; the rows to revert come from the grid's
    // selection.
    page->OnRevertRow(event);
    EXPECT_EQ(Facts(1), loaded);
    EXPECT_EQ(Stage(1), STATUS_IDLE);
    EXPECT_TRUE(RowHasColour(1, rgb::IDLE_ROW));
    EXPECT_EQ(History().UndoLabel(), "&Undo Revert row\tCtrl+Z");
    // The two edits were reverted in one step, so one Undo brings both back.
    History().Undo();
    EXPECT_EQ(Facts(1), edited);
    History().Redo();
    EXPECT_EQ(Facts(1), loaded);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(UndoFixture, RevertRowShowsAnObsoleteRowAsTheOtherUserStoredIt)
{
    LoadAndSaveOne();
    MakeRowOneObsolete();
    const RowFacts obsolete = Facts(1);
    SelectRows({1});
    wxCommandEvent event;
    page->OnRevertRow(event);
    EXPECT_EQ(Stage(1), STATUS_IDLE);
    EXPECT_TRUE(RowHasColour(1, rgb::IDLE_ROW));
    // The whole row comes from the database: the name is the other user's, and the customer is
    // "Bob" again because that user never changed it, so "mine" is dropped.
    EXPECT_EQ(Cell(1, NAME), "theirs");
    EXPECT_EQ(Cell(1, CUSTOMER), "Bob");
    EXPECT_EQ(Cell(1, UPDATED), THEIR_STAMP);
    EXPECT_EQ(Cell(1, MESSAGE), "");
    // The row now matches the stored quote and needs no separate loaded version; the Undo below
    // must bring that version back with its old stamp.
    EXPECT_FALSE(page->GetTable()->Store().HasBase(1));
    History().Undo();
    EXPECT_EQ(Facts(1), obsolete);
    EXPECT_EQ(Cell(1, MESSAGE), MSG_CHANGED_MEANWHILE);
    EXPECT_EQ(page->GetTable()->GetBaseValue(1, UPDATED), LOADED_STAMP);
}

TEST_F(UndoFixture, RevertRowOfAQuoteDeletedMeanwhileSaysSoAndChangesNothing)
{
    LoadAndSaveOne();
    Edit(1, NAME, "edited");
    db->Query("DELETE FROM Quotes WHERE QID = " + wxString::Format("%ld", oddKey));
    const GridFacts before = AllFacts();
    SelectRows({1});
    wxCommandEvent event;
    page->OnRevertRow(event);
    EXPECT_EQ(AllFacts(), before);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Revert row");
    // The 1 after the blank line is the selected row.
    EXPECT_EQ(boxes.Last().message,
              "Following rows could not be reverted: another user deleted their quotes meanwhile.\n\n1");
    EXPECT_EQ(boxes.Last().style & wxICON_WARNING, wxICON_WARNING);
    // A revert that changes nothing must not add a step, so the earlier name edit is still the
    // next one to undo.
    EXPECT_EQ(History().UndoLabel(), "&Undo Name change\tCtrl+Z");
}

TEST_F(UndoFixture, RevertRowAppliesOnlyToStoredRowsWithChanges)
{
    LoadAndSaveOne();
    Click(wxID_ADD);
    Edit(0, NAME, "new");
    // Rows: 0 new, 1 saved, 2 loaded "Odd", 3 loaded "Plain".
    for (const int row : {0, 1, 2, 3})
        EXPECT_FALSE(page->CanRevertRow(row)) << row;
    Edit(2, NAME, "edited");
    EXPECT_TRUE(page->CanRevertRow(2));
    // A mixed selection is allowed: row 2 is reverted and the others are passed over, including
    // the new row, which has no stored version to return to.
    SelectRows({0, 1, 2, 3});
    wxCommandEvent event;
    page->OnRevertRow(event);
    EXPECT_EQ(Cell(0, NAME), "new");
    EXPECT_EQ(Stage(0), STATUS_NEW);
    EXPECT_EQ(Cell(2, NAME), "Odd");
    EXPECT_EQ(Stage(2), STATUS_IDLE);
}

TEST_F(UndoFixture, EachPageKeepsItsOwnHistory)
{
    LoadAndSaveOne();
    Edit(1, NAME, "edited");
    // Shares the frame and the store with the first page, so a history kept in either of them
    // would show up here.
    auto* otherPage = new QuotesPage(frame, store, "Other");
    EXPECT_FALSE(otherPage->GetHistory().CanUndo());
    EXPECT_TRUE(History().CanUndo());
    otherPage->Destroy();
}

class EditMenuTest : public UndoFixture
{
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // The quotes are stored before the window exists and loaded by the search below, which
        // puts "Beta" in row 0 and "Alpha" in row 1.
        db = std::make_unique<TestDatabase>(dir.File("quotes.db"));
        db->AddQuote("Alpha", "Ann", "Wood", "S", "10");
        db->AddQuote("Beta", "Bob", "Metal", "L", "70");
        CreateMainWindow();
        Click(wxID_FIND);
    }

    // Found by position: File is 0, Edit is 1 and Quotes is 2, so a menu inserted before Edit
    // would shift it.
    wxMenu* EditMenu() const { return frame->GetMenuBar()->GetMenu(1); }

    wxString Label(int id)
    {
        // Runs the update handlers that normally run when the menu opens; without this the label
        // and the enabled state would be those of an earlier moment.
        EditMenu()->UpdateUI(frame);
        return frame->GetMenuBar()->FindItem(id)->GetItemLabel();
    }

    bool Enabled(int id)
    {
        EditMenu()->UpdateUI(frame);
        return frame->GetMenuBar()->IsEnabled(id);
    }

    void Command(int id)
    {
        // Sent straight to the frame, past the menu item, so it arrives even when the item is
        // greyed. This lets a test check that the command itself holds back.
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }
};

TEST_F(EditMenuTest, StandsBetweenFileAndQuotesAndNamesTheActionToUndoAndRedo)
{
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Quotes");
    EXPECT_EQ(Label(ID_UNDO), "&Undo\tCtrl+Z");
    EXPECT_FALSE(Enabled(ID_UNDO));
    EXPECT_FALSE(Enabled(ID_REDO));
    EXPECT_FALSE(Enabled(ID_REVERT_ROW));
    EXPECT_EQ(Label(ID_REVERT_ROW), "Re&vert row to stored version");

    Edit(0, CUSTOMER, "Carl");
    EXPECT_EQ(Label(ID_UNDO), "&Undo Customer change\tCtrl+Z");
    EXPECT_TRUE(Enabled(ID_UNDO));
    EXPECT_FALSE(Enabled(ID_REDO));
    EXPECT_TRUE(Enabled(ID_REVERT_ROW));
    Command(ID_UNDO);
    EXPECT_EQ(Cell(0, CUSTOMER), "Bob");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Undone: Customer change.");
    EXPECT_EQ(Label(ID_UNDO), "&Undo\tCtrl+Z");
    EXPECT_EQ(Label(ID_REDO), "&Redo Customer change\tCtrl+Shift+Z");
    EXPECT_TRUE(Enabled(ID_REDO));
    // Ctrl+Y redoes as well.
    const auto& extra = frame->GetMenuBar()->FindItem(ID_REDO)->GetExtraAccels();
    // Guards the access to extra[0] below.
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].ToString(), "Ctrl+Y");
    Command(ID_REDO);
    EXPECT_EQ(Cell(0, CUSTOMER), "Carl");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Redone: Customer change.");
}

TEST_F(EditMenuTest, ItemsAreGreyedAndCommandsHeldBackWhileACellIsEdited)
{
    Edit(0, NAME, "edited");
    Edit(1, NAME, "other");
    // Leaves one step to undo, one to redo and a changed row 0, so all three items would be
    // available if no cell were being edited.
    History().Undo();
    Grid()->SetGridCursor(0, NAME);
    Grid()->EnableCellEditControl();
    ASSERT_TRUE(Grid()->IsCellEditControlShown());
    for (const int id : {ID_UNDO, ID_REDO, ID_REVERT_ROW})
        EXPECT_FALSE(Enabled(id)) << id;
    Command(ID_REDO);
    Command(ID_REVERT_ROW);
    Grid()->DisableCellEditControl();
    // Had Redo run, this would read "other"; had Revert row run, row 0 would be "Beta" again.
    EXPECT_EQ(Cell(1, NAME), "Alpha");
    EXPECT_EQ(Cell(0, NAME), "edited");
    EXPECT_EQ(Stage(0), STATUS_MODIFIED);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(EditMenuTest, EditingThreeCellsOfTwoRowsAndAddingARowIsUndoneByFourUndos)
{
    const GridFacts loaded = AllFacts();
    Edit(0, NAME, "one");
    Edit(0, SIZE, "M");
    Edit(1, CUSTOMER, "three");
    // The fourth step, after three cell edits, and it goes through the main window like the Undo
    // commands that follow.
    Command(wxID_ADD);
    ASSERT_EQ(Rows(), 3);
    for (int step = 0; step < 4; ++step)
        Command(ID_UNDO);
    EXPECT_EQ(AllFacts(), loaded);
    for (int row = 0; row < Rows(); ++row)
    {
        EXPECT_EQ(Stage(row), STATUS_IDLE);
        EXPECT_TRUE(RowHasColour(row, rgb::IDLE_ROW));
    }
    Command(ID_REDO);
    Command(ID_REDO);
    EXPECT_EQ(Cell(0, NAME), "one");
    EXPECT_EQ(Cell(0, SIZE), "M");
    // Metal falls from 70 to 40 when the size goes from L to M, and this price comes back with the
    // redone size change. The customer edit and the added row are not redone.
    EXPECT_EQ(Cell(0, PRICE), "40");
    EXPECT_EQ(Cell(1, CUSTOMER), "Ann");
    EXPECT_EQ(Rows(), 2);
}

TEST_F(UndoFixture, ManyEditsAndRowsAreUndoneToTheGridAsLoadedAndRedoneToTheGridAsEdited)
{
    CreatePage();
    db->AddManyQuotes(600);
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 600);
    const GridFacts loaded = AllFacts();
    // Rows 0, 3, 6 and so on up to 597 get a new material, which also moves the price; the other
    // 400 get a new customer.
    for (int row = 0; row < Rows(); ++row)
        Edit(row, row % 3 == 0 ? MATERIAL : CUSTOMER, row % 3 == 0 ? "Metal" : wxString::Format("Customer %d", row));
    for (int added = 0; added < 150; ++added)
        Click(wxID_ADD);
    // The added rows are on top; all of them go in one Delete.
    Grid()->ClearSelection();
    // Passing true adds each row to the selection instead of replacing it.
    for (int row = 0; row < 150; ++row)
        Grid()->SelectRow(row, true);
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    ASSERT_EQ(Rows(), 600);
    const GridFacts edited = AllFacts();
    // 600 edits, 150 added rows and one Delete make 751 steps: deleting many rows counts once, and
    // no early step may be dropped to save space.
    EXPECT_EQ(History().StepCount(), 600u + 150u + 1u);
    // Undo returns false once nothing is left, which ends the loop; Redo does the same below.
    while (History().Undo())
    {
    }
    EXPECT_EQ(AllFacts(), loaded);
    while (History().Redo())
    {
    }
    EXPECT_EQ(AllFacts(), edited);
}

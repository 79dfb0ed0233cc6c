// What Save, Delete and Clear do with a row in each state, through the page's own handlers; and a write the engine
// refuses.
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/msgdlg.h>

#include <map>

namespace
{
// Each value is a recipe in MakeState's switch, not a state: several lead to the same stage but
// leave the database or the key different. A new value needs a branch there and a row in the table
// of cases.
enum class Make
{
    NewComplete,
    NewIncomplete,
    // The row's first save failed and it was edited afterwards, so it counts as modified although
    // it has no key.
    ModifiedWithoutKey,
    Idle,
    Modified,
    Obsolete,
    ErrorKeyNotFound,
    ErrorDuplicate,
    // As ErrorDuplicate, but the quote it clashed with is gone by the time the test acts, so
    // saving again can succeed.
    ErrorDuplicateRemovedMeanwhile,
    Saved,
    ToBeSaved,
    // A stage text that ColourOf has no entry for.
    OtherTag
};

// The kind of write a save may make. The Save test uses it twice: beforehand to choose which
// statements are refused, and afterwards to choose what to look up in the database.
enum class Written
{
    Nothing,
    Inserted,
    Updated
};

struct SaveExpectation
{
    // Also gives the expected row colour, through ColourOf.
    const char* stage;
    const char* message; // the row's Message cell afterwards
    const char* box;     // the one box Save shows, or none
    Written written;
};

struct DeleteOutcome
{
    bool leavesGrid;
    // The number stored after the delete, not the number removed. It is also 1 where the recipe
    // itself had already deleted quote 2.
    long quotesLeft; // of the two stored at the start
    const char* report; // the line of the closing "Error" box, or none
};

// One row of the table: how to reach the state, then what Save, Delete and Clear must each do from
// there. Every test starts from a newly made state, so the three outcomes don't build on each
// other.
struct StateCase
{
    const char* name;
    Make make;
    const char* stage; // row 0's Stage once made
    SaveExpectation save;
    DeleteOutcome del;
    // True if Clear must ask before it drops the row. This doesn't follow from Delete's outcome:
    // ToBeSaved is kept by Delete but cleared without a question.
    bool clearAsks;
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// the bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.name;
}

// A fixed stamp in the past, older than the stamps the recipes write into quote 2 directly.
const wxString STAMP = "2024/01/01 10:00:00";
const wxString NOT_SAVED = "One or more rows have errors. Data not saved:\n\n";
const char* const NAME_MISSING = "(Row: 0, Col: \"Name\"): Field must not be empty.\n";
// A macro because the compiler joins neighbouring string literals; a const char* could not be put
// into the longer box text that way.
#define DUPLICATE_TEXT                                                                                                 \
    "Not saved: stored quote ID 2 is the same (Name: \"subject\", Customer: \"C\", Material: \"Wood\", Size: \"S\", "     \
    "Price: \"10\")."
const char* const DUPLICATE = DUPLICATE_TEXT;
const char* const KEPT = "(Row: 0) Not deleted: the row has unsaved changes. Save or clear them first.\n";
// The box after a save names each row that was not saved, with its reason.
const char* const NOT_SAVED_DUPLICATE = "These rows were not saved:\n\n(Row: 0) " DUPLICATE_TEXT;
const char* const NOT_SAVED_KEY_GONE = "These rows were not saved:\n\n(Row: 0) ID not found in database.";

// A box's text without the invisible break opportunities that let it wrap.
wxString Visible(wxString text)
{
    // U+200B has no width, so a text containing it looks the same but fails Contains and EndsWith.
    text.Replace(wxString(wxUniChar(0x200B)), "");
    return text;
}

// Gives the colour a row must have for its stage; a text not in the map, such as "9-LATER-", gets
// the colour for other rows.
wxColour ColourOf(const wxString& stage)
{
    static const std::map<wxString, wxColour> colours = {
        {"0-NEW-", rgb::NEW_ROW},     {"1-IDLE-", rgb::IDLE_ROW},   {"2-MODIFIED-", rgb::MODIFIED_ROW},
        {"3-OBSOLETE-", rgb::OBSOLETE_ROW}, {"4-ERROR-", rgb::ERROR_ROW}, {"5-SAVED-", rgb::SAVED_ROW},
        {"6-TO-BE-SAVED-", rgb::TO_BE_SAVED_ROW}};
    const auto found = colours.find(stage);
    return found == colours.end() ? rgb::OTHER_ROW : found->second;
}

// Two stored quotes: key 1 "bystander", which no case touches, and key 2 "subject". A search shows them as
// grid rows 0 (key 2) and 1 (key 1); each case then brings grid row 0 into its state.
class RowStateOutcomes : public QuotesPageFixture, public testing::WithParamInterface<StateCase>
{
protected:
    // Stores the two quotes, loads them, runs the recipe, and only then records the values that
    // the tests compare with. It has to run before anything else in a test.
    void MakeState()
    {
        CreatePage();
        db->AddQuote("bystander", "B", "Metal", "L", "70", STAMP);
        db->AddQuote("subject", "C", "Wood", "S", "10", STAMP);
        // A quote updated after its creation, so that a save which mixes up the two stamps fails.
        db->Query("UPDATE Quotes SET DateTimeUpdated = '2024/06/01 12:00:00' WHERE QID = 2");
        Click(wxID_FIND);
        // The recipes write to QID 2 in the database and edit row 0 in the grid, so both must be
        // the same quote.
        ASSERT_EQ(Cell(0, QID), "2");
        ASSERT_EQ(Cell(1, QID), "1");
        switch (GetParam().make)
        {
        case Make::NewComplete:
            AddQuote("fresh", "Ann", "Wood", "M");
            break;
        case Make::NewIncomplete:
            AddQuote("", "Ann", "Wood", "M");
            break;
        case Make::ModifiedWithoutKey:
            AddQuote("", "Ann", "Wood", "");
            Click(wxID_SAVE); // fails: Name, Size and Price are empty
            // Editing moves the row from error to modified. Only Name is still missing after this,
            // as the message expected from the next save shows.
            Edit(0, SIZE, "M");
            break;
        case Make::Idle:
            break;
        case Make::Modified:
            Edit(0, CUSTOMER, "edited");
            break;
        case Make::Obsolete:
            // The order matters: the row is loaded and edited first, then the stored quote changes
            // behind its back, so the save meets a quote that is no longer the one loaded.
            Edit(0, CUSTOMER, "edited");
            db->Query("UPDATE Quotes SET Customer = 'theirs', DateTimeUpdated = '2030/01/01 00:00:00' WHERE QID = 2");
            Click(wxID_SAVE);
            break;
        case Make::ErrorKeyNotFound:
            Edit(0, CUSTOMER, "edited");
            // Deleted after loading, so the save looks for a key that no longer exists.
            db->Query("DELETE FROM Quotes WHERE QID = 2");
            Click(wxID_SAVE);
            break;
        case Make::ErrorDuplicate:
            AddQuote("subject", "C", "Wood", "S");
            Click(wxID_SAVE);
            break;
        case Make::ErrorDuplicateRemovedMeanwhile:
            AddQuote("subject", "C", "Wood", "S");
            Click(wxID_SAVE);
            // Comes after the failed save, so the row keeps its error and message while their
            // cause has gone.
            db->Query("DELETE FROM Quotes WHERE QID = 2");
            break;
        case Make::Saved:
            Edit(0, CUSTOMER, "edited");
            Click(wxID_SAVE);
            break;
        case Make::ToBeSaved:
            // No handler sets this state.
            page->SetRowStatus(0, "6-TO-BE-SAVED-", "");
            break;
        case Make::OtherTag:
            page->SetRowStatus(0, "9-LATER-", "");
            break;
        }
        // Checks the recipe itself, so that a test doesn't go on to judge some other state than
        // the one its case names.
        ASSERT_EQ(Stage(0), GetParam().stage);
        // Failed saves in the recipes show boxes of their own; dropping them lets the tests count
        // from zero.
        boxes.Clear();
        // Counted after the recipe: NewComplete starts with 2 quotes and 3 rows, ErrorKeyNotFound
        // with 1 quote and 2 rows.
        quotesBefore = db->CountQuotes();
        rowsBefore = Rows();
        nameBefore = Cell(0, NAME);
        keyBefore = Cell(0, QID);
    }

    /// The bystander quote is still stored unchanged and still shown, idle, in the grid.
    void ExpectBystanderUntouched()
    {
        const auto stored = db->Query("SELECT Customer FROM Quotes WHERE QID = 1");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].at("Customer"), "B");
        // The bystander has the lowest key and added rows go on top, so it is always the last row.
        // This needs a filled grid, which is why the Clear test doesn't call this method.
        const int row = Rows() - 1;
        ASSERT_GE(row, 0);
        EXPECT_EQ(Cell(row, QID), "1");
        EXPECT_EQ(Stage(row), "1-IDLE-");
    }

    // These four are set at the end of MakeState and only read afterwards.
    long quotesBefore = 0;
    int rowsBefore = 0;
    wxString nameBefore;
    wxString keyBefore;
};
} // namespace

TEST_P(RowStateOutcomes, Save)
{
    MakeState();
    const SaveExpectation& expected = GetParam().save;
    // Statements the case doesn't expect are refused before the click. Counting quotes afterwards
    // would not reveal an update, or an insert paired with a delete.
    switch (expected.written)
    {
    case Written::Nothing:
        RefuseWrites();
        break;
    case Written::Inserted:
        RefuseWrites("UPDATE, DELETE");
        break;
    case Written::Updated:
        RefuseWrites("INSERT, DELETE");
        break;
    }
    Click(wxID_SAVE);

    EXPECT_EQ(Stage(0), expected.stage);
    // A successful save doesn't always empty this cell: the duplicate whose rival was removed
    // becomes saved but is expected to keep its old message.
    EXPECT_EQ(Cell(0, MESSAGE), expected.message);
    EXPECT_TRUE(RowHasColour(0, ColourOf(expected.stage)));
    EXPECT_EQ(Cell(0, NAME), nameBefore);
    if (expected.box)
    {
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, expected.box);
    }
    else
    {
        // On failure the last box is printed, which tells what went wrong.
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().caption << ": " << boxes.Last().message;
    }
    switch (expected.written)
    {
    case Written::Nothing:
        EXPECT_EQ(db->CountQuotes(), quotesBefore);
        // A row that was not written must not gain or lose a key.
        EXPECT_EQ(Cell(0, QID), keyBefore);
        break;
    case Written::Inserted:
    {
        // For the duplicate whose rival was removed, this means going from 1 quote to 2.
        EXPECT_EQ(db->CountQuotes(), quotesBefore + 1);
        // The key is put into the query below, which would not be valid SQL without it.
        ASSERT_FALSE(Cell(0, QID).empty());
        const auto stored = db->Query("SELECT Name FROM Quotes WHERE QID = " + Cell(0, QID));
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].at("Name"), nameBefore);
        break;
    }
    case Written::Updated:
        EXPECT_EQ(db->CountQuotes(), quotesBefore);
        // The count can't show an update, so the value that the recipe typed is read back.
        EXPECT_EQ(db->Query("SELECT Customer FROM Quotes WHERE QID = 2")[0].at("Customer"), "edited");
        break;
    }
    ExpectBystanderUntouched();
}

TEST_P(RowStateOutcomes, Delete)
{
    MakeState();
    const DeleteOutcome& expected = GetParam().del;
    SelectRows({0});
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);

    ASSERT_GE(boxes.Count(), 1u);
    // A row never saved is only taken off the list; the question says so.
    EXPECT_EQ(boxes.Boxes()[0].message,
              keyBefore.empty()
                  ? "Following rows were never saved and would be removed from the list. Are you sure?\n\n(Row: 0): "
                    "Name: \"" + nameBefore + "\""
                  : "Following rows would be permanently deleted from the database. Are you sure?\n\n(Row: 0, ID: " +
                        keyBefore + "): Name: \"" + nameBefore + "\"");
    if (expected.report)
    {
        // The first box is the question and the second the report. Even a row that will be kept is
        // asked about first.
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Last().message, wxString("One or more entries could not be deleted:\n\n") + expected.report);
        EXPECT_EQ(boxes.Last().caption, "Error");
    }
    else
    {
        EXPECT_EQ(boxes.Count(), 1u) << boxes.Last().message;
    }
    if (expected.leavesGrid)
    {
        EXPECT_EQ(Rows(), rowsBefore - 1);
    }
    else
    {
        // A kept row must be untouched in stage, name and colour, not merely still present.
        ASSERT_EQ(Rows(), rowsBefore);
        EXPECT_EQ(Stage(0), GetParam().stage);
        EXPECT_EQ(Cell(0, NAME), nameBefore);
        EXPECT_TRUE(RowHasColour(0, ColourOf(GetParam().stage)));
    }
    // Removing a row that was never saved leaves both quotes stored, while deleting the idle row
    // leaves one.
    EXPECT_EQ(db->CountQuotes(), expected.quotesLeft);
    ExpectBystanderUntouched();
}

TEST_P(RowStateOutcomes, Clear)
{
    MakeState();
    Click(wxID_CLEAR); // a question, if any, is answered No
    if (GetParam().clearAsks)
    {
        // Escape or the close box answers Cancel, which keeps the rows as No does.
        boxes.QueueAnswer(wxID_CANCEL);
        Click(wxID_CLEAR);
        // One box from the click answered No and one from the click answered Cancel.
        ASSERT_EQ(boxes.Count(), 2u);
        for (const RecordedBox& box : boxes.Boxes())
        {
            // The 0 at the end is the number of the unsaved row; the idle bystander is not listed.
            EXPECT_EQ(box.message, "Following rows are unsaved, are you sure you want to clear?\n\n0");
            EXPECT_EQ(box.caption, "Are you sure?");
        }
        ASSERT_EQ(Rows(), rowsBefore);
        EXPECT_EQ(Stage(0), GetParam().stage);
        EXPECT_EQ(Cell(0, NAME), nameBefore);
        EXPECT_TRUE(RowHasColour(0, ColourOf(GetParam().stage)));
        boxes.QueueAnswer(wxID_YES);
        Click(wxID_CLEAR);
        EXPECT_EQ(boxes.Count(), 3u);
    }
    else
    {
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().message;
    }
    // Holds on both paths: after Yes, or after the first click where nothing was asked.
    EXPECT_EQ(Rows(), 0);
    // Clearing empties the view only, so the stored quotes stay as they were.
    EXPECT_EQ(db->CountQuotes(), quotesBefore);
}

// Twelve cases run through Save, Delete and Clear, which makes 36 tests. The function at the end
// turns the case name into part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    QuotesPage, RowStateOutcomes,
    testing::Values(
        StateCase{"NewComplete", Make::NewComplete, "0-NEW-", {"5-SAVED-", "", nullptr, Written::Inserted},
                  {true, 2, nullptr}, true},
        StateCase{"NewWithoutName", Make::NewIncomplete, "0-NEW-",
                  {"4-ERROR-", NAME_MISSING, "One or more rows have errors. Data not saved:\n\n"
                                             "(Row: 0, Col: \"Name\"): Field must not be empty.\n",
                   Written::Nothing},
                  {true, 2, nullptr}, true},
        StateCase{"ModifiedWithoutKey", Make::ModifiedWithoutKey, "2-MODIFIED-",
                  {"4-ERROR-", NAME_MISSING, "One or more rows have errors. Data not saved:\n\n"
                                             "(Row: 0, Col: \"Name\"): Field must not be empty.\n",
                   Written::Nothing},
                  {true, 2, nullptr}, true},
        StateCase{"Idle", Make::Idle, "1-IDLE-", {"1-IDLE-", "", nullptr, Written::Nothing}, {true, 1, nullptr},
                  false},
        StateCase{"Modified", Make::Modified, "2-MODIFIED-", {"5-SAVED-", "", nullptr, Written::Updated},
                  {false, 2, KEPT}, true},
        StateCase{"Obsolete", Make::Obsolete, "3-OBSOLETE-",
                  {"3-OBSOLETE-", "The entry has changed meanwhile.", nullptr, Written::Nothing}, {false, 2, KEPT},
                  true},
        StateCase{"ErrorWhoseKeyIsGone", Make::ErrorKeyNotFound, "4-ERROR-",
                  {"4-ERROR-", "ID not found in database.", NOT_SAVED_KEY_GONE, Written::Nothing}, {true, 1, nullptr},
                  true},
        StateCase{"ErrorDuplicate", Make::ErrorDuplicate, "4-ERROR-",
                  {"4-ERROR-", DUPLICATE, NOT_SAVED_DUPLICATE, Written::Nothing}, {true, 2, nullptr}, true},
        StateCase{"ErrorDuplicateRemovedMeanwhile", Make::ErrorDuplicateRemovedMeanwhile, "4-ERROR-",
                  {"5-SAVED-", DUPLICATE, nullptr, Written::Inserted}, {true, 1, nullptr}, true},
        StateCase{"Saved", Make::Saved, "5-SAVED-", {"5-SAVED-", "", nullptr, Written::Nothing}, {true, 1, nullptr},
                  false},
        StateCase{"ToBeSaved", Make::ToBeSaved, "6-TO-BE-SAVED-",
                  {"6-TO-BE-SAVED-", "", nullptr, Written::Nothing}, {false, 2, KEPT}, false},
        StateCase{"OtherTag", Make::OtherTag, "9-LATER-", {"9-LATER-", "", nullptr, Written::Nothing}, {false, 2, KEPT},
                  false}),
    [](const testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

namespace
{
struct RefusedCase
{
    const char* name;
    bool newRow; // else the loaded quote 2, edited
    // The middle of the CREATE TRIGGER statement, between the trigger's name and its body; it
    // decides which write is refused.
    const char* trigger;
    // How the statement shown in the box begins. Together with statementEnd it shows that neither
    // end was cut off.
    const char* statementStart;
    const char* statementEnd;
    const char* stage;
    const char* message; // the row's message afterwards; nullptr when the row keeps its state
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

// A class of its own because a GoogleTest fixture takes parameters of one type only.
class RefusedWrite : public QuotesPageFixture, public testing::WithParamInterface<RefusedCase>
{
};
} // namespace

// A write the engine refuses shows its error box; the row keeps its values, and the other pending row of the same
// save is still written. An update keeps its state; a new row, whose duplicate check failed with its insert, is an
// error with the reason, listed in the closing box.
TEST_P(RefusedWrite, ShowsTheSqlErrorAndKeepsTheRow)
{
    const RefusedCase& c = GetParam();
    CreatePage();
    db->AddQuote("other", "B", "Metal", "L", "70", STAMP);
    db->AddQuote("subject", "C", "Wood", "S", "10", STAMP);
    Click(wxID_FIND); // rows: 0 key 2, 1 key 1
    // Edited before a row is added, since adding one moves this quote from row 1 to row 2.
    Edit(1, CUSTOMER, "other edit");
    if (c.newRow)
        AddQuote("subject", "Ann", "Wood", "M"); // rows: 0 new, 1 key 2, 2 key 1
    // Row 0 is the new row in one case and stored quote 2 in the other.
    Edit(0, CUSTOMER, "mine");
    // Created only now, so that storing the two quotes was not refused. RAISE(ABORT) makes SQLite
    // fail the statement with the given text, which the box must then show.
    db->Query(wxString("CREATE TRIGGER refuse ") + c.trigger + " BEGIN SELECT RAISE(ABORT, 'refused here'); END");
    const int otherRow = Rows() - 1;
    const wxString before = Stage(0);
    Click(wxID_SAVE);

    // The refused insert gives the SQL box and the closing list; the refused update gives the SQL
    // box alone.
    ASSERT_EQ(boxes.Count(), c.message ? 2u : 1u);
    const RecordedBox& box = boxes.Boxes()[0];
    EXPECT_EQ(box.caption, "SQL query execution error");
    // The mask lets the box carry further style flags without failing the test.
    EXPECT_EQ(box.style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    EXPECT_TRUE(box.message.StartsWith("SQL error: refused here")) << box.message;
    EXPECT_TRUE(box.message.Contains(wxString("\n\nQuery: ") + c.statementStart)) << box.message;
    // An ordinary statement is shown whole, twice (from the engine's error and from the box), never cut.
    const wxString shown = Visible(box.message);
    EXPECT_TRUE(shown.EndsWith(c.statementEnd)) << shown;
    // U+2026 is the ellipsis character that would mark a shortened statement.
    EXPECT_FALSE(shown.Contains(wxUniChar(0x2026))) << shown;
    // Finds the end of the first copy, which is followed by the second; the check for the text's
    // end above covers the second copy.
    EXPECT_TRUE(shown.Contains(wxString(c.statementEnd) + "\n\nQuery: ")) << shown;
    EXPECT_EQ(Stage(0), c.stage);
    if (c.message)
    {
        EXPECT_EQ(Cell(0, MESSAGE), c.message);
        EXPECT_EQ(boxes.Last().message, wxString("These rows were not saved:\n\n(Row: 0) ") + c.message);
    }
    else
        EXPECT_EQ(Stage(0), before);
    EXPECT_TRUE(RowHasColour(0, ColourOf(c.stage)));
    EXPECT_EQ(Cell(0, NAME), "subject");
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    // A refused insert must not leave a key behind, or the row would look stored.
    EXPECT_EQ(Cell(0, QID), c.newRow ? "" : "2");

    // The refusal of one row must not stop or undo the other. The update trigger is limited to
    // quote 2 for this reason, and the insert trigger doesn't affect an update.
    EXPECT_EQ(Stage(otherRow), "5-SAVED-");
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes WHERE QID = 1")[0].at("Customer"), "other edit");
    // In both cases quote 2 keeps its stored customer: the new row was never inserted and the edit
    // was never written.
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes WHERE QID = 2")[0].at("Customer"), "C");
    EXPECT_EQ(db->CountQuotes(), 2);
}

// The insert's text runs from BEGIN IMMEDIATE through the duplicate search to COMMIT, so the
// refusal hits the whole batch and the row becomes an error. The update is a statement without
// that search, and its row stays modified, ready to be saved again.
INSTANTIATE_TEST_SUITE_P(
    Save, RefusedWrite,
    testing::Values(RefusedCase{"Insert", true, "BEFORE INSERT ON Quotes",
                                "BEGIN IMMEDIATE; SELECT QID AS duplicate_key FROM Quotes WHERE",
                                "; SELECT last_insert_rowid(); COMMIT", "4-ERROR-",
                                "Not saved: SQL error: refused here"},
                    RefusedCase{"Update", false, "BEFORE UPDATE ON Quotes WHEN OLD.QID = 2", "UPDATE Quotes SET",
                                "AND COALESCE(Status, 'NULL') = 'NULL'; SELECT changes()", "2-MODIFIED-", nullptr}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

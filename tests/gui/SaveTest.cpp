// Saving: validation, inserts, updates, stamps, concurrent changes, duplicates and round trips.
#include "constants/GeneralConstants.h"
#include "data/SqliteEngine.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>

using Save = EngineQuotesPageFixture;

namespace
{
// Head of the box that validation shows; the lines for the single cells follow it directly.
const wxString NOT_SAVED = "One or more rows have errors. Data not saved:\n\n";

// The local time now, written as stored time stamps are.
wxString Now()
{
    // Year first and zero-padded, so comparing two such texts as strings also compares their
    // times. CompleteNewRowIsInsertedAndReadBack relies on this.
    return wxDateTime::Now().Format("%Y/%m/%d %H:%M:%S");
}

// The anchors make the whole text match, so "NULL" or trailing text fails. Only the shape is
// checked: "2024/13/01 10:00:00" would pass.
bool IsTimestamp(const wxString& text)
{
    return wxRegEx("^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$").Matches(text);
}
} // namespace

// An idle row is not pending work, so Save must neither open a box nor touch its stage.
TEST_P(Save, NothingToSaveDoesNothing)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    Click(wxID_SAVE);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Stage(0), STATUS_IDLE);
}

// Validation covers all pending rows before anything is written: the complete row 0 stays new and
// the table stays empty because rows 1 and 2 fail. Messages run from the bottom row up.
TEST_P(Save, EmptyFieldsStopTheWholeSaveWithMessagesLowerRowFirst)
{
    CreatePage();
    Click(wxID_ADD);
    // Wood and M already give a price, so Name is the one field this row lacks. The entirely empty
    // row also reports Price, since nothing could compute it.
    AddQuote("", "Customer", "Wood", "M");
    Click(wxID_ADD);
    Edit(0, NAME, "complete");
    Edit(0, CUSTOMER, "c");
    Edit(0, MATERIAL, "Wood");
    Edit(0, SIZE, "S");
    // Rows: 0 complete, 1 missing Name, 2 entirely empty.
    Click(wxID_SAVE);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Error saving data");
    EXPECT_TRUE(boxes.Last().style & wxICON_ERROR);
    const wxString row2 = "(Row: 2, Col: \"Name\"): Field must not be empty.\n"
                          "(Row: 2, Col: \"Customer\"): Field must not be empty.\n"
                          "(Row: 2, Col: \"Material\"): Field must not be empty.\n"
                          "(Row: 2, Col: \"Size\"): Field must not be empty.\n"
                          "(Row: 2, Col: \"Price\"): Field must not be empty.\n";
    const wxString row1 = "(Row: 1, Col: \"Name\"): Field must not be empty.\n";
    EXPECT_EQ(boxes.Last().message, NOT_SAVED + row2 + row1);
    EXPECT_EQ(Stage(2), STATUS_ERROR);
    // The row's own MESSAGE holds just its own lines, without the head of the box or the lines of
    // row 1.
    EXPECT_EQ(Cell(2, MESSAGE), row2);
    EXPECT_TRUE(RowHasColour(1, rgb::ERROR_ROW));
    EXPECT_EQ(Stage(0), STATUS_NEW);
    EXPECT_EQ(db->CountQuotes(), 0);
}

// The surrounding blanks of the typed name must be gone both in the grid and in the table, which
// shows that the row displays what was stored and not what was typed.
TEST_P(Save, CompleteNewRowIsInsertedAndReadBack)
{
    CreatePage();
    AddQuote("  Bay window ", "Ann", "Wood", "M");
    EXPECT_EQ(Cell(0, PRICE), "30");
    // The clock is read on both sides of the click, so the stamps can be checked as before <=
    // generated <= updated <= after without knowing the exact second.
    const wxString before = Now();
    Click(wxID_SAVE);
    const wxString after = Now();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_TRUE(RowHasColour(0, rgb::SAVED_ROW));
    EXPECT_EQ(Cell(0, QID), "1");
    EXPECT_EQ(Cell(0, NAME), "Bay window");
    EXPECT_EQ(Cell(0, STATUS), "Draft") << "a new quote is a draft";
    // Both stamps are the local time of the save; a second may pass between the two readings.
    const wxString generated = Cell(0, GENERATED);
    const wxString updated = Cell(0, UPDATED);
    EXPECT_TRUE(IsTimestamp(generated)) << generated;
    EXPECT_TRUE(IsTimestamp(updated)) << updated;
    EXPECT_LE(before, generated);
    EXPECT_LE(generated, updated);
    EXPECT_LE(updated, after);
    const auto stored = db->Query("SELECT * FROM Quotes");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("Name"), "Bay window");
    EXPECT_EQ(stored[0].at("Customer"), "Ann");
    EXPECT_EQ(stored[0].at("Material"), "Wood");
    EXPECT_EQ(stored[0].at("Size"), "M");
    EXPECT_EQ(stored[0].at("Price"), "30");
    EXPECT_EQ(stored[0].at("Status"), "Draft");
    EXPECT_EQ(stored[0].at("DateTimeGenerated"), generated);
    EXPECT_EQ(stored[0].at("DateTimeUpdated"), updated);
}

// Save works from the bottom row up. Added rows go in at the top, so the older one lies lower, is
// written first and gets key 1; key order thus follows the order of entry.
TEST_P(Save, LowerNewRowIsInsertedFirst)
{
    CreatePage();
    AddQuote("older", "A", "Wood", "S");
    AddQuote("newer", "B", "Metal", "S");
    Click(wxID_SAVE);
    EXPECT_EQ(Cell(1, NAME), "older");
    EXPECT_EQ(Cell(1, QID), "1");
    EXPECT_EQ(Cell(0, QID), "2");
}

// After the first save the row carries its key, so the second save must update that quote and not
// insert another. Changing the size to L also changes the price of Wood from 10 to 50, and both
// must reach the table.
TEST_P(Save, SavedRowCanBeEditedAndSavedAgain)
{
    CreatePage();
    AddQuote("Q", "C", "Wood", "S");
    Click(wxID_SAVE);
    Edit(0, SIZE, "L");
    EXPECT_EQ(Stage(0), STATUS_MODIFIED);
    Click(wxID_SAVE);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    const auto stored = db->Query("SELECT * FROM Quotes");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("Size"), "L");
    EXPECT_EQ(stored[0].at("Price"), "50");
    EXPECT_EQ(Cell(0, PRICE), "50");
}

namespace
{
// One action of another user, together with the stage, MESSAGE and box that Save must then produce
// for the row.
struct OtherUserCase
{
    // Becomes part of the generated test name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    /// What the other user runs on quote 2 ("%s" stands for its key).
    const char* statement;
    /// Whether it runs before the save reads the stored stamps, or between that comparison and the write.
    bool beforeComparison;
    // Stage and message expected in grid row 0, the row of quote 2.
    const char* stage;
    const char* message;
    /// The closing box Save shows.
    const char* box;
    const char* boxCaption;
};

// Both boxes are compared in full. Their row numbers are grid rows counted from 0, so quote 2
// appears as row 0.
const char* const KEY_GONE_BOX = "These rows were not saved:\n\n(Row: 0) ID not found in database.";
const char* const CONFLICT_BOX = "Another user changed these quotes after you loaded them; they were not saved:\n"
                                 "(Row: 0) Double-click its ID to compare and choose.\n";

// GoogleTest finds this overload through the namespace of its argument and prints the case by name
// in failure reports; it has to stay in the same namespace as the struct.
void PrintTo(const OtherUserCase& c, std::ostream* out)
{
    *out << c.name;
}

// Two loaded quotes, both edited and saved together; another user acts on quote 2 (grid row 0) either before the
// save reads the stored stamps or, through a trigger on the write of quote 1 (written first, from the bottom row),
// after both rows passed the comparison.
class SaveAgainstAnotherUser : public QuotesPageFixture,
                               public testing::WithParamInterface<std::tuple<OtherUserCase, EngineKind>>
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp and the test body, so the engine is
    // chosen before a page is created.
    SaveAgainstAnotherUser() { engineKind = std::get<EngineKind>(GetParam()); }
};
} // namespace

// A conflict on one row must not hold back the other: row 1 is saved, while row 0 keeps the user's
// text in the grid and the other user's change in the table. This differs from validation, where
// one bad row stops the whole save.
TEST_P(SaveAgainstAnotherUser, KeepsTheOtherUsersChangeAndMarksTheRow)
{
    const OtherUserCase& c = std::get<OtherUserCase>(GetParam());
    CreatePage();
    // Fixed stamps make the cases distinct: some statements move DateTimeUpdated to 2030, while
    // the same-second ones leave it equal to the loaded value, so that only the field values can
    // reveal the change.
    db->AddQuote("Q", "C", "Wood", "S", "10", "2024/01/01 10:00:00");
    db->AddQuote("R", "D", "Wood", "S", "10", "2024/01/01 10:00:00");
    Click(wxID_FIND);
    // The rest of the test addresses quotes by grid row, so it stops here if the newest quote is
    // not on top.
    ASSERT_EQ(Cell(0, QID), "2");
    ASSERT_EQ(Cell(1, QID), "1");
    Edit(0, CUSTOMER, "mine");
    Edit(1, CUSTOMER, "mine too");
    const wxString statement = wxString::Format(c.statement, "2");
    // Either the statement runs right now, before Save is clicked, or it is installed to run when
    // the customer of quote 1 is updated, which happens in the middle of the save below.
    if (c.beforeComparison)
        db->Query(statement);
    else
        db->Query(target->AfterCustomerUpdateOfKey1(statement));
    Click(wxID_SAVE);

    EXPECT_EQ(Stage(0), c.stage);
    EXPECT_EQ(Cell(0, MESSAGE), c.message);
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    EXPECT_EQ(Stage(1), "5-SAVED-");
    EXPECT_EQ(Cell(1, CUSTOMER), "mine too");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, c.box);
    EXPECT_EQ(boxes.Last().caption, c.boxCaption);
    const auto stored = db->Query("SELECT Customer FROM Quotes WHERE QID = 2");
    // In the cases that delete quote 2 there is no row left to look at; in the others the stored
    // customer must still be the other user's.
    if (!stored.empty())
    {
        EXPECT_EQ(stored[0].at("Customer"), "theirs");
    }
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes WHERE QID = 1")[0].at("Customer"), "mine too");
}

// Combine pairs each of the six cases with each engine. The before and after variants of a case
// expect the same stage, message and box, so the user sees no difference in when the conflict was
// noticed.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveAgainstAnotherUser,
    testing::Combine(
        testing::Values(
            OtherUserCase{
                "ChangedBeforeTheComparison",
                "UPDATE Quotes SET Customer = 'theirs', DateTimeUpdated = '2030/01/01 00:00:00' WHERE QID = %s", true,
                "3-OBSOLETE-", "The entry has changed meanwhile.", CONFLICT_BOX, "Write conflict"},
            OtherUserCase{"DeletedBeforeTheComparison", "DELETE FROM Quotes WHERE QID = %s", true, "4-ERROR-",
                          "ID not found in database.", KEY_GONE_BOX, "Error"},
            OtherUserCase{
                "ChangedAfterTheComparison",
                "UPDATE Quotes SET Customer = 'theirs', DateTimeUpdated = '2030/01/01 00:00:00' WHERE QID = %s", false,
                "3-OBSOLETE-", "The entry has changed meanwhile.", CONFLICT_BOX, "Write conflict"},
            OtherUserCase{"DeletedAfterTheComparison", "DELETE FROM Quotes WHERE QID = %s", false, "4-ERROR-",
                          "ID not found in database.", KEY_GONE_BOX, "Error"},
            // Within one second the stamps stay as they were; the field values still differ.
            OtherUserCase{"ChangedInTheSameSecondBeforeTheComparison",
                          "UPDATE Quotes SET Customer = 'theirs' WHERE QID = %s", true, "3-OBSOLETE-",
                          "The entry has changed meanwhile.", CONFLICT_BOX, "Write conflict"},
            OtherUserCase{"ChangedInTheSameSecondAfterTheComparison",
                          "UPDATE Quotes SET Customer = 'theirs' WHERE QID = %s", false, "3-OBSOLETE-",
                          "The entry has changed meanwhile.", CONFLICT_BOX, "Write conflict"}),
        testing::ValuesIn(AllEngines())),
    [](const testing::TestParamInfo<std::tuple<OtherUserCase, EngineKind>>& param)
    {
        // Joins the case name and the engine name, because the case name alone would repeat for
        // each engine.
        return std::string(std::get<OtherUserCase>(param.param).name) + "_" +
               EngineName(std::get<EngineKind>(param.param));
    });

// The edit after the conflict must not turn the row into a modified one, or the mark of the
// unresolved conflict would be lost.
TEST_P(Save, EditsOnAnObsoleteRowLeaveItObsolete)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10", "2024/01/01 10:00:00");
    Click(wxID_FIND);
    db->Query("UPDATE Quotes SET Customer = 'theirs', DateTimeUpdated = '2030/01/01 00:00:00'");
    Edit(0, CUSTOMER, "mine");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), "3-OBSOLETE-");
    Edit(0, CUSTOMER, "again");
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_TRUE(RowHasColour(0, rgb::OBSOLETE_ROW));
}

// The grid shows a null stamp as the text "NULL", and Save must not take that for a change by
// another user. DateTimeGenerated stays null, while the update gives DateTimeUpdated a value.
TEST_P(Save, QuoteWithNullStampsCanStillBeEdited)
{
    CreatePage();
    db->Query("INSERT INTO Quotes (Name, Customer, Material, Size, Price) VALUES ('Q', 'C', 'Wood', 'S', '10')");
    Click(wxID_FIND);
    EXPECT_EQ(Cell(0, GENERATED), "NULL");
    Edit(0, CUSTOMER, "mine");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    const auto stored = db->Query("SELECT * FROM Quotes");
    EXPECT_EQ(stored[0].at("Customer"), "mine");
    EXPECT_EQ(stored[0].at("DateTimeGenerated"), "NULL");
    EXPECT_NE(stored[0].at("DateTimeUpdated"), "NULL");
}

TEST_P(Save, DuplicateNewRowIsRefused)
{
    CreatePage();
    const long key = db->AddQuote("Q", "C", "Wood", "S", "10");
    // Wood and S give the price 10, so all five fields match the stored quote, although the user
    // typed only four.
    AddQuote("Q", "C", "Wood", "S");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_ERROR);
    // The row and the box name the stored quote it duplicates and the fields they share, in the user's words.
    const wxString duplicate = wxString::Format("Not saved: stored quote ID %ld is the same (Name: \"Q\", Customer: "
                                                "\"C\", Material: \"Wood\", Size: \"S\", Price: \"10\").",
                                                key);
    EXPECT_EQ(Cell(0, MESSAGE), duplicate);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "These rows were not saved:\n\n(Row: 0) " + duplicate);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(db->CountQuotes(), 1);
}

namespace
{
// A text to be stored, where it is entered, and whether the row is new or loaded.
struct SpecialTextCase
{
    const char* name;
    bool newRow; // else an edited loaded quote
    // Name of the table column, used as the key into the stored row. The test treats a value other
    // than "Name" as the customer column of the grid.
    const char* column;
    wxString text;
};

void PrintTo(const SpecialTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveSpecialText : public QuotesPageFixture, public testing::WithParamInterface<SpecialTextCase>
{
};
} // namespace

// Quotes, SQL-looking text and non-ASCII letters are stored and shown back exactly; a new quote is stored as a draft,
// a loaded one keeps the Status it was stored with.
TEST_P(SaveSpecialText, IsStoredAndShownUnchanged)
{
    const SpecialTextCase& c = GetParam();
    const int gridColumn = wxString(c.column) == "Name" ? NAME : CUSTOMER;
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    // A Status unlike "Draft" lets the checks tell a loaded quote that kept its own from one that
    // was given the default.
    db->Query("UPDATE Quotes SET Status = 'kept'");
    if (c.newRow)
    {
        AddQuote("Q", "C", "Metal", "L");
        Edit(0, gridColumn, c.text);
    }
    else
    {
        Click(wxID_FIND);
        Edit(0, gridColumn, c.text);
    }
    Click(wxID_SAVE);
    // The message is fetched only when there is a box to take it from.
    EXPECT_EQ(boxes.Count(), 0u) << (boxes.Count() ? boxes.Last().message : "");
    EXPECT_EQ(Stage(0), "5-SAVED-");
    EXPECT_EQ(Cell(0, gridColumn), c.text);
    const auto stored = db->Query("SELECT * FROM Quotes WHERE QID = " + Cell(0, QID));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(c.column), c.text);
    EXPECT_EQ(stored[0].at("Status"), c.newRow ? "Draft" : "kept");
    // In the new-row case the text contains a DROP TABLE; finding both quotes afterwards shows
    // that it was stored as data and not run.
    EXPECT_EQ(db->CountQuotes(), c.newRow ? 2 : 1);
}

// FromUTF8 decodes the literals explicitly, since building a wxString from plain char text would
// use the current locale and could garble the non-ASCII characters.
INSTANTIATE_TEST_SUITE_P(Save, SaveSpecialText,
                         testing::Values(SpecialTextCase{"QuotesAndNonAsciiInALoadedName", false, "Name",
                                                         wxString::FromUTF8("O'Brien's \"bay\" – Zoë")},
                                         SpecialTextCase{"SqlLookingCustomerOfANewRow", true, "Customer",
                                                         wxString::FromUTF8("Müller'); DROP TABLE Quotes; --")}),
                         [](const testing::TestParamInfo<SpecialTextCase>& param)
                         { return std::string(param.param.name); });

namespace
{
// The SQLite engine, except that statements starting with a chosen text fail as a broken file would make them.
class FailingEngine : public SqliteEngine
{
public:
    using SqliteEngine::SqliteEngine;

    /// Statements starting with prefix fail from now on; an empty prefix lets everything run again.
    void FailStatementsStartingWith(const wxString& prefix) { failingPrefix = prefix; }

    // A statement chosen to fail is not run at all: nothing reaches the sink, and the error text
    // ends with the statement, so a test can tell from the box which query failed.
    bool Run(const wxString& statement, RowSink& sink, wxString& error) override
    {
        // The check for an empty prefix is needed because every text starts with the empty one;
        // without it, clearing the prefix would make all statements fail.
        if (failingPrefix.empty() || !statement.StartsWith(failingPrefix))
            return SqliteEngine::Run(statement, sink, error);
        error = "SQL error: disk I/O error\n\nQuery: " + statement;
        return false;
    }

private:
    wxString failingPrefix;
};

// These must match the beginning of the page's own statements letter for letter. READ_BACK hits
// the read of the stored copies before the write, RELOAD the read of a quote after it. If the
// statements are reworded, nothing fails and the tests see too few boxes.
const wxString READ_BACK = "SELECT * FROM Quotes WHERE QID IN";
const wxString RELOAD = "SELECT Quotes.*";

class SaveWithFailingReads : public QuotesPageFixture
{
protected:
    void CreateFailingPage()
    {
        // The page takes ownership of the engine, so the raw pointer is taken before the move;
        // through it the tests switch failures on and off while the page is in use.
        auto failing = std::make_unique<FailingEngine>(DatabasePath());
        engine = failing.get();
        CreatePageOn(std::move(failing));
    }

    // Expects exactly two boxes, the failed query and then the summary of unsaved rows, and clears
    // them so that the next save in the same test is counted from zero. A failed ASSERT leaves
    // only this helper, not the calling test.
    void ExpectSqlErrorThenErrorBox()
    {
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "SQL query execution error");
        EXPECT_TRUE(boxes.Last().message.StartsWith("These rows were not saved:\n\n(Row: ")) << boxes.Last().message;
        boxes.Clear();
    }

    // Not owned, and null until CreateFailingPage has run.
    FailingEngine* engine = nullptr;
};
} // namespace

TEST_F(SaveWithFailingReads, UnreadStoredCopiesWriteNothingForStoredRowsAndNewRowsAreStillInserted)
{
    // Opens the same database file directly, so that a quote is stored before the page exists.
    db = std::make_unique<TestDatabase>(DatabasePath());
    db->AddQuote("Q", "C", "Wood", "S", "10");
    CreateFailingPage();
    Click(wxID_FIND);
    Edit(0, CUSTOMER, "mine");
    AddQuote("new", "N", "Metal", "L"); // rows: 0 new, 1 key 1 modified
    // Set after the search, so loading works and only the save fails. Without its stored copy,
    // quote 1 cannot be compared and must not be written; the new row has nothing to compare and
    // is still inserted, as key 2.
    engine->FailStatementsStartingWith(READ_BACK);
    Click(wxID_SAVE);
    ExpectSqlErrorThenErrorBox();
    EXPECT_EQ(Stage(1), STATUS_ERROR);
    EXPECT_EQ(Cell(1, MESSAGE), "The stored quote could not be read, so nothing was saved.");
    EXPECT_EQ(Cell(1, CUSTOMER), "mine");
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes WHERE QID = 1")[0].at("Customer"), "C");
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(Cell(0, QID), "2");
    EXPECT_EQ(db->CountQuotes(), 2);
}

// The write succeeds and only the reading after it fails. The row must still receive its key,
// because otherwise the next save would insert the quote a second time.
TEST_F(SaveWithFailingReads, WriteThatCannotBeReadBackKeepsTheRowAndSavingAgainStoresItOnce)
{
    CreateFailingPage();
    AddQuote("new", "N", "Metal", "L");
    engine->FailStatementsStartingWith(RELOAD);
    Click(wxID_SAVE);
    ExpectSqlErrorThenErrorBox();
    // Taken once, after the first save. DateTimeGenerated must keep this value through all later
    // saves, so the lambda checks it; DateTimeUpdated may move on, so it is compared just once,
    // outside the lambda.
    const QueryRow stored = db->Query("SELECT * FROM Quotes")[0];
    const auto expectKeptRow = [&](const wxString& customer)
    {
        EXPECT_EQ(Stage(0), STATUS_ERROR);
        EXPECT_EQ(Cell(0, MESSAGE), "Saved, but it could not be read back: search again to see it.");
        EXPECT_EQ(Cell(0, QID), "1");
        EXPECT_EQ(Cell(0, NAME), "new");
        EXPECT_EQ(Cell(0, CUSTOMER), customer);
        EXPECT_EQ(Cell(0, PRICE), "70");
        EXPECT_EQ(Cell(0, GENERATED), stored.at("DateTimeGenerated"));
        EXPECT_EQ(db->CountQuotes(), 1);
    };
    expectKeptRow("N");
    EXPECT_EQ(Cell(0, UPDATED), stored.at("DateTimeUpdated"));

    engine->FailStatementsStartingWith("");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    // Still one quote: the second save used the key the row had kept and updated the quote.
    EXPECT_EQ(db->CountQuotes(), 1);

    // The same for an update: the edit is stored, the row keeps it, and the next save writes the same quote.
    Edit(0, CUSTOMER, "changed");
    engine->FailStatementsStartingWith(RELOAD);
    Click(wxID_SAVE);
    ExpectSqlErrorThenErrorBox();
    expectKeptRow("changed");
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes")[0].at("Customer"), "changed");
    engine->FailStatementsStartingWith("");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    // The helper cleared the boxes of the failed save, so zero here means that the last save went
    // through silently.
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(db->CountQuotes(), 1);
}

// When an UPDATE changed nothing, a check finds out whether the quote is gone or was changed; a check that cannot run
// tells neither, so the row is reported as the failed read it is.
TEST_F(SaveWithFailingReads, FailedCheckAfterAnUpdateThatChangedNothingIsAnError)
{
    db = std::make_unique<TestDatabase>(DatabasePath());
    db->AddQuote("Q", "C", "Wood", "S", "10");
    CreateFailingPage();
    Click(wxID_FIND);
    Edit(0, CUSTOMER, "mine");
    // The write is silently dropped, as when the quote changed between the read-back and the update.
    db->Query("CREATE TRIGGER ignore_update BEFORE UPDATE ON Quotes BEGIN SELECT RAISE(IGNORE); END");
    // This prefix differs from READ_BACK, so the stored copy is still read and compared as equal;
    // only the check after the dropped update fails.
    engine->FailStatementsStartingWith("SELECT QID FROM Quotes WHERE QID");
    Click(wxID_SAVE);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "SQL query execution error");
    EXPECT_TRUE(boxes.Boxes()[0].message.Contains("Query: SELECT QID FROM Quotes WHERE QID = 1"));
    EXPECT_EQ(boxes.Last().message, "These rows were not saved:\n\n(Row: 0) " + Cell(0, MESSAGE));
    EXPECT_EQ(Stage(0), STATUS_ERROR);
    EXPECT_EQ(Cell(0, MESSAGE), "The stored quote could not be read, so nothing was saved.");
    EXPECT_EQ(Cell(0, CUSTOMER), "mine");
    // The dropped update left the stored customer at "C", which agrees with the message that
    // nothing was saved.
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes")[0].at("Customer"), "C");
}

// The menu command tries the selected rows and the cursor's row, each once, so a stored version that cannot be read
// is reported once.
TEST_F(SaveWithFailingReads, ResolveConflictReportsAFailedReadOnce)
{
    db = std::make_unique<TestDatabase>(DatabasePath());
    db->AddQuote("Q", "C", "Wood", "S", "10");
    CreateFailingPage();
    Click(wxID_FIND);
    Edit(0, CUSTOMER, "mine");
    // Changes the name but not the stamp; the save below still finds the conflict through the
    // field values and marks the row obsolete.
    db->Query("UPDATE Quotes SET Name = 'theirs'");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_OBSOLETE);
    // Removes the box of the conflicting save, so that the count below covers only the command.
    boxes.Clear();
    engine->FailStatementsStartingWith(RELOAD);
    SelectRows({0});
    Grid()->SetGridCursor(0, QID);
    // Row 0 is now both selected and the row of the cursor, so it qualifies twice; trying it twice
    // would open two boxes.
    SelectRows({0});
    wxCommandEvent command;
    page->OnResolveConflict(command);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "SQL query execution error");
    // The stored version could not be shown, so nothing was decided and the conflict stays open.
    EXPECT_EQ(Stage(0), STATUS_OBSOLETE);
}

// A row written but not read back holds no unsaved work: Delete deletes its quote.
TEST_F(SaveWithFailingReads, RowSavedButNotReadBackIsDeletedLikeASavedOne)
{
    CreateFailingPage();
    AddQuote("new", "N", "Metal", "L");
    engine->FailStatementsStartingWith(RELOAD);
    Click(wxID_SAVE);
    ExpectSqlErrorThenErrorBox();
    ASSERT_EQ(Cell(0, MESSAGE), "Saved, but it could not be read back: search again to see it.");
    engine->FailStatementsStartingWith("");
    SelectRows({0});
    // The answer has to be queued before the click, because the question is asked while Delete is
    // being handled.
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    // One box is the question itself. A second would mean a further warning, although the row's
    // content is already stored despite its error stage.
    EXPECT_EQ(boxes.Count(), 1u) << boxes.Last().message;
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(db->CountQuotes(), 0);
}

// Runs the tests of the Save suite once per engine. SaveAgainstAnotherUser has an instantiation of
// its own because its parameter also carries the case.
INSTANTIATE_TEST_SUITE_P(Engines, Save, testing::ValuesIn(AllEngines()), EngineCaseName);

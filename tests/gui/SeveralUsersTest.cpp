// Two users of one database at once, on both engines: the same new quote saved by both is stored once, a duplicate
// check that fails stores nothing, and Delete never removes a version of a quote the row was not loaded with.
#include "constants/GeneralConstants.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/msgdlg.h>

#include <functional>

namespace
{
// Puts a wrapper around the quotes page's engine so that another user's write, or a failing
// statement, falls between the page's own statements. CreateWatchedPage builds the target, a
// separate store for the test's direct access, the wrapper and the page; a test then arms the
// wrapper with Before or Fail and clicks Save. The Delete tests use the plain engine and change
// the stored row by a direct UPDATE while the page still holds the earlier version. Results are
// read from the grid row's stage and message, the recorded boxes and the stored quotes.
const wxString STAMP = "2024/01/01 10:00:00";
// %d takes the grid row the entry had when Delete ran, so the text must go through
// wxString::Format before it is compared.
const wxString NOT_DELETED =
    "One or more entries could not be deleted:\n\n(Row: %d) Not deleted: another user changed it meanwhile. "
    "Double-click its ID to compare.\n";

// The engine of the page under test, which lets the other user act just before chosen statements run, or makes
// chosen statements fail as a server past its statement timeout would.
class InterleavingEngine : public DatabaseEngine
{
public:
    // Takes ownership of the real engine, which does the work for whatever Before and Fail do not
    // single out.
    explicit InterleavingEngine(std::unique_ptr<DatabaseEngine> real) : inner(std::move(real)) {}

    /// Runs action once, just before the next statement that contains text.
    void Before(const wxString& text, std::function<void()> action)
    {
        // There is one slot for text and action: a second call replaces an action that has not run
        // yet.
        trigger = text;
        otherUser = std::move(action);
    }
    /// Statements that contain text fail from now on; empty text lets everything run again.
    void Fail(const wxString& text) { failing = text; }

    // An armed action runs ahead of the failure test, so a statement that matches both texts first
    // lets the other user act and then fails without reaching the real engine.
    bool Run(const wxString& statement, RowSink& sink, wxString& error) override
    {
        // The slot is emptied before the action is called, so the action runs once even if it
        // leads back into Run, and a later statement with the same text passes undisturbed.
        if (otherUser && statement.Contains(trigger))
            std::exchange(otherUser, nullptr)();
        // The empty text needs its own test: every string contains it, so Contains alone would
        // make each statement fail.
        if (failing.empty() || !statement.Contains(failing))
            return inner->Run(statement, sink, error);
        // The statement follows after a blank line; the row message that the failed check expects
        // holds only the part before it.
        error = "SQL error: canceling statement due to statement timeout\n\nQuery: " + statement;
        return false;
    }
    // From here on calls are forwarded unchanged, so the page builds the SQL of the real engine.
    // Texts given to Before and Fail must therefore occur in the SQL of each engine the suite runs
    // on.
    wxString DatabaseFile() const override { return inner->DatabaseFile(); }
    wxString ServerLocation() override { return inner->ServerLocation(); }
    wxString KeyColumnType() const override { return inner->KeyColumnType(); }
    wxString MatchCondition(const wxString& column, const wxString& pattern) const override
    {
        return inner->MatchCondition(column, pattern);
    }
    wxString NumericValue(const wxString& column) const override { return inner->NumericValue(column); }
    wxString ReturnNewKey(const wxString& keyColumn) const override { return inner->ReturnNewKey(keyColumn); }
    wxString CountChanges(const wxString& update) const override { return inner->CountChanges(update); }
    wxString BeginSerialized(const wxString& table) const override { return inner->BeginSerialized(table); }
    wxString EndSerialized() const override { return inner->EndSerialized(); }
    wxString PrepareKeyReservation() const override { return inner->PrepareKeyReservation(); }
    wxString ReserveNewKey(const wxString& table, const wxString& keyColumn) const override
    {
        return inner->ReserveNewKey(table, keyColumn);
    }
    wxString ReservedKey(const wxString& table) const override { return inner->ReservedKey(table); }
    wxString InsertedKey(const wxString& table, const wxString& keyColumn) const override
    {
        return inner->InsertedKey(table, keyColumn);
    }
    wxString NumericTest(const wxString& column) const override { return inner->NumericTest(column); }
    wxString CentsText(const wxString& expression) const override { return inner->CentsText(expression); }
    wxString LineAmount(const wxString& quantity, const wxString& price) const override
    {
        return inner->LineAmount(quantity, price);
    }
    bool GroupsByHashing() const override { return inner->GroupsByHashing(); }
    wxString TableWithoutIndex(const wxString& table) const override { return inner->TableWithoutIndex(table); }
    wxString FindIndex(const wxString& index) const override { return inner->FindIndex(index); }
    wxString ContinueKeysAfterHighest(const wxString& table, const wxString& keyColumn) const override
    {
        return inner->ContinueKeysAfterHighest(table, keyColumn);
    }
    wxString KeepKeysAbove(const wxString& table, const wxString& keyColumn, const wxString& highest) const override
    {
        return inner->KeepKeysAbove(table, keyColumn, highest);
    }

private:
    std::unique_ptr<DatabaseEngine> inner;
    wxString trigger;
    // Empty when nothing is armed or the action has already run.
    std::function<void()> otherUser;
    wxString failing;
};

class SeveralUsers : public EngineQuotesPageFixture
{
protected:
    // Call this once at the start of a test, before engine, db or the page is used.
    void CreateWatchedPage()
    {
        target = std::make_unique<TestTarget>(engineKind, dir.Path());
        // The test's own access goes through a separate store, so what db writes neither triggers
        // nor fails in the wrapper.
        db = std::make_unique<TestDatabase>(target->NewStore());
        auto watched = std::make_unique<InterleavingEngine>(target->NewEngine());
        // Taken before the move, because watched gives up the engine to the page on the next line.
        engine = watched.get();
        CreatePageOn(std::move(watched));
    }

    // Not owned: null until CreateWatchedPage, and valid only as long as the engine given to the
    // page lives.
    InterleavingEngine* engine = nullptr;
};
} // namespace

// No equal quote is stored when Save is clicked, so a check finished before the insert would find
// nothing and the quote would be stored twice.
TEST_P(SeveralUsers, TheSameNewQuoteSavedByTwoUsersAtOnceIsStoredOnce)
{
    CreateWatchedPage();
    AddQuote("Q", "C", "Wood", "S");
    // The other user's insert lands after this page's save began, just before its insert would run.
    engine->Before("INSERT INTO", [this] { db->AddQuote("Q", "C", "Wood", "S", "10"); });
    Click(wxID_SAVE);

    // The one stored quote is the other user's, which is why the message below names ID 1.
    EXPECT_EQ(db->CountQuotes(), 1);
    EXPECT_EQ(Stage(0), STATUS_ERROR);
    const wxString duplicate =
        "Not saved: stored quote ID 1 is the same (Name: \"Q\", Customer: \"C\", Material: \"Wood\", Size: \"S\", "
        "Price: \"10\").";
    EXPECT_EQ(Cell(0, MESSAGE), duplicate);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "These rows were not saved:\n\n(Row: 0) " + duplicate);
}

TEST_P(SeveralUsers, ADuplicateCheckThatFailsStoresNothing)
{
    CreateWatchedPage();
    AddQuote("Q", "C", "Wood", "S");
    // The text has to match the SQL built from the customer typed above, \"C\"; a different
    // customer here would let the check succeed.
    engine->Fail(" WHERE Customer = 'C'");
    Click(wxID_SAVE);

    EXPECT_EQ(db->CountQuotes(), 0);
    EXPECT_EQ(Stage(0), STATUS_ERROR);
    EXPECT_TRUE(RowHasColour(0, rgb::ERROR_ROW));
    EXPECT_EQ(Cell(0, MESSAGE), "Not saved: SQL error: canceling statement due to statement timeout");
    // The failed statement reports itself in a first box, and the save then lists the unsaved row
    // in a second.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "SQL query execution error");
    EXPECT_EQ(boxes.Last().message, "These rows were not saved:\n\n(Row: 0) Not saved: SQL error: canceling statement "
                                    "due to statement timeout");

    // Once the database answers again, the same row is saved once.
    engine->Fail("");
    // Drops the two earlier boxes, so the count of 0 below speaks for the second save alone.
    boxes.Clear();
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(db->CountQuotes(), 1);
    EXPECT_EQ(boxes.Count(), 0u);
}

namespace
{
struct OutdatedCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool justSaved;          // the row was saved by this user rather than loaded
    const char* otherChange; // what the other user stored meanwhile
};

class OutdatedDelete : public QuotesPageFixture,
                       public testing::WithParamInterface<std::tuple<EngineKind, OutdatedCase>>
{
protected:
    // The constructor runs before SetUp and the test body, so the engine is chosen before anything
    // is created on it.
    OutdatedDelete() { engineKind = std::get<0>(GetParam()); }

    QueryRow StoredQuoteOf(long key)
    {
        return db->Query(wxString::Format("SELECT * FROM Quotes WHERE QID = %ld", key)).at(0);
    }
};
} // namespace

// Rows: 0 the quote the other user changed, 1 one nobody touched. Both selected; only the untouched one goes.
TEST_P(OutdatedDelete, KeepsTheOtherUsersChangeAndMarksTheRow)
{
    const OutdatedCase& c = std::get<1>(GetParam());
    CreatePage();
    db->AddQuote("untouched", "U", "Metal", "L", "70", STAMP);
    long key = 0;
    if (c.justSaved)
    {
        // Loads the untouched quote first; the subject is then added above it, which gives the
        // same row order as in the loaded cases.
        Click(wxID_FIND);
        AddQuote("subject", "C", "Wood", "S");
        Click(wxID_SAVE);
        ASSERT_EQ(Stage(0), STATUS_SAVED);
        // The untouched quote was stored first and has ID 1, so the subject saved after it has ID
        // 2.
        key = 2;
    }
    else
    {
        key = db->AddQuote("subject", "C", "Wood", "S", "10", STAMP);
        Click(wxID_FIND);
    }
    ASSERT_EQ(Cell(0, QID), wxString::Format("%ld", key));
    // otherChange has no WHERE of its own; without the condition added here it would change the
    // untouched quote too.
    db->Query(wxString(c.otherChange) + wxString::Format(" WHERE QID = %ld", key));
    // A copy of the whole row after the change, so the last check notices a difference in any
    // column.
    const QueryRow theirs = StoredQuoteOf(key);

    SelectRows({0, 1});
    // Cancelling the question must leave both quotes stored and both rows in the grid, ready for
    // the second Delete.
    boxes.QueueAnswer(wxID_CANCEL);
    Click(wxID_DELETE);
    EXPECT_EQ(db->CountQuotes(), 2);
    EXPECT_EQ(Rows(), 2);

    boxes.Clear();
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_DELETE);
    // The question comes first, then the error about the row that was kept.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(boxes.Last().message, wxString::Format(NOT_DELETED, 0));
    // The untouched quote's row is gone and the subject is still row 0, now marked.
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Stage(0), STATUS_OBSOLETE);
    EXPECT_TRUE(RowHasColour(0, rgb::OBSOLETE_ROW));
    EXPECT_EQ(Cell(0, MESSAGE), "The entry has changed meanwhile.");
    EXPECT_EQ(db->CountQuotes(), 1);
    EXPECT_EQ(StoredQuoteOf(key), theirs);
}

// Each case runs on each engine. The second case changes Customer from C to theirs but leaves the
// time at 10:00:00 as loaded, so comparing times alone would miss it. The just-saved case uses a
// time in 2099 so that it differs from the time of the save, whenever the test runs.
INSTANTIATE_TEST_SUITE_P(
    Delete, OutdatedDelete,
    testing::Combine(testing::ValuesIn(AllEngines()),
                     testing::Values(OutdatedCase{"Loaded", false,
                                                  "UPDATE Quotes SET Customer = 'theirs', DateTimeUpdated = "
                                                  "'2024/01/01 10:00:07'"},
                                     OutdatedCase{"LoadedChangedInTheSameSecond", false,
                                                  "UPDATE Quotes SET Customer = 'theirs'"},
                                     OutdatedCase{"JustSaved", true,
                                                  "UPDATE Quotes SET Name = 'theirs', DateTimeUpdated = "
                                                  "'2099/01/01 10:00:07'"})),
    [](const testing::TestParamInfo<std::tuple<EngineKind, OutdatedCase>>& param)
    { return EngineName(std::get<0>(param.param)) + std::get<1>(param.param).name; });

INSTANTIATE_TEST_SUITE_P(Engines, SeveralUsers, testing::ValuesIn(AllEngines()), EngineCaseName);

// The row writer on every engine, without a display: which records are written, inserts with their duplicate check,
// updates against the loaded version, changes made by another user before or during the save, and the read-back.
#include "pages/RowWriter.h"
#include "constants/GeneralConstants.h"
#include "data/MessagePresenter.h"
#include "data/SqlText.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Stamps run from the year down to the second with fixed widths, so comparing them as text
// compares them as times.
const wxString STAMP = "2024/01/01 10:00:00";
const TableDescription QUOTES_TABLE{TABLE_QUOTES, COLUMN_QID, COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED};
// The fields a save writes and compares; NewRecord fills the same five.
const wxString FIELDS[] = {COLUMN_NAME, COLUMN_CUSTOMER, COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_PRICE};

// A row that was never stored: it has no key, no stamps and no loaded version. Apart from the
// name, the defaults equal the quote that Prepare stores, so the name alone decides whether a
// record is a duplicate.
SaveRecord NewRecord(int row, const wxString& name, const wxString& customer = "Anna")
{
    SaveRecord record;
    record.row = row;
    record.values = {{COLUMN_NAME, name},
                     {COLUMN_CUSTOMER, customer},
                     {COLUMN_MATERIAL, "Wood"},
                     {COLUMN_SIZE, "S"},
                     {COLUMN_PRICE, "10"}};
    return record;
}

// A stored quote as the page holds it once loaded, with the user's changes to its fields.
SaveRecord LoadedRecord(int row, const QueryRow& stored, const std::map<wxString, wxString>& changes)
{
    SaveRecord record;
    record.row = row;
    record.id = ValueOr(stored, COLUMN_QID);
    record.generated = ValueOr(stored, COLUMN_DATETIME_GENERATED);
    record.updated = ValueOr(stored, COLUMN_DATETIME_UPDATED);
    for (const wxString& field : FIELDS)
    {
        record.values[field] = ValueOr(stored, field);
        // The stored version is held twice: values takes the user's changes, while loaded stays as
        // it was read and is what the save compares with the database.
        record.loaded[field] = ValueOr(stored, field);
    }
    // The stamps belong to the loaded version but not to the values, as they are not among the
    // user's fields.
    record.loaded[COLUMN_DATETIME_GENERATED] = record.generated;
    record.loaded[COLUMN_DATETIME_UPDATED] = record.updated;
    // Applied last and to the values only, so the loaded version still shows what the user started
    // from.
    for (const auto& [field, value] : changes)
        record.values[field] = value;
    return record;
}

// What a case expects for one record, at the same index as the record itself.
struct Expected
{
    SaveOutcome::Result result;
    wxString status;
    wxString message; // the outcome's message starts with this
};

// One save with everything around it. Each case runs on a fresh database with a single quote of
// key 1, so the counts and keys in the table start from there.
struct WriteCase
{
    const char* name;
    // A function rather than a list, because a loaded record is made from the stored quote, which
    // exists only once the case's database has been set up.
    std::function<std::vector<SaveRecord>(const QueryRow& stored)> records;
    // Another user's statement: before the save reads the stored versions, or between that and the writes.
    wxString before;
    wxString meanwhile;
    std::vector<Expected> expected;
    // Counts the quote that was there from the start, so 1 means that nothing was inserted or
    // deleted.
    long quotesAfter;
    // How many messages reach the presenter; a rejected record alone is an outcome and no message.
    int reportedErrors;
};

using Result = SaveOutcome::Result;

const WriteCase WRITE_CASES[] = {
    {"new record is inserted and read back",
     [](const QueryRow&) { return std::vector<SaveRecord>{NewRecord(0, "Door")}; },
     "",
     "",
     {{Result::Saved, STATUS_SAVED, ""}},
     2,
     0},
    {"new record equal to a stored quote is a duplicate",
     [](const QueryRow&) { return std::vector<SaveRecord>{NewRecord(0, "Window")}; },
     "",
     "",
     {{Result::Rejected, STATUS_ERROR,
       "Not saved: stored quote ID 1 is the same (Customer: \"Anna\", Material: \"Wood\", Name: \"Window\", Price: "
       "\"10\", Size: \"S\")."}},
     1,
     0},
    {"loaded record still stored as loaded is updated",
     [](const QueryRow& stored) {
         return std::vector<SaveRecord>{LoadedRecord(0, stored, {{COLUMN_CUSTOMER, "Ben"}})};
     },
     "",
     "",
     {{Result::Saved, STATUS_SAVED, ""}},
     1,
     0},
    {"loaded record whose stamp another user changed is obsolete",
     [](const QueryRow& stored) {
         // The other user's statement moves the update stamp on by a day, so it no longer equals
         // the loaded one.
         return std::vector<SaveRecord>{LoadedRecord(0, stored, {{COLUMN_CUSTOMER, "Ben"}})};
     },
     "UPDATE Quotes SET DateTimeUpdated = '2024/01/02 10:00:00' WHERE QID = 1",
     "",
     {{Result::Rejected, STATUS_OBSOLETE, MSG_CHANGED_MEANWHILE}},
     1,
     0},
    {"loaded record changed in the same second is obsolete",
     [](const QueryRow& stored) {
         // The other user's change leaves the stamp as it was, as happens within one second. Only
         // comparing the fields as well finds it.
         return std::vector<SaveRecord>{LoadedRecord(0, stored, {{COLUMN_CUSTOMER, "Ben"}})};
     },
     "UPDATE Quotes SET Name = 'Other' WHERE QID = 1",
     "",
     {{Result::Rejected, STATUS_OBSOLETE, MSG_CHANGED_MEANWHILE}},
     1,
     0},
    {"loaded record deleted by another user is not found",
     [](const QueryRow& stored) {
         // With the row gone there is no stored version to compare with, which gives another
         // message than a changed row.
         return std::vector<SaveRecord>{LoadedRecord(0, stored, {{COLUMN_CUSTOMER, "Ben"}})};
     },
     "DELETE FROM Quotes WHERE QID = 1",
     "",
     {{Result::Rejected, STATUS_ERROR, RowWriter::MSG_ID_NOT_FOUND}},
     0,
     0},
    {"loaded record changed between the comparison and the write is obsolete",
     [](const QueryRow& stored) {
         // The change comes after Classify has let the record through, so the write itself has to
         // find it; the stamp is unchanged here too.
         return std::vector<SaveRecord>{LoadedRecord(0, stored, {{COLUMN_CUSTOMER, "Ben"}})};
     },
     "",
     "UPDATE Quotes SET Name = 'Other' WHERE QID = 1",
     {{Result::Rejected, STATUS_OBSOLETE, MSG_CHANGED_MEANWHILE}},
     1,
     0},
    {"loaded record deleted between the comparison and the write is not found",
     [](const QueryRow& stored) {
         // The write finds no row to update and has to tell a deleted quote from a changed one.
         return std::vector<SaveRecord>{LoadedRecord(0, stored, {{COLUMN_CUSTOMER, "Ben"}})};
     },
     "",
     "DELETE FROM Quotes WHERE QID = 1",
     {{Result::Rejected, STATUS_ERROR, RowWriter::MSG_ID_NOT_FOUND}},
     0,
     0},
    {"stored versions that cannot be read keep stored records unwritten; new ones are still inserted",
     [](const QueryRow& stored)
     {
         SaveRecord broken = LoadedRecord(1, stored, {{COLUMN_CUSTOMER, "Ben"}});
         // Not a valid key, so the statement that reads the stored versions fails and is reported
         // once. The new record beside it needs no stored version and is written all the same.
         broken.id = "1 1";
         return std::vector<SaveRecord>{NewRecord(0, "Door"), broken};
     },
     "",
     "",
     {{Result::Saved, STATUS_SAVED, ""}, {Result::Rejected, STATUS_ERROR, RowWriter::MSG_STORED_NOT_READ}},
     2,
     1},
    {"several records: each gets its own outcome, the first written gets the smaller key",
     [](const QueryRow& stored)
     {
         // The first Door is inserted with key 2, so the second one is a duplicate of ID 2, found
         // only because each record is checked when its turn comes. Gate then gets key 3. The row
         // numbers run 3, 2, 1, 0 to show that outcomes carry the record's row and not its index,
         // and the name with apostrophes must reach the database unharmed.
         return std::vector<SaveRecord>{NewRecord(3, "Door"), LoadedRecord(2, stored, {{COLUMN_NAME, "O'Brien's"}}),
                                        NewRecord(1, "Door"), NewRecord(0, "Gate")};
     },
     "",
     "",
     {{Result::Saved, STATUS_SAVED, ""},
      {Result::Saved, STATUS_SAVED, ""},
      {Result::Rejected, STATUS_ERROR, "Not saved: stored quote ID 2 is the same ("},
      {Result::Saved, STATUS_SAVED, ""}},
     3,
     0},
};

// Runs each test once for each engine. The database is made by Prepare and not by SetUp, so that a
// test can start over with a new one for each case.
class EngineRowWriter : public testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running; TearDown still runs.
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
        // Messages are collected instead of shown, so the tests can count them without a display.
        SetMessagePresenter(
            [this](MessageKind kind, const wxString& message, const wxString&, const wxString&) {
                reported.push_back({kind, message});
            });
    }
    // The presenter holds a pointer to this fixture and must be taken out before the fixture is
    // gone, or a later message would be written into a destroyed object.
    void TearDown() override { SetMessagePresenter(nullptr); }

    /// A fresh database holding one quote with key 1, and that quote as stored.
    QueryRow Prepare()
    {
        // The old database is closed before its target goes, and both before their directory is
        // replaced: each uses the one after it.
        db.reset();
        target.reset();
        dir = std::make_unique<TempDir>();
        target = std::make_unique<TestTarget>(GetParam(), dir->Path());
        db = std::make_unique<TestDatabase>(target->NewStore());
        // The statements in the cases name QID 1, so another key here would make them miss the
        // quote.
        EXPECT_EQ(db->AddQuote("Window", "Anna", "Wood", "S", "10", STAMP), 1);
        // Drops what earlier cases or the set-up reported, so that each case counts only its own
        // messages.
        reported.clear();
        return db->Query("SELECT * FROM Quotes WHERE QID = 1").front();
    }

    /// Saves as the page does: classification first, then the records it lets through, in order.
    std::vector<SaveOutcome> Save(std::vector<SaveRecord>& records, const wxString& meanwhile = wxString())
    {
        RowWriter writer(db->Store(), QUOTES_TABLE);
        // Classify gives one outcome for each record and sets the record's saveStatus, which
        // decides below whether it is written; this is why the records are not const.
        std::vector<SaveOutcome> outcomes = writer.Classify(records);
        // The other user's statement runs after the comparison and before the first write, the gap
        // that Write has to guard by itself.
        if (!meanwhile.empty())
            db->Query(meanwhile);
        for (size_t i = 0; i < records.size(); ++i)
        {
            // Records that Classify has turned down keep the outcome it gave them; for the others
            // the result of the write takes its place.
            if (records[i].saveStatus == STATUS_NEW || records[i].saveStatus == STATUS_MODIFIED)
                outcomes[i] = writer.Write(records[i]);
        }
        return outcomes;
    }

    struct Report
    {
        MessageKind kind;
        wxString message;
    };

    // Declared in the order they depend on each other: members are destroyed in reverse, so the
    // database closes first and the directory goes last.
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<TestTarget> target;
    std::unique_ptr<TestDatabase> db;
    std::vector<Report> reported;
};

TEST_P(EngineRowWriter, EachRecordGetsTheOutcomeOfItsCase)
{
    for (const WriteCase& c : WRITE_CASES)
    {
        SCOPED_TRACE(c.name);
        // Prepare runs before the records are built, so they carry the stamps and values of this
        // case's own database.
        std::vector<SaveRecord> records = c.records(Prepare());
        if (!c.before.empty())
            db->Query(c.before);
        const std::vector<SaveOutcome> outcomes = Save(records, c.meanwhile);

        // Stops the test on a wrong count, as the loop below uses one index for outcomes, records
        // and expectations.
        ASSERT_EQ(outcomes.size(), c.expected.size());
        for (size_t i = 0; i < outcomes.size(); ++i)
        {
            EXPECT_EQ(outcomes[i].row, records[i].row) << i;
            EXPECT_EQ(outcomes[i].result, c.expected[i].result) << i;
            EXPECT_EQ(outcomes[i].status, c.expected[i].status) << i;
            // Each text starts with an empty one, so a case that expects "" leaves the message
            // unchecked.
            EXPECT_TRUE(outcomes[i].message.StartsWith(c.expected[i].message)) << i << ": " << outcomes[i].message;
            // A saved record comes back as the database holds it, under the key it is stored with.
            if (outcomes[i].result == Result::Saved)
            {
                // Must hold before the optional is read in the next lines.
                ASSERT_TRUE(outcomes[i].stored.has_value());
                EXPECT_EQ(ValueOr(*outcomes[i].stored, COLUMN_QID), outcomes[i].id);
                for (const auto& [field, value] : records[i].values)
                    EXPECT_EQ(ValueOr(*outcomes[i].stored, field), value) << field;
            }
        }
        // The whole table is counted, so a rejected record that was written after all would show
        // here.
        EXPECT_EQ(db->CountQuotes(), c.quotesAfter);
        EXPECT_EQ(reported.size(), static_cast<size_t>(c.reportedErrors));
        for (const Report& report : reported)
            EXPECT_EQ(report.kind, MessageKind::SqlError);
    }
}

TEST_P(EngineRowWriter, InsertStampsAndTheUpdateStampAreStoredAndShownToTheNextSave)
{
    Prepare();
    std::vector<SaveRecord> records = {NewRecord(0, "Door")};
    const SaveOutcome inserted = Save(records).front();
    ASSERT_EQ(inserted.result, Result::Saved);
    const QueryRow& first = *inserted.stored;
    // An insert writes the same stamp to both columns.
    EXPECT_EQ(ValueOr(first, COLUMN_DATETIME_GENERATED), ValueOr(first, COLUMN_DATETIME_UPDATED));
    // A database NULL arrives as the text "NULL" in a row; the insert leaves the status unset.
    EXPECT_EQ(ValueOr(first, COLUMN_STATUS), "NULL");

    // Saved, edited again and saved again: the second save compares with what the first read back.
    std::vector<SaveRecord> again = {LoadedRecord(0, first, {{COLUMN_CUSTOMER, "Ben"}})};
    const SaveOutcome updated = Save(again).front();
    ASSERT_EQ(updated.result, Result::Saved);
    EXPECT_EQ(ValueOr(*updated.stored, COLUMN_CUSTOMER), "Ben");
    // An update leaves the time of generation alone.
    EXPECT_EQ(ValueOr(*updated.stored, COLUMN_DATETIME_GENERATED), ValueOr(first, COLUMN_DATETIME_GENERATED));
    // Not a strict comparison: both saves can fall into the same second and then carry equal
    // stamps.
    EXPECT_GE(ValueOr(*updated.stored, COLUMN_DATETIME_UPDATED), ValueOr(first, COLUMN_DATETIME_UPDATED));
    EXPECT_EQ(ValueOr(*updated.stored, COLUMN_STATUS), "NULL");
}

TEST_P(EngineRowWriter, FailedInsertIsReportedOnceAndMarksTheRecordWithTheReason)
{
    Prepare();
    std::vector<SaveRecord> records = {NewRecord(0, wxString(10, 'x'))};
    // A field the table does not have makes the duplicate check and the insert fail together.
    records.front().values["Colour"] = "red";
    const SaveOutcome outcome = Save(records).front();
    EXPECT_EQ(outcome.result, Result::Rejected);
    EXPECT_EQ(outcome.status, STATUS_ERROR);
    // The reason is part of the outcome, so it can be shown with the row as well as in the
    // message.
    EXPECT_TRUE(outcome.message.StartsWith(RowWriter::MSG_NOT_SAVED + "SQL error: ")) << outcome.message;
    EXPECT_EQ(records.front().saveStatus, STATUS_ERROR);
    // Two statements fail, but only the insert is reported; the next lines check that it is the
    // one named.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].kind, MessageKind::SqlError);
    EXPECT_TRUE(reported[0].message.Contains("INSERT INTO Quotes (")) << reported[0].message;
    EXPECT_EQ(db->CountQuotes(), 1);
}

TEST_P(EngineRowWriter, FailedUpdateIsReportedAndLeavesTheRecordModified)
{
    const QueryRow stored = Prepare();
    std::vector<SaveRecord> records = {LoadedRecord(0, stored, {{COLUMN_CUSTOMER, "Ben"}})};
    records.front().values["Colour"] = "red";
    const SaveOutcome outcome = Save(records).front();
    // Unlike a failed insert, a failed update leaves the record marked as modified, so the change
    // still counts as unsaved.
    EXPECT_EQ(outcome.result, Result::Unchanged);
    EXPECT_EQ(records.front().saveStatus, STATUS_MODIFIED);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].message.Contains("UPDATE Quotes SET ")) << reported[0].message;
    // The statement fails as a whole: the valid change of the customer is not stored either.
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes WHERE QID = 1").front().at(COLUMN_CUSTOMER), "Anna");
}

TEST_P(EngineRowWriter, WriteThatCannotBeReadBackKeepsTheKeyAndStampsWritten)
{
    // The trigger below belongs to this fresh database and so does not reach other tests. SQLite
    // takes the statements in the trigger itself, PostgreSQL needs a function for them.
    Prepare();
    // Another user removes every quote the moment it is inserted, so the read-back finds nothing.
    db->Query(GetParam() == EngineKind::SQLITE
                  ? wxString("CREATE TRIGGER gone AFTER INSERT ON Quotes BEGIN DELETE FROM Quotes WHERE QID = NEW.QID; "
                             "END")
                  : wxString("CREATE FUNCTION gone() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN DELETE FROM Quotes "
                             "WHERE QID = NEW.QID; RETURN NULL; END $$; CREATE TRIGGER gone AFTER INSERT ON Quotes "
                             "FOR EACH ROW EXECUTE FUNCTION gone()"));
    std::vector<SaveRecord> records = {NewRecord(0, "Door")};
    const SaveOutcome outcome = Save(records).front();
    // The insert succeeded, so this is neither Saved nor Rejected: the row was written but cannot
    // be shown as stored.
    EXPECT_EQ(outcome.result, Result::SavedUnread);
    EXPECT_EQ(outcome.status, STATUS_ERROR);
    EXPECT_EQ(outcome.message, RowWriter::MSG_NOT_READ_BACK);
    // Key 1 belongs to the first quote, so the insert got 2, although that row is already gone.
    EXPECT_EQ(outcome.id, "2");
    EXPECT_FALSE(outcome.generated.empty());
    // With no row to read, the stamps and values in the outcome are those the writer sent, and an
    // insert sends one stamp for both columns.
    EXPECT_EQ(outcome.updated, outcome.generated);
    EXPECT_EQ(ValueOr(outcome.values, COLUMN_NAME), "Door");
    EXPECT_EQ(records.front().saveStatus, STATUS_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineRowWriter, testing::ValuesIn(AllEngines()), EngineCaseName);
} // namespace

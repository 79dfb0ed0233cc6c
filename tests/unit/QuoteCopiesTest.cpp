// Combining quotes into one and duplicating a quote, on every engine, without a display: the positions each makes,
// the totals, the stamps, and that another user's change or a failure half-way leaves every quote as it was.
#include "constants/GeneralConstants.h"
#include "constants/QuotesColumns.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/MessagePresenter.h"
#include "pages/QuoteCombiner.h"
#include "pages/QuoteDuplicator.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Most tests here follow one path: Prepare fills a fresh database, Loaded takes quotes from it as
// a page would hold them, and QuoteCombiner or QuoteDuplicator receives those snapshots together
// with this table description. The outcome is then checked against rows read back from the
// database, not only against what the call returned. Snapshots have to be taken before the step
// that plays the other user, because the difference between snapshot and stored row is what those
// tests are about. Messages for the user land in a list instead of a window, so a test can also
// require silence. The refusal test stands apart and needs no database.
const TableDescription QUOTES{TABLE_QUOTES,
                              COLUMN_QID,
                              COLUMN_DATETIME_GENERATED,
                              COLUMN_DATETIME_UPDATED,
                              QUOTES_DUPLICATE_COLUMNS,
                              "The stored quote could not be read, so nothing was saved.",
                              COLUMN_TOTAL,
                              {{TABLE_POSITIONS, COLUMN_POSITION_QUOTE}}};
// The columns the quotes page keeps a quote's loaded version of.
const wxString LOADED_COLUMNS[] = {
    COLUMN_NAME,     COLUMN_CUSTOMER,           COLUMN_MATERIAL,        COLUMN_SIZE, COLUMN_PRICE, COLUMN_STATUS,
    COLUMN_QUANTITY, COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED};
// Lies well before any test run, so a stamp that was copied or left alone fails the checks against
// the current time. Year, month and day come in that order with leading zeros, which lets stamps
// be compared as plain text.
const wxString OLD_STAMP = "2024/01/01 10:00:00";

// The decimal text serves both as the id of a SaveRecord and as a piece of the SQL built below.
wxString Key(long key)
{
    return wxString::Format("%ld", key);
}

/// A position as the tests compare it: number, description, material, size, quantity and unit price.
using PositionLine = std::vector<wxString>;

using Result = SaveOutcome::Result;
} // namespace

// Runs each of its tests once per engine. A test may call Prepare again to start over from the
// same four quotes, as the tests that loop over cases do.
class EngineQuoteCopies : public testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so no test meets the null db and
        // target that remain when Prepare was not reached. TearDown still runs.
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
        // The callback holds this fixture's address, so it must be taken out again before the
        // fixture is destroyed; TearDown does that.
        SetMessagePresenter([this](MessageKind kind, const wxString& message, const wxString&, const wxString&)
                            { reported.emplace_back(kind, message); });
        Prepare();
    }
    void TearDown() override { SetMessagePresenter(nullptr); }

    /// A fresh database: "Kitchen" (key 1: quantity 2 and a Fitting line), "Doors" (key 2: a handle line and a
    /// discount) and "Living room" (key 3: quantity 3, no further positions), all of Anna, and "Garage" (key 4) of Ben.
    void Prepare()
    {
        // On a repeated call the old database goes first, then its target, and only then is the
        // old directory replaced, so nothing is still using the directory when it is removed.
        db.reset();
        target.reset();
        dir = std::make_unique<TempDir>();
        target = std::make_unique<TestTarget>(GetParam(), dir->Path());
        db = std::make_unique<TestDatabase>(target->NewStore());
        // The tests name quotes by the literal keys 1 to 4, so the keys handed out are checked
        // here. Were they different, the later failures would be hard to read.
        EXPECT_EQ(db->AddQuote("Kitchen", "Anna", "Wood", "M", "100", OLD_STAMP), 1);
        EXPECT_EQ(db->AddQuote("Doors", "Anna", "Metal", "L", "70", OLD_STAMP), 2);
        EXPECT_EQ(db->AddQuote("Living room", "Anna", "Wood", "S", "30", OLD_STAMP), 3);
        EXPECT_EQ(db->AddQuote("Garage", "Ben", "Metal", "S", "40", OLD_STAMP), 4);
        // AddQuote is given no quantity, so quantities other than the default are set afterwards.
        // Quote 1 also gets a status that the combine test expects to survive.
        db->Query("UPDATE Quotes SET Quantity = '2', Status = 'Sent' WHERE QID = 1; "
                  "UPDATE Quotes SET Quantity = '3' WHERE QID = 3");
        db->AddPosition(1, "2", "Fitting", "", "", "1", "80");
        db->AddPosition(2, "2", "Door handle", "", "", "4", "5.50");
        db->AddPosition(2, "3", "Discount", "", "", "1", "-10");
        db->AddPosition(4, "2", "Delivery", "", "", "1", "25");
        // The rows above were changed directly, so the totals are worked out last. The condition
        // holds for every row, giving 280.00 (2 x 100 + 80), 82.00 (70 + 4 x 5.50 - 10), 90.00 (3
        // x 30) and 65.00 (40 + 25).
        db->Query(DatabaseSchema::RecomputeQuoteTotals(db->Store().Engine(), "1 = 1"));
        // Anything reported while the data was being set up is dropped, so a test sees only the
        // messages of its own steps.
        reported.clear();
    }

    /// The quote as the page holds it once loaded: its key, its field values and its loaded version.
    SaveRecord Loaded(long key, int row)
    {
        // The row number is not looked up: it is whatever the caller passes, and the tests expect
        // to get it back in the outcome. For a key that is not stored, the record comes back with
        // the row number alone.
        const QueryResult rows = db->Query("SELECT * FROM Quotes WHERE QID = " + Key(key));
        SaveRecord record;
        record.row = row;
        if (rows.empty())
            return record;
        record.id = Key(key);
        for (const wxString& column : LOADED_COLUMNS)
            record.loaded[column] = ValueOr(rows.front(), column);
        // Values equal to the loaded ones stand for a quote without unsaved edits, so a mismatch
        // with the database can only come from a change made there.
        for (const auto& [column, value] : record.loaded)
            record.values[column] = value;
        return record;
    }

    // Gives an empty row when the key is not stored.
    QueryRow Quote(long key)
    {
        const QueryResult rows = db->Query("SELECT * FROM Quotes WHERE QID = " + Key(key));
        return rows.empty() ? QueryRow() : rows.front();
    }

    /// The quote's further positions in the order of their numbers.
    std::vector<PositionLine> Positions(const wxString& key)
    {
        std::vector<PositionLine> lines;
        for (const QueryRow& row : db->Query("SELECT * FROM QuotePositions WHERE QID = " + key + " ORDER BY PosID"))
        {
            PositionLine line;
            for (const wxString& column :
                 {COLUMN_POSITION, COLUMN_DESCRIPTION, COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_QUANTITY, COLUMN_PRICE})
                line.push_back(ValueOr(row, column));
            lines.push_back(line);
        }
        // Position numbers are stored as text and have to be read as numbers here, since text
        // order would put "10" before "9". The sort is stable, so positions with equal numbers
        // stay in the PosID order of the query.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const PositionLine& a, const PositionLine& b)
                         {
                             long first = 0;
                             long second = 0;
                             return a[0].ToLong(&first) && b[0].ToLong(&second) && first < second;
                         });
        return lines;
    }

    /// Every quote and every position, as stored.
    std::pair<QueryResult, QueryResult> Everything()
    {
        // Whole rows are returned, stamps and totals included, so comparing two of these pairs
        // also reveals a stray copy, a lost position or a touched stamp.
        return {db->AllRows(TABLE_QUOTES, COLUMN_QID), db->AllRows(TABLE_POSITIONS, COLUMN_POSID)};
    }

    // Members are destroyed in reverse order of declaration: the database first, then the target,
    // then the directory. Keep this order when adding members.
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<TestTarget> target;
    std::unique_ptr<TestDatabase> db;
    // Filled by the presenter set in SetUp, in the order the messages arrive.
    std::vector<std::pair<MessageKind, wxString>> reported;
};

TEST(QuoteCombiner, RefusesFewerThanTwoQuotesAndQuotesOfSeveralCustomers)
{
    // Only the customer is filled in, without key or loaded version, so the answer has to come
    // from the records' current values.
    const auto quotes = [](std::initializer_list<const char*> customers)
    {
        std::vector<SaveRecord> records;
        for (const char* customer : customers)
        {
            records.emplace_back();
            records.back().values[COLUMN_CUSTOMER] = customer;
        }
        return records;
    };
    // The last case has four quotes but three names: a repeated customer is listed once, in the
    // order of first appearance.
    const struct
    {
        std::vector<SaveRecord> quotes;
        wxString refusal;
    } cases[] = {
        {quotes({}), "Select at least two quotes of one customer to combine them."},
        {quotes({"Anna"}), "Select at least two quotes of one customer to combine them."},
        {quotes({"Anna", "Anna", "Anna"}), ""},
        // Names are told apart as typed, capitals included.
        {quotes({"Anna", "Ben", "Anna", "anna"}),
         "Only quotes of one customer can be combined. The selected quotes are for:\n\n\"Anna\"\n\"Ben\"\n\"anna\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteCombiner::Refusal(c.quotes), c.refusal);
}

TEST_P(EngineQuoteCopies, CombineAppendsEachQuoteWithItsPositionsInOrderAndDeletesItAsAQuote)
{
    const QueryRow before = Quote(1);
    // The times taken before and after the call enclose the new stamp, so the test needs no fixed
    // clock.
    const wxString start = DataStore::CurrentTimestamp();
    // The first record is the quote that stays and receives the others; the order of the rest
    // decides the order of their positions.
    const CombineOutcome outcome =
        QuoteCombiner(db->Store(), QUOTES).Combine({Loaded(1, 0), Loaded(2, 1), Loaded(3, 2)});
    const wxString end = DataStore::CurrentTimestamp();

    ASSERT_EQ(outcome.result, CombineOutcome::Result::Combined);
    EXPECT_TRUE(outcome.changed.empty());
    EXPECT_TRUE(reported.empty());
    const std::vector<PositionLine> expected = {
        {"2", "Fitting", "", "", "1", "80"},          {"3", "Doors", "Metal", "L", "1", "70"},
        {"4", "Door handle", "", "", "4", "5.50"},    {"5", "Discount", "", "", "1", "-10"},
        {"6", "Living room", "Wood", "S", "3", "30"},
    };
    EXPECT_EQ(Positions("1"), expected);
    // 2 x 100 + 80 + 70 + 4 x 5.50 - 10 + 3 x 30
    const QueryRow combined = Quote(1);
    EXPECT_EQ(ValueOr(combined, COLUMN_TOTAL), "452.00");
    // The first quote's own line stays as it was, price and quantity included: the total grows
    // through the added positions alone.
    for (const wxString& column : {COLUMN_NAME, COLUMN_CUSTOMER, COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_PRICE,
                                   COLUMN_QUANTITY, COLUMN_STATUS, COLUMN_DATETIME_GENERATED})
        EXPECT_EQ(ValueOr(combined, column), ValueOr(before, column)) << column;
    EXPECT_GE(ValueOr(combined, COLUMN_DATETIME_UPDATED), start);
    EXPECT_LE(ValueOr(combined, COLUMN_DATETIME_UPDATED), end);
    EXPECT_TRUE(db->Query("SELECT * FROM Quotes WHERE QID IN (2, 3)").empty());
    EXPECT_TRUE(db->Query("SELECT * FROM QuotePositions WHERE QID IN (2, 3)").empty());
    // The other customer's quote is no part of it.
    EXPECT_EQ(Positions("4"), (std::vector<PositionLine>{{"2", "Delivery", "", "", "1", "25"}}));
    EXPECT_EQ(ValueOr(Quote(4), COLUMN_TOTAL), "65.00");
}

TEST_P(EngineQuoteCopies, CombineNumbersOnFromTheLastPositionWhateverItsNumber)
{
    // Positions numbered with gaps, and one whose number is no number, which sorts before them on one engine and
    // after them on the other; the copies follow the highest.
    db->AddPosition(1, "7", "Sill", "", "", "1", "12");
    // The highest number that can be read on quote 1 is 7, so Doors becomes 8 and the three
    // positions of quote 2 share 9, 10 and 11.
    db->AddPosition(2, "x", "Odd", "", "", "1", "1");
    const CombineOutcome outcome = QuoteCombiner(db->Store(), QUOTES).Combine({Loaded(1, 0), Loaded(2, 1)});

    ASSERT_EQ(outcome.result, CombineOutcome::Result::Combined);
    // Looked up by description, because the place of "Odd" among the copies depends on the engine.
    std::map<wxString, wxString> numbers;
    for (const PositionLine& line : Positions("1"))
        numbers[line[1]] = line[0];
    // Checked before the lookups below, since operator[] would add an empty entry for a
    // description that is missing.
    ASSERT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers["Fitting"], "2");
    EXPECT_EQ(numbers["Sill"], "7");
    EXPECT_EQ(numbers["Doors"], "8");
    const std::vector<wxString> copied = {numbers["Door handle"], numbers["Discount"], numbers["Odd"]};
    std::vector<wxString> sorted = copied;
    std::sort(sorted.begin(), sorted.end());
    // This is text order, in which "9" comes after "10" and "11". Only the set of numbers is fixed
    // here.
    EXPECT_EQ(sorted, (std::vector<wxString>{"10", "11", "9"}));
    // Wherever "Odd" ends up, the handle must still come before the discount, as in the quote they
    // were copied from.
    EXPECT_LT(std::stol(copied[0].ToStdString()), std::stol(copied[1].ToStdString()));
}

TEST_P(EngineQuoteCopies, CombineChangesNothingWhenAnotherUserChangedOrDeletedAQuoteMeanwhile)
{
    // The price and quantity cases do not touch the update stamp in their statements, so comparing
    // stamps alone would miss them; the loaded field values have to be compared as well.
    const struct
    {
        const char* name;
        wxString meanwhile;
        // The row given to Loaded, not the key: quote 3 was loaded as row 2.
        int changedRow;
        wxString status;
        wxString message;
    } cases[] = {
        {"another quote changed", "UPDATE Quotes SET Price = '75' WHERE QID = 3", 2, STATUS_OBSOLETE,
         MSG_CHANGED_MEANWHILE},
        {"another quote deleted", "DELETE FROM Quotes WHERE QID = 2", 1, STATUS_ERROR, RowWriter::MSG_ID_NOT_FOUND},
        {"the first quote saved again in the same second",
         "UPDATE Quotes SET DateTimeUpdated = '2024/01/01 10:00:01' WHERE QID = 1", 0, STATUS_OBSOLETE,
         MSG_CHANGED_MEANWHILE},
        {"the first quote's quantity changed", "UPDATE Quotes SET Quantity = '5' WHERE QID = 1", 0, STATUS_OBSOLETE,
         MSG_CHANGED_MEANWHILE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must come before Loaded, because the previous case left its own change in the database.
        Prepare();
        const std::vector<SaveRecord> quotes = {Loaded(1, 0), Loaded(2, 1), Loaded(3, 2)};
        // Another user, with a connection of their own.
        QueryResult rows;
        wxString error;
        // Asserted, because a statement that failed would leave nothing for Combine to detect.
        ASSERT_TRUE(target->NewStore()->Execute(c.meanwhile, rows, error)) << error;
        // Taken after the other user's change, so that change has to survive along with everything
        // else.
        const auto stored = Everything();

        const CombineOutcome outcome = QuoteCombiner(db->Store(), QUOTES).Combine(quotes);

        EXPECT_EQ(outcome.result, CombineOutcome::Result::Changed);
        ASSERT_EQ(outcome.changed.size(), 1u);
        EXPECT_EQ(outcome.changed[0].row, c.changedRow);
        EXPECT_EQ(outcome.changed[0].status, c.status);
        EXPECT_EQ(outcome.changed[0].message, c.message);
        EXPECT_EQ(Everything(), stored);
        EXPECT_TRUE(reported.empty());
    }
}

TEST_P(EngineQuoteCopies, CombineThatFailsHalfWayLeavesEveryQuoteAndPositionAsItWas)
{
    // The positions are copied and the others' positions deleted before deleting the second quote fails.
    const std::vector<SaveRecord> quotes = {Loaded(1, 0), Loaded(2, 1), Loaded(3, 2)};
    // Quote 3 is the last one to be combined, and the rule is added only after the snapshots were
    // taken.
    db->Query(target->RefuseDeletes("kept by a rule of the shop", 3));
    const auto stored = Everything();

    const CombineOutcome outcome = QuoteCombiner(db->Store(), QUOTES).Combine(quotes);

    EXPECT_EQ(outcome.result, CombineOutcome::Result::Failed);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, MessageKind::SqlError);
    EXPECT_TRUE(reported[0].second.Contains("kept by a rule of the shop")) << reported[0].second;
    EXPECT_EQ(Everything(), stored);
    // Once the rule is gone, the same quotes combine: nothing of the failed attempt was left behind.
    db->Query(GetParam() == EngineKind::SQLITE ? "DROP TRIGGER keep" : "DROP TRIGGER keep ON Quotes");
    // The same snapshots are used again, so this succeeds only if the failed attempt left the
    // loaded fields and stamps of the three quotes untouched.
    EXPECT_EQ(QuoteCombiner(db->Store(), QUOTES).Combine(quotes).result, CombineOutcome::Result::Combined);
    // Fitting, Doors with its two lines, and Living room; copies left over from the failed attempt
    // would raise the count.
    EXPECT_EQ(Positions("1").size(), 5u);
}

TEST_P(EngineQuoteCopies, DuplicateStoresACopyWithItsPositionsAsANewDraftDatedNow)
{
    const auto storedBefore = Everything();
    const QueryRow source = Quote(2);
    const std::vector<PositionLine> sourcePositions = Positions("2");
    const wxString start = DataStore::CurrentTimestamp();
    const SaveOutcome first = QuoteDuplicator(db->Store(), QUOTES).Duplicate(Loaded(2, 3));
    // The same snapshot is used twice: the first copy must not alter its source, or the second
    // would be rejected as changed meanwhile.
    const SaveOutcome second = QuoteDuplicator(db->Store(), QUOTES).Duplicate(Loaded(2, 3));
    const wxString end = DataStore::CurrentTimestamp();

    EXPECT_TRUE(reported.empty());
    for (const SaveOutcome* copy : {&first, &second})
    {
        ASSERT_EQ(copy->result, Result::Saved);
        ASSERT_TRUE(copy->stored.has_value());
        EXPECT_EQ(copy->status, STATUS_SAVED);
        EXPECT_EQ(copy->row, 3);
        const QueryRow& stored = *copy->stored;
        EXPECT_EQ(ValueOr(stored, COLUMN_QID), copy->id);
        // The outcome carries the row exactly as stored, so a caller can show the copy without
        // reading it again.
        EXPECT_EQ(stored, Quote(std::stol(copy->id.ToStdString())));
        for (const wxString& column :
             {COLUMN_NAME, COLUMN_CUSTOMER, COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_PRICE, COLUMN_QUANTITY, COLUMN_TOTAL})
            EXPECT_EQ(ValueOr(stored, column), ValueOr(source, column)) << column;
        EXPECT_EQ(ValueOr(stored, COLUMN_STATUS), "Draft");
        // Both stamps must be equal even if the clock moves on during the save, so they have to
        // come from one reading of the time.
        EXPECT_EQ(ValueOr(stored, COLUMN_DATETIME_GENERATED), ValueOr(stored, COLUMN_DATETIME_UPDATED));
        EXPECT_GE(ValueOr(stored, COLUMN_DATETIME_GENERATED), start);
        EXPECT_LE(ValueOr(stored, COLUMN_DATETIME_GENERATED), end);
        EXPECT_EQ(Positions(copy->id), sourcePositions);
    }
    EXPECT_EQ(ValueOr(source, COLUMN_TOTAL), "82.00");
    // Keys 1 to 4 are taken by Prepare. Only rising keys are required, not adjacent ones.
    EXPECT_GT(std::stol(first.id.ToStdString()), 4);
    EXPECT_GT(std::stol(second.id.ToStdString()), std::stol(first.id.ToStdString()));
    // The quote copied from, and every other, is as it was.
    const auto storedAfter = Everything();
    // Prepare stores four quotes and four positions, and the copies have higher keys, so the first
    // four rows of each table are the old ones.
    EXPECT_EQ(QueryResult(storedAfter.first.begin(), storedAfter.first.begin() + 4), storedBefore.first);
    EXPECT_EQ(QueryResult(storedAfter.second.begin(), storedAfter.second.begin() + 4), storedBefore.second);
    EXPECT_EQ(db->CountQuotes(), 6);
}

TEST_P(EngineQuoteCopies, DuplicateOfAQuoteWithoutPositionsTotalsItsOwnLineAndKeysNeverRepeat)
{
    const SaveOutcome copy = QuoteDuplicator(db->Store(), QUOTES).Duplicate(Loaded(3, 0));
    ASSERT_EQ(copy.result, Result::Saved);
    EXPECT_EQ(ValueOr(*copy.stored, COLUMN_TOTAL), "90.00");
    EXPECT_TRUE(Positions(copy.id).empty());
    // The copy had the highest key; once it is deleted, the next copy still gets a key of its own.
    db->Query("DELETE FROM Quotes WHERE QID = " + copy.id);
    const SaveOutcome next = QuoteDuplicator(db->Store(), QUOTES).Duplicate(Loaded(3, 0));
    ASSERT_EQ(next.result, Result::Saved);
    // A key worked out as the highest stored one plus one would be handed out a second time here.
    EXPECT_GT(std::stol(next.id.ToStdString()), std::stol(copy.id.ToStdString()));
}

TEST_P(EngineQuoteCopies, DuplicateCopiesNothingWhenAnotherUserChangedOrDeletedTheQuoteMeanwhile)
{
    // Both cases are rejected alike; status and message tell a changed quote from a deleted one.
    const struct
    {
        const char* name;
        wxString meanwhile;
        wxString status;
        wxString message;
    } cases[] = {
        {"changed", "UPDATE Quotes SET Status = 'Accepted' WHERE QID = 2", STATUS_OBSOLETE, MSG_CHANGED_MEANWHILE},
        {"deleted", "DELETE FROM Quotes WHERE QID = 2", STATUS_ERROR, RowWriter::MSG_ID_NOT_FOUND},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare();
        const SaveRecord quote = Loaded(2, 5);
        QueryResult rows;
        wxString error;
        ASSERT_TRUE(target->NewStore()->Execute(c.meanwhile, rows, error)) << error;
        const auto stored = Everything();

        // A connection that has inserted nothing yet, so that no key it drew before can stand in for the copy's.
        const std::unique_ptr<DataStore> fresh = target->NewStore();
        const SaveOutcome copy = QuoteDuplicator(*fresh, QUOTES).Duplicate(quote);

        EXPECT_EQ(copy.result, Result::Rejected);
        EXPECT_EQ(copy.row, 5);
        EXPECT_EQ(copy.status, c.status);
        EXPECT_EQ(copy.message, c.message);
        EXPECT_EQ(Everything(), stored);
        EXPECT_TRUE(reported.empty());
    }
}

// Only the TEST_P cases are multiplied by engine; the refusal test above is a plain TEST and runs
// once.
INSTANTIATE_TEST_SUITE_P(Engines, EngineQuoteCopies, testing::ValuesIn(AllEngines()), EngineCaseName);

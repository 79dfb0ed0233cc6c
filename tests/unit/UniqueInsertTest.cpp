// Inserting unless a stored row has the same values: one atomic step on both engines, also against a second user
// saving the same row at the same moment, and nothing inserted when the step fails.
#include "data/UniqueInsert.h"

#include "constants/GeneralConstants.h"
#include "support/EngineStoreTest.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
class UniqueInsertTest : public EngineStoreTest
{
protected:
    static UniqueInsert::Values Quote(const wxString& name)
    {
        return {{COLUMN_CUSTOMER, "C"},
                {COLUMN_MATERIAL, "Wood"},
                {COLUMN_NAME, name},
                {COLUMN_PRICE, "10"},
                {COLUMN_SIZE, "S"}};
    }

    static InsertOutcome Insert(DataStore& store, const wxString& name)
    {
        return UniqueInsert::Run(
            store, TABLE_QUOTES, COLUMN_QID, Quote(name),
            {{COLUMN_DATETIME_GENERATED, "2024/01/01 10:00:00"}, {COLUMN_DATETIME_UPDATED, "2024/01/01 10:00:00"}});
    }

    long Stored(const wxString& name)
    {
        return static_cast<long>(db->Query("SELECT QID FROM Quotes WHERE Name = '" + name + "'").size());
    }
};

// Lets two threads start their inserts at the same moment.
class StartLine
{
public:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (++arrived == 2)
            released.notify_all();
        released.wait(lock, [this] { return arrived >= 2; });
    }

private:
    std::mutex mutex;
    std::condition_variable released;
    int arrived = 0;
};
} // namespace

TEST_P(UniqueInsertTest, InsertsOnceAndNamesTheStoredKeyForTheSameValues)
{
    const InsertOutcome first = Insert(db->Store(), "O'Brien");
    ASSERT_EQ(first.kind, InsertOutcome::Kind::INSERTED) << first.error;
    EXPECT_EQ(first.key, "1");
    const InsertOutcome second = Insert(db->Store(), "O'Brien");
    EXPECT_EQ(second.kind, InsertOutcome::Kind::DUPLICATE) << second.error;
    EXPECT_EQ(second.key, "1");
    EXPECT_EQ(Stored("O''Brien"), 1);
    const InsertOutcome other = Insert(db->Store(), "other");
    EXPECT_EQ(other.kind, InsertOutcome::Kind::INSERTED);
    EXPECT_GT(wxAtol(other.key), 1);
    EXPECT_EQ(UniqueInsert::Conditions(Quote("O'Brien")),
              "Customer = 'C' AND Material = 'Wood' AND Name = 'O''Brien' AND Price = '10' AND Size = 'S'");
}

TEST_P(UniqueInsertTest, TwoUsersSavingTheSameQuoteAtOnceStoreItOnce)
{
    auto first = target->NewStore();
    auto second = target->NewStore();
    for (int round = 0; round < 12; ++round)
    {
        const wxString name = wxString::Format("race %d", round);
        StartLine start;
        InsertOutcome outcomes[2];
        std::thread other(
            [&]
            {
                start.Wait();
                outcomes[1] = Insert(*second, name);
            });
        start.Wait();
        outcomes[0] = Insert(*first, name);
        other.join();
        ASSERT_NE(outcomes[0].kind, InsertOutcome::Kind::FAILED) << outcomes[0].error;
        ASSERT_NE(outcomes[1].kind, InsertOutcome::Kind::FAILED) << outcomes[1].error;
        EXPECT_NE(outcomes[0].kind, outcomes[1].kind) << name;
        EXPECT_EQ(outcomes[0].key, outcomes[1].key) << name;
        EXPECT_EQ(Stored(name), 1) << name;
    }
}

TEST_P(UniqueInsertTest, AFailingCheckInsertsNothing)
{
    UniqueInsert::Values compared = Quote("checked");
    compared["NoSuchColumn"] = "x";
    const InsertOutcome outcome = UniqueInsert::Run(db->Store(), TABLE_QUOTES, COLUMN_QID, compared, {});
    EXPECT_EQ(outcome.kind, InsertOutcome::Kind::FAILED);
    EXPECT_TRUE(outcome.error.StartsWith("SQL error: ")) << outcome.error;
    EXPECT_TRUE(outcome.error.Lower().Contains("nosuchcolumn")) << outcome.error;
    EXPECT_EQ(db->CountQuotes(), 0);
    // The connection is fine afterwards: nothing was left half done, no number was used up.
    const InsertOutcome next = Insert(db->Store(), "checked");
    EXPECT_EQ(next.kind, InsertOutcome::Kind::INSERTED);
    EXPECT_EQ(next.key, "1");
}

// A customer may hold the number of a quote that was deleted since; no other quote may ever get it.
TEST_P(UniqueInsertTest, ANumberOnceGivenIsNeverGivenAgain)
{
    const struct
    {
        const char* step;
        const char* deleteKeys; // deleted by the user before the insert, or none
        const char* name;
        InsertOutcome::Kind kind;
        const char* key;
    } steps[] = {
        {"first", "", "a", InsertOutcome::Kind::INSERTED, "1"},
        {"second", "", "b", InsertOutcome::Kind::INSERTED, "2"},
        {"third", "", "c", InsertOutcome::Kind::INSERTED, "3"},
        {"after the highest was deleted", "3", "d", InsertOutcome::Kind::INSERTED, "4"},
        {"after every quote but the first was deleted", "2, 4", "e", InsertOutcome::Kind::INSERTED, "5"},
        {"after every quote was deleted", "1, 5", "f", InsertOutcome::Kind::INSERTED, "6"},
        // A duplicate may use up a number; the next quote still gets a new one.
        {"a duplicate", "", "f", InsertOutcome::Kind::DUPLICATE, "6"},
        {"after a duplicate", "", "g", InsertOutcome::Kind::INSERTED, ""},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        if (*step.deleteKeys)
            db->Query(wxString("DELETE FROM Quotes WHERE QID IN (") + step.deleteKeys + ")");
        const InsertOutcome outcome = Insert(db->Store(), step.name);
        EXPECT_EQ(outcome.kind, step.kind) << outcome.error;
        if (*step.key)
        {
            EXPECT_EQ(outcome.key, step.key);
        }
        else
        {
            EXPECT_GT(wxAtol(outcome.key), 6);
        }
        EXPECT_EQ(Stored(step.name), 1);
    }
}

TEST_P(UniqueInsertTest, TwoUsersAddingQuotesAtOnceGetNewDistinctNumbers)
{
    ASSERT_EQ(Insert(db->Store(), "highest").key, "1");
    db->Query("DELETE FROM Quotes WHERE QID = 1");
    auto first = target->NewStore();
    auto second = target->NewStore();
    std::vector<wxString> keys;
    for (int round = 0; round < 8; ++round)
    {
        StartLine start;
        InsertOutcome outcomes[2];
        std::thread other(
            [&]
            {
                start.Wait();
                outcomes[1] = Insert(*second, wxString::Format("second %d", round));
            });
        start.Wait();
        outcomes[0] = Insert(*first, wxString::Format("first %d", round));
        other.join();
        for (const InsertOutcome& outcome : outcomes)
        {
            ASSERT_EQ(outcome.kind, InsertOutcome::Kind::INSERTED) << outcome.error;
            keys.push_back(outcome.key);
        }
    }
    std::sort(keys.begin(), keys.end(), [](const wxString& a, const wxString& b) { return wxAtol(a) < wxAtol(b); });
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a number was given twice";
    EXPECT_GT(wxAtol(keys.front()), 1) << "the deleted highest number was given again";
}

// On a file, quotes that came by other means (a copy, the benchmark's generator) count as well.
TEST_P(UniqueInsertTest, QuotesWrittenByOtherMeansCountOnAFile)
{
    if (GetParam() != EngineKind::SQLITE)
        GTEST_SKIP() << "the server's own keys already continue after every stored one";
    db->Query("INSERT INTO Quotes (QID, Name) VALUES (10, 'copied')");
    EXPECT_EQ(Insert(db->Store(), "after the copy").key, "11");
    db->Query("DELETE FROM Quotes WHERE QID >= 10");
    EXPECT_EQ(Insert(db->Store(), "after deleting both").key, "12");
}

// A database made before the record of the highest key existed holds quotes whose keys no record knows; the record
// starts from the highest of them when the database is opened, not at the next insert.
TEST_P(UniqueInsertTest, OnADatabaseMadeBeforeTheRecordTheHighestStoredKeyIsNeverGivenAgain)
{
    db->Query("INSERT INTO Quotes (QID, Name) VALUES (1, 'a'), (2, 'b'), (45, 'c'), (46, 'd')");
    const struct
    {
        const char* step;
        const char* deleteKeys;
        const char* key;
    } steps[] = {
        {"the highest deleted after the first opening", "46", "47"},
        {"the database opened again", "47", "48"},
        {"every quote deleted", "1, 2, 45, 48", "49"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        target->NewStore()->CompleteSchema();
        db->Query(wxString("DELETE FROM Quotes WHERE QID IN (") + step.deleteKeys + ")");
        const InsertOutcome outcome = Insert(db->Store(), step.step);
        EXPECT_EQ(outcome.kind, InsertOutcome::Kind::INSERTED) << outcome.error;
        EXPECT_EQ(outcome.key, step.key);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, UniqueInsertTest, testing::ValuesIn(AllEngines()), EngineCaseName);

// Inserting unless a stored row has the same values: one atomic step on both engines, also against a second user
// saving the same row at the same moment, and nothing inserted when the step fails.
#include "data/UniqueInsert.h"

#include "constants/GeneralConstants.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
class UniqueInsertTest : public testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (!TestTarget::Available(GetParam()))
            GTEST_SKIP() << "no test server in this run";
        target = std::make_unique<TestTarget>(GetParam(), dir.Path());
        db = std::make_unique<TestDatabase>(target->NewStore());
    }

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

    TempDir dir;
    std::unique_ptr<TestTarget> target;
    std::unique_ptr<TestDatabase> db;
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
    EXPECT_EQ(other.key, "2");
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
    // The connection is fine afterwards: nothing was left half done.
    EXPECT_EQ(Insert(db->Store(), "checked").kind, InsertOutcome::Kind::INSERTED);
}

INSTANTIATE_TEST_SUITE_P(Engines, UniqueInsertTest, testing::ValuesIn(AllEngines()), EngineCaseName);

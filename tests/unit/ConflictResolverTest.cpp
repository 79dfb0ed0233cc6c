// The conflict resolver on every engine, without a display: the version stored now, the three versions compared,
// and what each choice does to the row.
#include "pages/ConflictResolver.h"
#include "constants/GeneralConstants.h"
#include "constants/QuotesColumns.h"
#include "data/MessagePresenter.h"
#include "support/EngineStoreTest.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const TableDescription QUOTES_TABLE{TABLE_QUOTES, COLUMN_QID, COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED};
// Grid column numbers. They have to match the keys of QUOTES_COLUMN_TABLE, because Row fills its
// cells under those keys and the tests then look them up by these numbers.
constexpr int KEY_COLUMN = 4;
constexpr int NAME_COLUMN = 5;
constexpr int CUSTOMER_COLUMN = 6;
constexpr int GENERATED_COLUMN = 10;
constexpr int UPDATED_COLUMN = 11;
const wxString LOADED_STAMP = "2024/01/01 10:00:00";
const wxString THEIR_STAMP = "2024/01/02 10:00:00";

// Each test starts from the same conflict: the stored quote has a new customer and a later stamp,
// while the row in the grid has a new name and the old stamp. The two sides changed different
// fields, which is what tells the choices apart.
class EngineConflictResolver : public EngineStoreTest
{
protected:
    void SetUp() override
    {
        EngineStoreTest::SetUp();
        // A skip in the base class's SetUp returns only from that method, so this one has to stop
        // by itself before it uses the database.
        if (IsSkipped())
            return;
        // The key has to be 1, because the statements and rows below name it literally.
        ASSERT_EQ(db->AddQuote("Window", "Anna", "Wood", "S", "10", LOADED_STAMP), 1);
        // Another user changed the customer after this row was loaded.
        db->Query("UPDATE Quotes SET Customer = 'Bea', DateTimeUpdated = '" + THEIR_STAMP + "' WHERE QID = 1");
        // Messages are collected here instead of being shown, so a test can check that a failure
        // was reported, or that nothing was.
        SetMessagePresenter([this](MessageKind, const wxString& message, const wxString&, const wxString&)
                            { reported.push_back(message); });
    }
    // The presenter holds a pointer to this fixture and must be taken away before the fixture is
    // destroyed.
    void TearDown() override { SetMessagePresenter(nullptr); }

    // Builds a new resolver for each call, so nothing but the database and the arguments carries
    // over from one step to the next.
    ConflictResolver Resolver()
    {
        return ConflictResolver(db->Store(), QUOTES_TABLE, QUOTES_COLUMN_TABLE, KEY_COLUMN, UPDATED_COLUMN);
    }

    // The row as the grid shows it: loaded with customer Anna, then the user changed the name.
    static RowVersions Row()
    {
        RowVersions row;
        const QueryRow loaded = {{COLUMN_QID, "1"},
                                 {COLUMN_NAME, "Window"},
                                 {COLUMN_CUSTOMER, "Anna"},
                                 {COLUMN_MATERIAL, "Wood"},
                                 {COLUMN_SIZE, "S"},
                                 {COLUMN_PRICE, "10"},
                                 {COLUMN_STATUS, "NULL"},
                                 {COLUMN_QUANTITY, "1"},
                                 {COLUMN_DATETIME_GENERATED, LOADED_STAMP},
                                 {COLUMN_DATETIME_UPDATED, LOADED_STAMP}};
        // Labels, loaded and own cells are filled for every column of the table. Own cells start
        // as copies of the loaded ones, so a field counts as the user's change only where it is
        // altered afterwards.
        for (const auto& [index, column] : QUOTES_COLUMN_TABLE)
        {
            row.labels[index] = column.columnName + " label";
            row.loaded[index] = ValueOr(loaded, column.columnName);
            row.mine[index] = row.loaded[index];
        }
        row.mine[NAME_COLUMN] = "Big window";
        return row;
    }

    std::vector<wxString> reported;
};

// Three versions are needed to tell who changed a field: Name differs between mine and loaded, so
// the user changed it; Customer differs between stored and loaded, so the other user did.
TEST_P(EngineConflictResolver, ComparesMineTheStoredAndTheLoadedVersionOfEachFieldAndTheStamp)
{
    std::optional<QueryRow> stored;
    ASSERT_TRUE(Resolver().ReadStored("1", stored));
    ASSERT_TRUE(stored.has_value());
    const ConflictVersions versions = Resolver().Compare(Row(), stored);
    EXPECT_FALSE(versions.deleted);

    struct Field
    {
        wxString label, mine, stored, loaded;
    };
    // The order counts, since the fields are compared by position. The key and the time of
    // creation are not among them, and the time of the last update is.
    const Field expected[] = {
        {"Name label", "Big window", "Window", "Window"},
        {"Customer label", "Anna", "Bea", "Anna"},
        {"Material label", "Wood", "Wood", "Wood"},
        {"Size label", "S", "S", "S"},
        {"Price label", "10", "10", "10"},
        {"DateTimeUpdated label", LOADED_STAMP, THEIR_STAMP, LOADED_STAMP},
        {"Status label", "NULL", "NULL", "NULL"},
        {"Quantity label", "1", "1", "1"},
    };
    // Stops the test on a different count, because the loop reads expected at the same index.
    ASSERT_EQ(versions.fields.size(), std::size(expected));
    for (size_t i = 0; i < versions.fields.size(); ++i)
    {
        EXPECT_EQ(versions.fields[i].label, expected[i].label);
        EXPECT_EQ(versions.fields[i].mine, expected[i].mine) << expected[i].label;
        EXPECT_EQ(versions.fields[i].stored, expected[i].stored) << expected[i].label;
        EXPECT_EQ(versions.fields[i].loaded, expected[i].loaded) << expected[i].label;
    }
    EXPECT_TRUE(reported.empty());
}

TEST_P(EngineConflictResolver, ReadsADeletedRecordAsNoneAndReportsAFailedRead)
{
    db->Query("DELETE FROM Quotes WHERE QID = 1");
    // Starts with a value, so the check below shows that ReadStored clears it when the record is
    // gone.
    std::optional<QueryRow> stored = QueryRow();
    ASSERT_TRUE(Resolver().ReadStored("1", stored));
    EXPECT_FALSE(stored.has_value());
    EXPECT_TRUE(Resolver().Compare(Row(), stored).deleted);
    EXPECT_TRUE(reported.empty());

    // "1 1" is no valid key and makes the statement itself fail. That has to give false and one
    // message quoting the query, unlike a missing record, which is a successful read without a
    // row.
    EXPECT_FALSE(Resolver().ReadStored("1 1", stored));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported.front().Contains("Query: SELECT ")) << reported.front();
}

TEST_P(EngineConflictResolver, EachChoiceChangesTheRowAsItSays)
{
    struct Case
    {
        const char* name;
        bool deleted; // the other user deleted the quote instead of changing it
        ConflictChoice choice;
        // False when Resolve is to return no change; the fields after it are then not checked.
        bool changes;
        bool removeRow;
        wxString status;
        std::map<int, wxString> cells;     // expected cells of the change, among others
        std::map<int, wxString> baseCells; // expected base cells, among others
        // True where the row no longer needs a version to compare with: it now equals the stored
        // record, or it is to be saved as a new one.
        bool dropBase;
    };
    const Case cases[] = {
        // Keep mine: the row keeps my fields, takes the stored key and stamps, and compares with the stored version.
        {"keep mine",
         false,
         ConflictChoice::KeepMine,
         true,
         false,
         STATUS_MODIFIED,
         {{KEY_COLUMN, "1"}, {UPDATED_COLUMN, THEIR_STAMP}},
         {{CUSTOMER_COLUMN, "Bea"}, {UPDATED_COLUMN, THEIR_STAMP}},
         false},
        // Keep both: the customer the other user changed comes in, my name stays, the prices are derived anew.
        {"keep both",
         false,
         ConflictChoice::KeepBoth,
         true,
         false,
         STATUS_MODIFIED,
         {{CUSTOMER_COLUMN, "Bea"}, {KEY_COLUMN, "1"}, {UPDATED_COLUMN, THEIR_STAMP}},
         {{CUSTOMER_COLUMN, "Bea"}, {UPDATED_COLUMN, THEIR_STAMP}},
         false},
        {"take theirs",
         false,
         ConflictChoice::TakeTheirs,
         true,
         false,
         STATUS_IDLE,
         {{NAME_COLUMN, "Window"}, {CUSTOMER_COLUMN, "Bea"}, {UPDATED_COLUMN, THEIR_STAMP}},
         {},
         true},
        {"save mine as new",
         true,
         ConflictChoice::SaveAsNew,
         true,
         false,
         STATUS_NEW,
         {{KEY_COLUMN, ""}, {GENERATED_COLUMN, ""}, {UPDATED_COLUMN, ""}},
         {},
         true},
        {"discard mine", true, ConflictChoice::DiscardMine, true, true, "", {}, {}, false},
        {"cancel, changed", false, ConflictChoice::Cancel, false, false, "", {}, {}, false},
        {"cancel, deleted", true, ConflictChoice::Cancel, false, false, "", {}, {}, false},
        // Choices of the other kind of conflict change nothing.
        {"save as new, changed", false, ConflictChoice::SaveAsNew, false, false, "", {}, {}, false},
        {"keep mine, deleted", true, ConflictChoice::KeepMine, false, false, "", {}, {}, false},
        {"take theirs, deleted", true, ConflictChoice::TakeTheirs, false, false, "", {}, {}, false},
    };
    // The cases share one database, so each has to leave the quote as it found it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.deleted)
            db->Query("DELETE FROM Quotes WHERE QID = 1");
        std::optional<QueryRow> stored;
        ASSERT_TRUE(Resolver().ReadStored("1", stored));
        // Row is built anew for each case, so a choice cannot see what an earlier one did.
        const std::optional<RowChange> change = Resolver().Resolve(c.choice, Row(), stored);
        // An absent change is the right result for Cancel and for a choice that does not fit the
        // conflict, such as SaveAsNew on a quote that still exists.
        ASSERT_EQ(change.has_value(), c.changes);
        if (change)
        {
            EXPECT_EQ(change->removeRow, c.removeRow);
            EXPECT_EQ(change->status, c.status);
            EXPECT_EQ(change->dropBase, c.dropBase);
            // Only the listed cells are compared, and at() throws when one is missing. Extra cells
            // pass unnoticed here, which is why the counts below check that fields were left
            // alone.
            for (const auto& [column, value] : c.cells)
                EXPECT_EQ(change->cells.at(column), value) << column;
            for (const auto& [column, value] : c.baseCells)
                EXPECT_EQ(change->baseCells.at(column), value) << column;
            // Keeping mine never overwrites the fields the user typed; keeping both only those the other user changed.
            if (c.choice == ConflictChoice::KeepMine)
            {
                EXPECT_EQ(change->cells.count(NAME_COLUMN) + change->cells.count(CUSTOMER_COLUMN), 0u);
            }
            // The user changed the name, so only TakeTheirs may write that cell. KeepBoth brings
            // in Bea as customer and leaves "Big window" standing.
            EXPECT_EQ(change->cells.count(NAME_COLUMN), c.choice == ConflictChoice::TakeTheirs ? 1u : 0u);
            // Only KeepBoth mixes fields of two versions in one row, so only there do the derived
            // values have to be worked out again.
            EXPECT_EQ(change->deriveValues, c.choice == ConflictChoice::KeepBoth);
        }
        // Puts the quote back under key 1 in the state the other user left it, with customer Bea
        // and the later stamp, so the next case meets the same conflict.
        if (c.deleted)
            db->Query("INSERT INTO Quotes (QID, Name, Customer, Material, Size, Price, DateTimeGenerated, "
                      "DateTimeUpdated) VALUES (1, 'Window', 'Bea', 'Wood', 'S', '10', '" +
                      LOADED_STAMP + "', '" + THEIR_STAMP + "')");
    }
}

// Runs each test above once per engine, with Sqlite or Postgres at the end of its name.
INSTANTIATE_TEST_SUITE_P(Engines, EngineConflictResolver, testing::ValuesIn(AllEngines()), EngineCaseName);
} // namespace

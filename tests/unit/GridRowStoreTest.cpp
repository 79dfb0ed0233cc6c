// Packed row storage: cells, inserts, deletes, bulk moves, and the version a stored row was loaded with (its base).
#include "pages/GridRowStore.h"

#include <gtest/gtest.h>

// The tests drive a GridRowStore in memory: columns are appended first, then rows inserted, then
// cells written with SetCell and read back with Cell, At or BaseCell. Two helpers build the usual
// starting points. NumberedRows gives each row a text that tells where it came from, so the
// deletion tests can see which rows survived. RowsWithKeys turns base keeping on only after its
// loaded values are in place, and the base tests then check when a loaded version is kept and how
// it moves or leaves with its row.
TEST(GridRowStore, CellsReadBackWhateverTheirLength)
{
    GridRowStore store;
    store.AppendColumns(3);
    store.InsertEmptyRows(0, 2);
    const std::string longText(300, 'x');
    // The long middle cell goes in before its neighbours, so both later writes have to work around
    // 300 characters already in the row.
    store.SetCell(0, 1, longText);
    store.SetCell(0, 0, "a");
    store.SetCell(0, 2, "Zo\xC3\xAB");
    EXPECT_EQ(store.Cell(0, 0), "a");
    EXPECT_EQ(store.Cell(0, 1), longText);
    EXPECT_EQ(store.Cell(0, 2), "Zo\xC3\xAB");
    // Shrinking the middle cell from 300 characters to none must leave the cell behind it
    // readable.
    store.SetCell(0, 1, "");
    EXPECT_EQ(store.Cell(0, 1), "");
    EXPECT_EQ(store.Cell(0, 2), "Zo\xC3\xAB");
    EXPECT_EQ(store.Cell(1, 2), "");
    EXPECT_EQ(store.Cell(2, 0), "");  // outside
    EXPECT_EQ(store.Cell(0, 3), "");  // outside
    // Writes just past the last row or column must not land in a neighbouring cell.
    store.SetCell(1, 0, "last");
    store.SetCell(2, 0, "past the last row");
    store.SetCell(1, 3, "past the last column");
    EXPECT_EQ(store.RowCount(), 2u);
    EXPECT_EQ(store.Cell(1, 0), "last");
    EXPECT_EQ(store.Cell(1, 1), "");
    EXPECT_EQ(store.Cell(1, 2), "");
    EXPECT_EQ(store.Cell(0, 0), "a");
}

TEST(GridRowStore, BulkRowsGoInInOrderAndKeepTheirFacts)
{
    GridRowStore store;
    store.AppendColumns(2);
    store.InsertEmptyRows(0, 1);
    store.SetCell(0, 0, "existing");
    std::vector<GridRowStore::Row> rows;
    // One builder serves both turns of the loop, so Take must leave it ready for the next row.
    GridRowStore::RowBuilder builder(2);
    for (const char* name : {"first", "second"})
    {
        builder.Add(name);
        GridRowStore::Row row = builder.Take(); // second cell padded empty
        row.colour = 3;
        rows.push_back(std::move(row));
    }
    // Inserting at 0 pushes "existing" from row 0 to row 2, while the new rows keep the order of
    // the vector.
    store.InsertRows(0, std::move(rows));
    ASSERT_EQ(store.RowCount(), 3u);
    EXPECT_EQ(store.Cell(0, 0), "first");
    EXPECT_EQ(store.Cell(1, 0), "second");
    EXPECT_EQ(store.Cell(1, 1), "");
    EXPECT_EQ(store.Cell(2, 0), "existing");
    EXPECT_EQ(store.At(1).colour, 3);
    EXPECT_EQ(store.At(2).colour, GridRowStore::NO_COLOUR);
}

namespace
{
// One column whose cells hold their row numbers.
GridRowStore NumberedRows(size_t count)
{
    GridRowStore store;
    store.AppendColumns(1);
    store.InsertEmptyRows(0, count);
    for (size_t row = 0; row < count; ++row)
        store.SetCell(row, 0, std::to_string(row));
    return store;
}
} // namespace

TEST(GridRowStore, DeleteAndClearKeepTheRightRows)
{
    GridRowStore store = NumberedRows(5);
    // The second argument is a count, not an end: rows 1 and 2 of 0 to 4 go, leaving "0", "3" and
    // "4".
    store.DeleteRows(1, 2);
    ASSERT_EQ(store.RowCount(), 3u);
    EXPECT_EQ(store.Cell(0, 0), "0");
    EXPECT_EQ(store.Cell(1, 0), "3");
    // Only one row is left from index 2 on, so a count of 10 takes just that one.
    store.DeleteRows(2, 10);
    EXPECT_EQ(store.RowCount(), 2u);
    store.ClearValues();
    EXPECT_EQ(store.Cell(1, 0), "");
    store.AppendColumns(1);
    EXPECT_EQ(store.Cell(1, 1), "");
    store.DeleteRows(0, 2);
    EXPECT_EQ(store.RowCount(), 0u);
}

TEST(GridRowStore, DeleteRowSetRemovesScatteredRowsAndKeepsTheRestInOrder)
{
    GridRowStore store = NumberedRows(6);
    // The set is unsorted, names row 4 twice and row 9 does not exist. The numbers mean places
    // before the deletion: taking row 1 out first and then counting to 4 would lose "5" instead of
    // "4".
    store.DeleteRowSet({4, 1, 4, 9});
    ASSERT_EQ(store.RowCount(), 4u);
    const char* expected[] = {"0", "2", "3", "5"};
    for (size_t row = 0; row < 4; ++row)
        EXPECT_EQ(store.Cell(row, 0), expected[row]);
}

namespace
{
enum BaseColumn
{
    STAGE,
    KEY,
    VALUE
};

// Three rows of [stage, key, value]; the middle one was never stored, so it has no key.
GridRowStore RowsWithKeys()
{
    GridRowStore store;
    store.AppendColumns(3);
    store.InsertEmptyRows(0, 3);
    for (size_t row = 0; row < 3; ++row)
    {
        store.SetCell(row, KEY, row == 1 ? "" : std::to_string(row + 10));
        store.SetCell(row, VALUE, "loaded " + std::to_string(row));
    }
    // This comes after the loop because writing VALUE to a row that already has its key would
    // count as an edit.
    store.KeepBasesOnEdit(KEY, VALUE);
    return store;
}
} // namespace

TEST(GridRowStore, FirstEditOfAStoredRowKeepsItsBaseUntilDropped)
{
    GridRowStore store = RowsWithKeys();
    // A change of stage keeps no base, but it becomes part of the one taken at the first edit of
    // VALUE.
    store.SetCell(0, STAGE, "status only");
    EXPECT_FALSE(store.HasBase(0));
    store.SetCell(0, VALUE, "first edit");
    // The base was taken at the first edit; taking it again here would replace "loaded 0" with
    // "first edit".
    store.SetCell(0, VALUE, "second edit");
    store.SetCell(1, VALUE, "new row edit");
    EXPECT_TRUE(store.HasBase(0));
    EXPECT_FALSE(store.HasBase(1));
    EXPECT_FALSE(store.HasBase(2));
    EXPECT_EQ(store.BaseCell(0, VALUE), "loaded 0");
    EXPECT_EQ(store.BaseCell(0, STAGE), "status only"); // the whole row as it was just before the edit
    EXPECT_EQ(store.Cell(0, VALUE), "second edit");
    EXPECT_EQ(store.BaseCell(2, VALUE), "loaded 2"); // no base: the row itself

    store.SetBaseCell(0, VALUE, "stored by someone else");
    // Row 2 was never edited, so this call has to make its base, and the row's own cell must stay
    // as it is.
    store.SetBaseCell(2, VALUE, "stored meanwhile");
    EXPECT_EQ(store.BaseCell(0, VALUE), "stored by someone else");
    EXPECT_EQ(store.BaseCell(2, VALUE), "stored meanwhile");
    EXPECT_EQ(store.Cell(2, VALUE), "loaded 2");

    // Without a base, BaseCell falls back to the row's current text. The one base still counted is
    // that of row 2.
    store.DropBase(0);
    EXPECT_FALSE(store.HasBase(0));
    EXPECT_EQ(store.BaseCell(0, VALUE), "second edit");
    EXPECT_EQ(store.BaseCount(), 1u);
}

TEST(GridRowStore, BasesFollowTheirRowsAndLeaveWithThem)
{
    GridRowStore store = RowsWithKeys();
    for (size_t row : {0, 2})
        store.SetCell(row, VALUE, "edited");
    // Two rows on top move the bases from rows 0 and 2 to rows 2 and 4; deleting row 2 then brings
    // the last one to row 3.
    store.InsertEmptyRows(0, 2);
    EXPECT_EQ(store.BaseCell(2, VALUE), "loaded 0");
    EXPECT_EQ(store.BaseCell(4, VALUE), "loaded 2");
    store.DeleteRows(2, 1);
    EXPECT_EQ(store.BaseCount(), 1u);
    EXPECT_EQ(store.BaseCell(3, VALUE), "loaded 2");
    store.DeleteRowSet({3});
    EXPECT_EQ(store.BaseCount(), 0u);

    GridRowStore cleared = RowsWithKeys();
    cleared.SetCell(0, VALUE, "edited");
    cleared.ClearValues();
    EXPECT_EQ(cleared.BaseCount(), 0u);
    EXPECT_FALSE(cleared.HasBase(0));
}

TEST(GridRowStore, ReorderMovesRowsWithTheirFactsAndBases)
{
    GridRowStore store;
    store.AppendColumns(6);
    store.InsertEmptyRows(0, 3);
    for (size_t row = 0; row < 3; ++row)
    {
        store.SetCell(row, 4, std::to_string(row + 1));
        store.SetCell(row, 5, "loaded " + std::to_string(row + 1));
        store.At(row).colour = static_cast<std::int8_t>(row);
    }
    store.KeepBasesOnEdit(4, 5);
    store.SetCell(1, 5, "edited 2");
    store.At(2).centred = true;
    // Each entry names the old row that comes to that place: old row 2 goes to 0, old 0 to 1 and
    // old 1 to 2. The edited row and its base are therefore looked for at 2.
    store.Reorder({2, 0, 1});
    EXPECT_EQ(store.Cell(0, 4), "3");
    EXPECT_TRUE(store.At(0).centred);
    EXPECT_EQ(store.At(0).colour, 2);
    EXPECT_EQ(store.Cell(2, 4), "2");
    EXPECT_EQ(store.Cell(2, 5), "edited 2");
    EXPECT_EQ(store.BaseCell(2, 5), "loaded 2");
    EXPECT_FALSE(store.HasBase(0));
    EXPECT_FALSE(store.HasBase(1));
    store.Reorder({0, 1}); // not a whole order: nothing moves
    EXPECT_EQ(store.Cell(0, 4), "3");
}

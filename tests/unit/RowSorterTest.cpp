// The order of rows by a column: numbers as numbers, texts in the user's language, time stamps as times, unsaved rows
// pinned on top, blanks last, equal rows in their order.
#include "data/TextCollator.h"
#include "pages/RowSorter.h"

#include <gtest/gtest.h>

namespace
{
// A store of one column with the given cells.
GridRowStore StoreOf(const std::vector<std::string>& cells)
{
    // The column is added before the rows, so each inserted row has a cell for SetCell to fill.
    GridRowStore store;
    store.AppendColumns(1);
    store.InsertEmptyRows(0, cells.size());
    for (size_t row = 0; row < cells.size(); ++row)
        store.SetCell(row, 0, cells[row]);
    return store;
}

// Sorts one column and gives back its cells in the new order. An empty list of pinned rows means
// that no row is pinned.
std::vector<std::string> Sorted(const std::vector<std::string>& cells, RowSorter::Kind kind, bool ascending,
                                const std::string& locale = "en_US.UTF-8", const std::vector<bool>& pinned = {})
{
    const GridRowStore store = StoreOf(cells);
    TextCollator collator(locale);
    std::vector<std::string> result;
    // Order returns row numbers and leaves the store as it is. Each cell is copied into a string
    // of its own, since the store ends with this function.
    for (const std::uint32_t row : RowSorter::Order(store, 0, kind, ascending, pinned, collator))
        result.emplace_back(store.Cell(row, 0));
    return result;
}
} // namespace

TEST(RowSorter, ColumnIsNumericOnlyWhenEveryGivenCellIsANumber)
{
    // Spaces around a number do not matter and blanks are passed over, but a column of nothing but
    // blanks is text. A decimal comma does not make a number here, so "12,50" is sorted as text.
    const struct
    {
        std::vector<std::string> cells;
        RowSorter::Kind kind;
    } cases[] = {
        {{"10", "9", "", " 12.50 ", "-3"}, RowSorter::Kind::Number},
        // A stored NULL, such as the total of a quote without a numeric price, is no value.
        {{"1234.50", "NULL", "9.00"}, RowSorter::Kind::Number},
        {{"10", "9", "ten"}, RowSorter::Kind::Text},
        {{"12,50"}, RowSorter::Kind::Text},
        {{"", " "}, RowSorter::Kind::Text},
        {{"Kitchen 12"}, RowSorter::Kind::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowSorter::KindOf(StoreOf(c.cells), 0), c.kind) << c.cells.front();
}

TEST(RowSorter, EachKindSortsAsItsValuesDoAndBlanksGoLastBothWays)
{
    // The descending order is written out because it is not the ascending one reversed: blanks and
    // cells that do not fit the kind, such as "x" among numbers or "2024/03" among stamps, stay at
    // the end in their stored order.
    const struct
    {
        const char* name;
        RowSorter::Kind kind;
        std::string locale;
        std::vector<std::string> cells;
        std::vector<std::string> ascending;
        std::vector<std::string> descending;
    } cases[] = {
        {"numbers", RowSorter::Kind::Number, "C", {"100", "9", "", "30.5", "12", "x"},
         {"9", "12", "30.5", "100", "", "x"}, {"100", "30.5", "12", "9", "", "x"}},
        {"German texts", RowSorter::Kind::Text, "de_DE.UTF-8", {"Zebra", "\xc3\x84pfel", "Apfel", "apfel", "", "Ofen",
         "\xc3\x96sterreich"},
         {"apfel", "Apfel", "\xc3\x84pfel", "Ofen", "\xc3\x96sterreich", "Zebra", ""},
         {"Zebra", "\xc3\x96sterreich", "Ofen", "\xc3\x84pfel", "Apfel", "apfel", ""}},
        {"Swedish texts: \xc3\x84 after Z", RowSorter::Kind::Text, "sv_SE.UTF-8", {"\xc3\x84pple", "Zebra", "Apple"},
         {"Apple", "Zebra", "\xc3\x84pple"}, {"\xc3\x84pple", "Zebra", "Apple"}},
        {"stamps", RowSorter::Kind::Stamp, "C",
         {"2024/03/05 09:15:00", "", "2023/12/31 23:59:59", "2024/03/05 10:00:00", "2024/03"},
         {"2023/12/31 23:59:59", "2024/03/05 09:15:00", "2024/03/05 10:00:00", "", "2024/03"},
         {"2024/03/05 10:00:00", "2024/03/05 09:15:00", "2023/12/31 23:59:59", "", "2024/03"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Sorted(c.cells, c.kind, true, c.locale), c.ascending) << c.name;
        EXPECT_EQ(Sorted(c.cells, c.kind, false, c.locale), c.descending) << c.name;
    }
}

TEST(RowSorter, PinnedRowsStayOnTopInTheirOrderAndEqualRowsKeepTheirs)
{
    GridRowStore store;
    store.AppendColumns(2);
    // The second column labels the rows, so that rows with equal numbers can be told apart in the
    // result.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"30", "a"}, {"10", "pinned 1"}, {"20", "b"}, {"10", "c"}, {"5", "pinned 2"}, {"20", "d"}};
    store.InsertEmptyRows(0, rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
    {
        store.SetCell(row, 0, rows[row].first);
        store.SetCell(row, 1, rows[row].second);
    }
    // One flag for each row of the store, by its number before sorting: rows 1 and 4 are pinned.
    const std::vector<bool> pinned = {false, true, false, false, true, false};
    TextCollator collator("C");
    // Turns row numbers into labels; the numbers refer to the unsorted store.
    const auto labels = [&store](const std::vector<std::uint32_t>& order)
    {
        std::vector<std::string> result;
        for (const std::uint32_t row : order)
            result.emplace_back(store.Cell(row, 1));
        return result;
    };
    // The pinned rows keep their stored order although 10 stands before 5. Of the others, 10 comes
    // first, then the two 20s as stored, b before d, then 30.
    EXPECT_EQ(labels(RowSorter::Order(store, 0, RowSorter::Kind::Number, true, pinned, collator)),
              (std::vector<std::string>{"pinned 1", "pinned 2", "c", "b", "d", "a"}));
    // Descending still gives b before d: the comparison is turned round, not the finished list,
    // which would swap equal rows.
    EXPECT_EQ(labels(RowSorter::Order(store, 0, RowSorter::Kind::Number, false, pinned, collator)),
              (std::vector<std::string>{"pinned 1", "pinned 2", "a", "b", "d", "c"}));
}

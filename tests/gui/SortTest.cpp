// Sorting the loaded rows by a click on a column's label: each kind of column, reversal, unsaved rows on top, rows
// moving whole (state, colour, key, base), Save after a sort, undo, a new Search, and the customers and prices pages.
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "pages/RowHistory.h"
#include "support/QuotesPageFixture.h"

#include <cstdlib>
#include <string>

namespace
{
// The user's language for sorting, for the lifetime of the object.
class SortingLocale
{
public:
    explicit SortingLocale(const char* locale)
    {
        if (const char* value = std::getenv("LC_ALL"))
            saved = value;
        setenv("LC_ALL", locale, 1);
    }
    ~SortingLocale()
    {
        if (saved.empty())
            unsetenv("LC_ALL");
        else
            setenv("LC_ALL", saved.c_str(), 1);
    }
    SortingLocale(const SortingLocale&) = delete;
    SortingLocale& operator=(const SortingLocale&) = delete;

private:
    std::string saved;
};
} // namespace

class SortRows : public QuotesPageFixture
{
protected:
    /// A click on the column's label, as the grid reports it.
    static void ClickLabel(wxGrid* grid, int column)
    {
        wxGridEvent event(grid->GetId(), wxEVT_GRID_COL_SORT, grid, -1, column);
        grid->GetEventHandler()->ProcessEvent(event);
    }
    void ClickLabel(int column) const { ClickLabel(Grid(), column); }

    std::vector<wxString> ColumnValues(int column) const
    {
        std::vector<wxString> values;
        for (int row = 0; row < Rows(); ++row)
            values.push_back(Cell(row, column));
        return values;
    }

    /// Twelve quotes, so that keys of two digits show whether IDs sort as numbers.
    void AddQuotes()
    {
        const struct
        {
            const char* name;
            const char* price;
            const char* stamp;
        } quotes[] = {
            {"Zebra", "100", "2024/03/05 09:15:00"},  {"\xc3\x84pfel", "9", "2023/12/31 23:59:59"},
            {"apfel", "30.5", "2024/03/05 10:00:00"}, {"Ofen", "12", "2024/01/02 08:00:00"},
            {"Birne", "45", "2024/02/01 08:00:00"},   {"\xc3\x96sterreich", "8", "2024/02/02 08:00:00"},
            {"Apfel", "70", "2022/05/05 05:05:05"},   {"Fenster", "1000", "2024/06/01 12:00:00"},
            {"Tor", "2.5", "2024/06/02 12:00:00"},    {"Dach", "300", "2021/01/01 00:00:00"},
            {"Keller", "55", "2024/07/01 00:00:00"},  {"Garage", "60", "2024/08/01 00:00:00"},
        };
        for (const auto& quote : quotes)
            db->AddQuote(wxString::FromUTF8(quote.name), "Anna", "Wood", "S", quote.price, quote.stamp);
    }
};

// Numbers by value, texts in the user's language (German: accents beside their letters, before Z), stamps by time;
// a second click reverses, and the grid marks the column and its direction.
TEST_F(SortRows, EachKindOfColumnSortsByItsValuesAndASecondClickReverses)
{
    const SortingLocale german("de_DE.UTF-8");
    CreatePage();
    AddQuotes();
    Click(wxID_FIND);
    const struct
    {
        int column;
        std::vector<wxString> ascending;
    } cases[] = {
        {QID, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {PRICE, {"2.5", "8", "9", "12", "30.5", "45", "55", "60", "70", "100", "300", "1000"}},
        {NAME,
         {"apfel", "Apfel", L"\u00c4pfel", "Birne", "Dach", "Fenster", "Garage", "Keller", "Ofen", L"\u00d6sterreich",
          "Tor", "Zebra"}},
        {GENERATED,
         {"2021/01/01 00:00:00", "2022/05/05 05:05:05", "2023/12/31 23:59:59", "2024/01/02 08:00:00",
          "2024/02/01 08:00:00", "2024/02/02 08:00:00", "2024/03/05 09:15:00", "2024/03/05 10:00:00",
          "2024/06/01 12:00:00", "2024/06/02 12:00:00", "2024/07/01 00:00:00", "2024/08/01 00:00:00"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.column);
        ClickLabel(c.column);
        EXPECT_EQ(ColumnValues(c.column), c.ascending);
        EXPECT_EQ(Grid()->GetSortingColumn(), c.column);
        EXPECT_TRUE(Grid()->IsSortOrderAscending());
        ClickLabel(c.column);
        EXPECT_EQ(ColumnValues(c.column), std::vector<wxString>(c.ascending.rbegin(), c.ascending.rend()));
        EXPECT_FALSE(Grid()->IsSortOrderAscending());
    }
    EXPECT_EQ(boxes.Count(), 0u);
    // The row state columns do not sort.
    const std::vector<wxString> before = ColumnValues(QID);
    ClickLabel(STAGE);
    EXPECT_EQ(ColumnValues(QID), before);
    EXPECT_EQ(Grid()->GetSortingColumn(), GENERATED);
}

// Rows move whole: a just-saved row keeps its state and colour, loaded rows theirs, each its key; unsaved rows (new,
// modified) stay on top in their order. An edit after the sort saves into the quote of its row.
TEST_F(SortRows, RowsMoveWithTheirStateColourAndKeyAndUnsavedRowsStayOnTop)
{
    CreatePage();
    AddQuotes();
    Click(wxID_FIND); // keys 12 .. 1 from the top
    AddQuote("Balkon", "Berta", "Metal", "L");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    const wxString savedKey = Cell(0, QID);
    const wxString savedPrice = Cell(0, PRICE);
    Edit(5, NAME, "Edited"); // key 8, price 1000
    ASSERT_EQ(Stage(5), STATUS_MODIFIED);
    AddQuote("Neu", "Carla", "Wood", "M");
    ASSERT_EQ(Stage(0), STATUS_NEW);

    ClickLabel(PRICE);
    ASSERT_EQ(Rows(), 14);
    EXPECT_EQ(Stage(0), STATUS_NEW);
    EXPECT_EQ(Cell(0, NAME), "Neu");
    EXPECT_EQ(Stage(1), STATUS_MODIFIED);
    EXPECT_EQ(Cell(1, QID), "8");
    EXPECT_TRUE(RowHasColour(1, COLOUR_MODIFIED));
    std::vector<double> prices;
    for (int row = 2; row < Rows(); ++row)
    {
        prices.push_back(std::stod(Cell(row, PRICE).ToStdString()));
        if (Cell(row, QID) == savedKey)
        {
            EXPECT_EQ(Stage(row), STATUS_SAVED);
            EXPECT_TRUE(RowHasColour(row, COLOUR_SAVED));
            EXPECT_EQ(Cell(row, NAME), "Balkon");
            EXPECT_EQ(Cell(row, PRICE), savedPrice);
        }
        else
        {
            EXPECT_EQ(Stage(row), STATUS_IDLE);
            EXPECT_TRUE(RowHasColour(row, COLOUR_IDLE));
        }
    }
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
    EXPECT_EQ(Cell(2, NAME), "Tor");

    // The cheapest quote, now third, is edited and saved into its own stored quote.
    Edit(2, CUSTOMER, "Dora");
    Click(wxID_SAVE);
    EXPECT_EQ(db->Query("SELECT Name FROM Quotes WHERE Customer = 'Dora'").size(), 1u);
    EXPECT_EQ(db->Query("SELECT QID FROM Quotes WHERE Customer = 'Dora'").front().at("QID"), "9");
    EXPECT_EQ(db->Query("SELECT Name FROM Quotes WHERE QID = 8").front().at("Name"), "Edited");
    EXPECT_EQ(db->Query("SELECT Customer FROM Quotes WHERE Customer = 'Anna'").size(), 11u);
}

// The sort is a step of the history: Undo puts the rows back in their order and the mark back on its column.
TEST_F(SortRows, UndoPutsTheRowsAndTheMarkBack)
{
    CreatePage();
    AddQuotes();
    Click(wxID_FIND);
    Edit(0, NAME, "Changed");
    const std::vector<wxString> loaded = ColumnValues(QID);
    ClickLabel(PRICE);
    ClickLabel(NAME);
    ASSERT_NE(ColumnValues(QID), loaded);
    EXPECT_EQ(page->GetHistory().UndoName(), "Sort by Name");
    ASSERT_TRUE(page->GetHistory().Undo());
    EXPECT_EQ(Grid()->GetSortingColumn(), PRICE);
    ASSERT_TRUE(page->GetHistory().Undo());
    EXPECT_EQ(ColumnValues(QID), loaded);
    EXPECT_EQ(Grid()->GetSortingColumn(), wxNOT_FOUND);
    ASSERT_TRUE(page->GetHistory().Undo());
    EXPECT_EQ(Cell(0, NAME), "Garage") << "the edit before the sorts is undone in its own row";
    ASSERT_TRUE(page->GetHistory().Redo());
    ASSERT_TRUE(page->GetHistory().Redo());
    EXPECT_EQ(Grid()->GetSortingColumn(), PRICE);
    EXPECT_EQ(Cell(0, NAME), "Changed") << "the modified row is kept on top";
}

// The next Search loads in key order again, highest first, with no column marked.
TEST_F(SortRows, ANewSearchLoadsInKeyOrderAndClearsTheMark)
{
    CreatePage();
    AddQuotes();
    Click(wxID_FIND);
    const std::vector<wxString> loaded = ColumnValues(QID);
    ClickLabel(NAME);
    ASSERT_NE(ColumnValues(QID), loaded);
    Click(wxID_FIND);
    EXPECT_EQ(ColumnValues(QID), loaded);
    EXPECT_EQ(Grid()->GetSortingColumn(), wxNOT_FOUND);
    ClickLabel(NAME);
    Click(wxID_CLEAR);
    EXPECT_EQ(Grid()->GetSortingColumn(), wxNOT_FOUND);
}

// The customers and prices pages sort the same way.
TEST_F(SortRows, CustomersAndPricesPagesSortToo)
{
    const SortingLocale german("de_DE.UTF-8");
    CreateMainWindow();
    db->Query(wxString::FromUTF8("INSERT INTO Customers (Name) VALUES ('Zoe'), ('\xc3\x84rger GmbH'), ('Anna')"));
    auto* main = static_cast<TessalyFrame*>(frame);
    struct
    {
        size_t tab;
        int column;
    } cases[] = {{1, NAME}, {2, 7}};
    for (const auto& c : cases)
    {
        TablePage* shown = main->GetPages().at(c.tab);
        wxCommandEvent search(wxEVT_BUTTON, wxID_FIND);
        shown->OnSearch(search);
        wxGrid* grid = shown->GetGrid();
        ASSERT_GT(grid->GetNumberRows(), 2);
        ClickLabel(grid, c.column);
        EXPECT_EQ(grid->GetSortingColumn(), c.column);
        for (int row = 1; row < grid->GetNumberRows(); ++row)
        {
            const wxString above = grid->GetCellValue(row - 1, c.column);
            const wxString here = grid->GetCellValue(row, c.column);
            if (c.tab == 2)
            {
                EXPECT_LE(std::stod(above.ToStdString()), std::stod(here.ToStdString()));
            }
        }
        if (c.tab == 1)
        {
            EXPECT_EQ(grid->GetCellValue(0, c.column), "Anna");
            EXPECT_EQ(grid->GetCellValue(1, c.column), L"\u00c4rger GmbH");
            EXPECT_EQ(grid->GetCellValue(2, c.column), "Zoe");
        }
    }
}

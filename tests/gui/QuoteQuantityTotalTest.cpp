// A quote's Quantity and Total on the quotes page: the quantity rule at Save, the total following the quote's own line
// through edits, Undo, a conflict choice and Revert, sorting, the status bar's sums, and the CSV export of every
// position.
#include "app/DialogConflict.h"
#include "constants/GeneralConstants.h"
#include "data/DatabaseSchema.h"
#include "pages/RowHistory.h"
#include "support/QuotesPageFixture.h"

#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace
{
const std::string SHOP_CONFIG = "[Shop]\nCurrency: EUR\nValidDays: 30\n";
const wxString DOT = wxString::FromUTF8(" \xC2\xB7 ");
const wxString QUANTITY_RULE = "Quantity must be a whole number from 1 to 999999, such as 1 or 12.";

class QuoteQuantityTotal : public QuotesPageFixture
{
protected:
    void SetUp() override
    {
        QuotesPageFixture::SetUp();
        CreatePage(false, SHOP_CONFIG);
    }

    wxString Key(long key) const { return wxString::Format("%ld", key); }

    /// A stored quote of one Wood panel of size M (30) with a fitting of 45.50 and a discount of 10 as further
    /// positions: its total is 65.50.
    long AddQuoteWithPositions(const wxString& name, const wxString& status = "NULL")
    {
        const long key = db->AddQuote(name, "Ann", "Wood", "M", "30");
        db->Query("UPDATE Quotes SET Status = " + status + " WHERE QID = " + Key(key));
        db->Query("INSERT INTO QuotePositions (QID, Position, Description, Quantity, Price) VALUES (" + Key(key) +
                  ", '2', 'Fitting', '1', '45.50'), (" + Key(key) + ", '3', 'Discount', '1', '-10')");
        db->Query(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), "QID = " + Key(key)));
        return key;
    }

    QueryRow Stored(long key) { return db->Query("SELECT * FROM Quotes WHERE QID = " + Key(key)).at(0); }

    /// The Total cell and what it shows.
    std::pair<wxString, wxString> Total(int row) const { return {Cell(row, TOTAL), page->ShownTotal(row)}; }

    static wxString Totals(const char* count, const char* open, const char* accepted)
    {
        return wxString(count) + DOT + "open " + open + " EUR" + DOT + "accepted " + accepted + " EUR";
    }
};
} // namespace

TEST_F(QuoteQuantityTotal, ANewRowOffersOnePanelAndItsTotalFollowsSizeMaterialAndQuantity)
{
    Click(wxID_ADD);
    EXPECT_EQ(Cell(0, QUANTITY), "1");
    EXPECT_EQ(Total(0), std::make_pair(wxString(), wxString()));
    Edit(0, NAME, "Door");
    Edit(0, CUSTOMER, "Ann");
    Edit(0, MATERIAL, "Wood");
    Edit(0, SIZE, "M");
    EXPECT_EQ(Total(0), std::make_pair(wxString("30.00"), wxString("30 EUR")));
    Edit(0, QUANTITY, "3");
    EXPECT_EQ(Total(0), std::make_pair(wxString("90.00"), wxString("90 EUR")));
    EXPECT_EQ(page->TotalsText(), Totals("1 quote", "90", "0"));
    Edit(0, MATERIAL, "Metal");
    EXPECT_EQ(Cell(0, PRICE), "40");
    EXPECT_EQ(Total(0), std::make_pair(wxString("120.00"), wxString("120 EUR")));

    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    const QueryRow stored = db->Query("SELECT * FROM Quotes").at(0);
    EXPECT_EQ(stored.at(COLUMN_QUANTITY), "3");
    EXPECT_EQ(stored.at(COLUMN_TOTAL), "120.00");
    EXPECT_EQ(Cell(0, QUANTITY), "3");
    EXPECT_EQ(Cell(0, TOTAL), "120.00");
    // The just-saved row goes on from what was stored.
    Edit(0, QUANTITY, "1");
    EXPECT_EQ(Total(0), std::make_pair(wxString("40.00"), wxString("40 EUR")));
    EXPECT_EQ(Stage(0), STATUS_MODIFIED);
}

// A quantity is a whole number of at least one: anything else keeps the row from being saved, in a new row as in a
// loaded one, with the rule in the row and in Save's box; nothing reaches the database.
TEST_F(QuoteQuantityTotal, SaveRefusesAQuantityThatIsNoWholeNumberFromOne)
{
    const long key = db->AddQuote("Kept", "Ann", "Wood", "S", "10");
    Click(wxID_FIND);
    const QueryRow before = Stored(key);
    for (const char* bad : {"0", "-2", "1.5", "two", "1000000"})
    {
        Click(wxID_ADD);
        Edit(0, NAME, "New");
        Edit(0, CUSTOMER, "Bob");
        Edit(0, MATERIAL, "Wood");
        Edit(0, SIZE, "S");
        Edit(0, QUANTITY, bad);
        Edit(1, QUANTITY, bad);
        boxes.Clear();
        Click(wxID_SAVE);
        ASSERT_EQ(boxes.Count(), 1u) << bad;
        EXPECT_EQ(boxes.Last().caption, "Error saving data");
        const wxString line = "(Row: %d, Col: \"Qty\"): " + QUANTITY_RULE;
        EXPECT_EQ(boxes.Last().message, "One or more rows have errors. Data not saved:\n\n" +
                                            wxString::Format(line, 1) + "\n" + wxString::Format(line, 0) + "\n")
            << bad;
        for (const int row : {0, 1})
        {
            EXPECT_EQ(Stage(row), STATUS_ERROR) << bad;
            EXPECT_EQ(Cell(row, MESSAGE), wxString::Format(line, row) + "\n") << bad;
            EXPECT_EQ(Cell(row, QUANTITY), bad) << "the typed value is kept";
        }
        EXPECT_EQ(db->CountQuotes(), 1) << bad;
        EXPECT_EQ(Stored(key), before) << bad;
        // The row goes, so that the next round starts from the loaded quote alone.
        SelectRows({0});
        boxes.QueueAnswer(wxID_YES);
        Click(wxID_DELETE);
    }
    Edit(0, QUANTITY, "12");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(Stored(key).at(COLUMN_QUANTITY), "12");
    EXPECT_EQ(Stored(key).at(COLUMN_TOTAL), "120.00");
}

// A loaded quote with further positions: its Total holds them all, and while its own line changes the positions keep
// their part; Undo and Revert bring back the total with the line, and Save stores what was shown.
TEST_F(QuoteQuantityTotal, TheTotalOfALoadedQuoteKeepsItsPositionsWhileItsOwnLineChanges)
{
    const long key = AddQuoteWithPositions("Kitchen");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, QUANTITY), "1");
    EXPECT_EQ(Total(0), std::make_pair(wxString("65.50"), wxString("65.50 EUR")));
    EXPECT_EQ(page->TotalsText(), Totals("1 quote", "65.50", "0"));

    Edit(0, QUANTITY, "4"); // 4 x 30 + 45.50 - 10
    EXPECT_EQ(Total(0), std::make_pair(wxString("155.50"), wxString("155.50 EUR")));
    EXPECT_EQ(page->TotalsText(), Totals("1 quote", "155.50", "0"));
    Edit(0, SIZE, "L"); // 4 x 50 + 35.50
    EXPECT_EQ(Cell(0, TOTAL), "235.50");
    ASSERT_TRUE(page->GetHistory().Undo());
    EXPECT_EQ(Cell(0, SIZE), "M");
    EXPECT_EQ(Cell(0, TOTAL), "155.50");
    ASSERT_TRUE(page->GetHistory().Undo());
    EXPECT_EQ(Cell(0, QUANTITY), "1");
    EXPECT_EQ(Cell(0, TOTAL), "65.50");
    ASSERT_TRUE(page->GetHistory().Redo());
    EXPECT_EQ(Cell(0, TOTAL), "155.50");

    wxCommandEvent revert(wxEVT_MENU);
    SelectRows({0});
    page->OnRevertRow(revert);
    EXPECT_EQ(Stage(0), STATUS_IDLE);
    EXPECT_EQ(Cell(0, QUANTITY), "1");
    EXPECT_EQ(Cell(0, TOTAL), "65.50");

    Edit(0, QUANTITY, "2");
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(Stored(key).at(COLUMN_TOTAL), "95.50");
    EXPECT_EQ(Cell(0, TOTAL), "95.50");
}

// Keep mine after another user changed the price: the row keeps the user's quantity against the stored version, so
// its total is the user's line with the positions the database holds, and that is what the next Save stores.
TEST_F(QuoteQuantityTotal, KeepMineShowsTheTotalTheNextSaveStores)
{
    const long key = AddQuoteWithPositions("Kitchen");
    Click(wxID_FIND);
    Edit(0, QUANTITY, "3");
    db->Query("UPDATE Quotes SET Price = '32', DateTimeUpdated = '2024/01/01 10:00:09' WHERE QID = " + Key(key));
    db->Query(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), "QID = " + Key(key)));
    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_OBSOLETE);
    EXPECT_EQ(Stored(key).at(COLUMN_TOTAL), "67.50");

    boxes.Clear();
    boxes.QueueAnswer(DialogConflict::ButtonId(ConflictChoice::KeepMine));
    wxGridEvent doubleClick(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, Grid(), 0, QID);
    Grid()->GetEventHandler()->ProcessEvent(doubleClick);
    ASSERT_EQ(boxes.Count(), 1u);
    // The dialog compares the quantity, a field of the user's (mine, stored now, loaded); the total is the
    // database's own and not listed.
    const std::vector<wxString>& labels = boxes.Last().labels;
    const auto quantity = std::find(labels.begin(), labels.end(), "Qty");
    ASSERT_GE(labels.end() - quantity, 4);
    EXPECT_EQ(std::vector<wxString>(quantity + 1, quantity + 4), (std::vector<wxString>{"3", "1", "1"}));
    EXPECT_FALSE(boxes.Last().HasLabel("Total"));
    ASSERT_EQ(Stage(0), STATUS_MODIFIED);
    EXPECT_EQ(Cell(0, PRICE), "30");
    EXPECT_EQ(Cell(0, TOTAL), "125.50"); // 3 x 30 + 45.50 - 10

    Click(wxID_SAVE);
    ASSERT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(Stored(key).at(COLUMN_TOTAL), "125.50");
    EXPECT_EQ(Cell(0, TOTAL), "125.50");
}

// Quantity and Total sort as numbers; a quote without a total goes with the blanks, last both ways.
TEST_F(QuoteQuantityTotal, QuantityAndTotalSortAsNumbers)
{
    for (const auto& [price, quantity] :
         {std::pair("9", "10"), std::pair("100", "2"), std::pair("call us", "1"), std::pair("10.5", "9")})
    {
        const long key = db->AddQuote("Q", "Ann", "Wood", "S", price);
        db->Query("UPDATE Quotes SET Quantity = '" + wxString(quantity) + "' WHERE QID = " + Key(key));
        db->Query(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), "QID = " + Key(key)));
    }
    Click(wxID_FIND);
    const auto column = [this](int index)
    {
        std::vector<wxString> cells;
        for (int row = 0; row < Rows(); ++row)
            cells.push_back(Cell(row, index));
        return cells;
    };
    page->SortRows(TOTAL, true);
    EXPECT_EQ(column(TOTAL), (std::vector<wxString>{"90.00", "94.50", "200.00", "NULL"}));
    EXPECT_EQ(page->ShownTotal(3), "");
    page->SortRows(TOTAL, false);
    EXPECT_EQ(column(TOTAL), (std::vector<wxString>{"200.00", "94.50", "90.00", "NULL"}));
    page->SortRows(QUANTITY, true);
    EXPECT_EQ(column(QUANTITY), (std::vector<wxString>{"1", "2", "9", "10"}));
}

// The status bar counts quotes, not positions, and sums each one's Total.
TEST_F(QuoteQuantityTotal, TheStatusBarCountsQuotesWithTheTotalsOfAllTheirPositions)
{
    AddQuoteWithPositions("open one");
    AddQuoteWithPositions("accepted one", "'Accepted'");
    db->AddQuote("plain", "Bob", "Metal", "L", "70");
    Click(wxID_FIND);
    EXPECT_EQ(page->TotalsText(), Totals("3 quotes", "135.50", "65.50"));
}

// One line per position, each with its quote's ID, in the order of the grid and then of the positions; unsaved rows
// as shown, with the total they show. A negative amount keeps the apostrophe that guards every field starting with a
// minus from being run as a formula.
TEST_F(QuoteQuantityTotal, CsvExportListsEveryPositionUnderItsQuotesId)
{
    const long kitchen = AddQuoteWithPositions("Kitchen", "'Sent'");
    db->AddQuote("Hall", "Bob", "Metal", "L", "70", "2024/02/01 09:00:00");
    Click(wxID_FIND);
    Edit(1, QUANTITY, "2");
    AddQuote("Attic", "Cy", "Wood", "S");
    const wxString path = dir.File("view.csv");
    page->SetSaveFileChooser([&path](const wxString&, const wxString&, const wxString&) { return path; });
    wxCommandEvent event(wxEVT_MENU);
    page->OnExportViewCsv(event);

    ASSERT_EQ(boxes.Count(), 0u);
    wxString content;
    ASSERT_TRUE(wxFFile(path).ReadAll(&content, wxConvUTF8));
    const wxString stamp = "2024/01/01 10:00:00";
    const wxString expected =
        wxString::FromUTF8("\xEF\xBB\xBF") +
        "ID,Name,Customer,Position,Description,Material,Size,Qty,Unit price,Amount,Total,Status,Generated,Updated\r\n"
        ",Attic,Cy,1,Attic,Wood,S,1,10,10.00,10.00,Draft,,\r\n"
        "2,Hall,Bob,1,Hall,Metal,L,1,70,70.00,70.00,Draft,2024/02/01 09:00:00,2024/02/01 09:00:00\r\n" +
        Key(kitchen) + ",Kitchen,Ann,1,Kitchen,Wood,M,2,30,60.00,95.50,Sent," + stamp + "," + stamp + "\r\n" +
        Key(kitchen) + ",Kitchen,Ann,2,Fitting,,,1,45.50,45.50,95.50,Sent," + stamp + "," + stamp + "\r\n" +
        Key(kitchen) + ",Kitchen,Ann,3,Discount,,,1,'-10,'-10.00,95.50,Sent," + stamp + "," + stamp + "\r\n";
    EXPECT_EQ(content, expected);
    EXPECT_EQ(Stage(0), STATUS_NEW);
    EXPECT_EQ(Stage(2), STATUS_MODIFIED);
}

// Thousands of quotes with positions come out whole: every quote's own line followed by its own positions.
TEST_F(QuoteQuantityTotal, CsvExportOfManyQuotesKeepsEachQuotesPositionsTogether)
{
    db->AddManyQuotes(2500);
    db->Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
              "INSERT INTO QuotePositions (QID, Position, Description, Quantity, Price) "
              "SELECT i, '2', 'Fitting ' || i, '1', '5' FROM n UNION ALL "
              "SELECT i, '3', 'Delivery ' || i, '2', '1.50' FROM n WHERE i % 3 = 0");
    db->Query(DatabaseSchema::RecomputeQuoteTotals(store->Engine(), "1 = 1"));
    Click(wxID_FIND);
    const wxString path = dir.File("many.csv");
    page->SetSaveFileChooser([&path](const wxString&, const wxString&, const wxString&) { return path; });
    wxCommandEvent event(wxEVT_MENU);
    page->OnExportViewCsv(event);
    wxString content;
    ASSERT_TRUE(wxFFile(path).ReadAll(&content, wxConvUTF8));
    const wxArrayString lines = wxStringTokenize(content, "\n", wxTOKEN_STRTOK);
    ASSERT_EQ(lines.size(), 1u + 2500u * 2u + 833u);
    // The grid shows the newest quote first.
    size_t at = 1;
    for (long key = 2500; key >= 1; --key)
    {
        const wxString id = Key(key) + ",Quote " + Key(key) + ",";
        const wxString total = key % 3 == 0 ? "18.00" : "15.00";
        ASSERT_TRUE(lines[at++].StartsWith(id + "Customer " + Key(key % 97) + ",1,")) << key;
        EXPECT_TRUE(lines[at].StartsWith(id)) << key;
        EXPECT_TRUE(lines[at++].Contains(",2,Fitting " + Key(key) + ",,,1,5,5.00," + total + ",")) << key;
        if (key % 3 == 0)
        {
            EXPECT_TRUE(lines[at++].Contains(",3,Delivery " + Key(key) + ",,,2,1.50,3.00,18.00,")) << key;
        }
    }
}

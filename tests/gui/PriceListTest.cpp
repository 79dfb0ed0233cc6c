// The quotes page follows the shop's price list: its choices, the price of a new quote, stored quotes keeping their
// prices, quotes of a material the list no longer has, and the offered customer names.
#include "constants/GeneralConstants.h"
#include "pages/FieldTextEditor.h"
#include "support/QuotesPageFixture.h"

#include <wx/ctrlsub.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include <array>

using PriceListOnQuotes = EngineQuotesPageFixture;

TEST_P(PriceListOnQuotes, AMaterialAddedToThePriceListIsOfferedAfterASearch)
{
    CreatePage();
    db->Query("INSERT INTO Prices (Material, Size, Price) VALUES ('PVC', 'S', '15'), ('PVC', 'M', '25.50'), "
              "('PVC', 'XL', '45')");
    // The page read the list when it was made; a Search reads it again.
    Click(wxID_ADD);
    EXPECT_EQ(ChoicesOffered(0, MATERIAL), (std::vector<wxString>{"Wood", "Metal"}));
    SearchDiscardingUnsaved();
    Click(wxID_ADD);
    EXPECT_EQ(ChoicesOffered(0, MATERIAL), (std::vector<wxString>{"Wood", "Metal", "PVC"}));
    EXPECT_EQ(ChoicesOffered(0, SIZE), (std::vector<wxString>{"S", "M", "L", "XL"}));
    const auto* material = dynamic_cast<wxItemContainer*>(page->GetSearchFields().at("Material").entry);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetStrings(),
              wxArrayString(4, std::array<wxString, 4>{"-all-", "Wood", "Metal", "PVC"}.data()));

    const struct
    {
        const char* material;
        const char* size;
        const char* price;
    } cases[] = {
        {"PVC", "M", "25.50"}, {"PVC", "XL", "45"}, {"PVC", "L", ""}, {"Metal", "XL", ""}, {"Wood", "M", "30"}};
    for (const auto& c : cases)
    {
        Edit(0, MATERIAL, c.material);
        Edit(0, SIZE, c.size);
        EXPECT_EQ(Cell(0, PRICE), c.price) << c.material << "/" << c.size;
    }
    Edit(0, NAME, "new");
    Edit(0, CUSTOMER, "Ann");
    Edit(0, MATERIAL, "PVC");
    Edit(0, SIZE, "M");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(db->Query("SELECT Price FROM Quotes WHERE Material = 'PVC'").at(0).at("Price"), "25.50");
}

TEST_P(PriceListOnQuotes, AChangedPriceRepricesNewQuotesWhileStoredQuotesKeepTheirs)
{
    CreatePage();
    db->AddQuote("stored", "C", "Wood", "M", "30");
    db->Query("UPDATE Prices SET Price = '35' WHERE Material = 'Wood' AND Size = 'M'");
    Click(wxID_FIND);
    AddQuote("new", "C", "Wood", "M"); // rows: 0 new, 1 stored
    EXPECT_EQ(Cell(0, PRICE), "35");
    EXPECT_EQ(Cell(1, PRICE), "30");
    EXPECT_EQ(Stage(1), STATUS_IDLE);
    Click(wxID_SAVE);
    SearchDiscardingUnsaved();
    const auto prices = db->Query("SELECT Name, Price FROM Quotes ORDER BY QID");
    EXPECT_EQ(prices.at(0).at("Price"), "30");
    EXPECT_EQ(prices.at(1).at("Price"), "35");

    // Double-clicking a stored quote's price shows the list's price and makes it an unsaved change.
    wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, Grid(), 1, PRICE);
    Grid()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Cell(1, PRICE), "35");
    EXPECT_EQ(Stage(1), STATUS_MODIFIED);
}

TEST_P(PriceListOnQuotes, AQuoteOfARemovedMaterialLoadsAndSavesUnchanged)
{
    CreatePage();
    db->AddQuote("old panel", "C", "Metal", "L", "70");
    db->Query("DELETE FROM Prices WHERE Material = 'Metal'");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, MATERIAL), "Metal");
    EXPECT_EQ(Cell(0, PRICE), "70");
    EXPECT_EQ(ChoicesOffered(0, MATERIAL), (std::vector<wxString>{"Wood"}));

    // Opening and closing its Material editor without choosing keeps the stored value.
    Grid()->SetGridCursor(0, MATERIAL);
    Grid()->EnableCellEditControl();
    Grid()->DisableCellEditControl();
    EXPECT_EQ(Cell(0, MATERIAL), "Metal");
    EXPECT_EQ(Stage(0), STATUS_IDLE);

    Edit(0, CUSTOMER, "Renamed customer");
    Click(wxID_SAVE);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    const auto stored = db->Query("SELECT * FROM Quotes").at(0);
    EXPECT_EQ(stored.at("Material"), "Metal");
    EXPECT_EQ(stored.at("Size"), "L");
    EXPECT_EQ(stored.at("Price"), "70");
    EXPECT_EQ(stored.at("Customer"), "Renamed customer");
}

TEST_P(PriceListOnQuotes, WithoutAPriceForThePairSaveRefusesTheNewQuote)
{
    CreatePage();
    db->Query("DELETE FROM Prices WHERE Material = 'Wood' AND Size = 'L'");
    SearchDiscardingUnsaved();
    AddQuote("no price", "C", "Wood", "L");
    EXPECT_EQ(Cell(0, PRICE), "");
    boxes.QueueAnswer(wxID_OK);
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_ERROR);
    EXPECT_EQ(db->CountQuotes(), 0);
}

TEST_P(PriceListOnQuotes, TheCustomerCellOffersStoredCustomerNames)
{
    CreatePage();
    db->Query("INSERT INTO Customers (Name) VALUES ('Ann O''Hara'), ('anna'), ('Bob')");
    SearchDiscardingUnsaved();
    // A name that is not a stored customer is still a valid customer.
    AddQuote("q", "Someone new", "Wood", "S");
    Grid()->SetGridCursor(0, CUSTOMER);
    Grid()->EnableCellEditControl();
    const wxGridCellEditorPtr editor(Grid()->GetCellEditor(0, CUSTOMER));
    ASSERT_NE(dynamic_cast<const FieldTextEditor*>(editor.get()), nullptr);
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(editor->GetWindow()), nullptr);
    Grid()->DisableCellEditControl();
    // The names offered come from the store as last read; matching is the completer's (see NameCompleterTest).
    EXPECT_EQ(store->CustomerNames(), (std::vector<wxString>{"Ann O'Hara", "anna", "Bob"}));
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(Cell(0, CUSTOMER), "Someone new");
}

INSTANTIATE_TEST_SUITE_P(Engines, PriceListOnQuotes, testing::ValuesIn(AllEngines()), EngineCaseName);

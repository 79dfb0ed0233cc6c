// The page that shows the Quotes table: its price rule, choices, customer names and the quote documents.
#pragma once

#include "pages/TablePage.h"

#include <vector>

struct QuoteDocument;

class QuotesPage : public TablePage
{
public:
    QuotesPage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name);
    ~QuotesPage() override;

    /// Refills the Material and Size search fields and the grid's Material and Size editors; the search fields go back
    /// to "-all-" unless keepChosen and their entry is still listed.
    void RefreshChoiceLists(bool keepChosen = false);
    /// Reads the price list and the customer names again, then refills the choices from them, keeping the chosen
    /// search entries.
    void ReloadPriceList();
    /// Derives the row's Price from its Material and Size.
    void UpdatePrice(int row);

    // Documents for outside the program
    /// Opens the print preview of the selected stored quotes, one page each.
    void OnPrintQuotes(wxCommandEvent& event);
    /// Writes the selected stored quotes to one PDF file that the user names.
    void OnExportQuotesPdf(wxCommandEvent& event);

protected:
    void BeforeSearch() override;
    void BeforeAdd() override;
    void PrepareNewRow(int row) override;
    void CellChanged(int row, int column) override;
    void CellDoubleClicked(int row, int column) override;

private:
    // Grid columns of the quotes table.
    static constexpr int NAME_COLUMN = 5;
    static constexpr int CUSTOMER_COLUMN = 6;
    static constexpr int MATERIAL_COLUMN = 7;
    static constexpr int SIZE_COLUMN = 8;
    static constexpr int PRICE_COLUMN = 9;
    static constexpr int GENERATED_COLUMN = 10;

    /// Gives the Customer column an editor that offers the names of stored customers while typing.
    void OfferCustomerNames();
    /// The selected rows that hold stored quotes, in grid order; tells the user about the others.
    bool CollectSelectedQuotes(std::vector<QuoteDocument>& quotes);
    QuoteDocument QuoteAt(int row) const;
};

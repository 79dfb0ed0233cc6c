// The page that shows the Quotes table: its price rule, choices, customer names and the quote documents.
#pragma once

#include "pages/TablePage.h"

#include <vector>

struct CustomerContact;
struct CustomerDocument;
class ShopDetails;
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
    /// Opens the print preview of the selected stored quotes: one document per customer, one after the other.
    void OnPrintQuotes(wxCommandEvent& event);
    /// Writes one PDF file per customer of the selected stored quotes: a file the user names for one customer,
    /// files named after the first quote and the customer in a folder the user chooses for several.
    void OnExportQuotesPdf(wxCommandEvent& event);
    /// Writes the document of the selected quotes (one customer) to a temporary folder and hands it to the
    /// desktop's mail program; when that fails, offers to save the PDF instead.
    void OnEmailQuote(wxCommandEvent& event);
    /// Replaces the folder dialog that asks where the documents of several customers go.
    void SetFolderChooser(const SaveFileChooser::FolderFunction& chooser) { chooseFolder = chooser; }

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
    /// The selected stored quotes as one document per customer; false when there is none.
    bool CollectSelectedDocuments(std::vector<CustomerDocument>& documents);
    /// The customer's address, email and phone from the customers table, when there is one holding the name.
    CustomerContact ContactOf(const wxString& customer) const;
    /// The shop details for a document; a logo that cannot be read is reported once and left out.
    ShopDetails DocumentShop() const;
    /// Writes the documents into the chosen folder; false when the user declined or a file failed.
    bool ExportToFolder(const std::vector<CustomerDocument>& documents, const ShopDetails& shop);
    /// Writes the one document to a file the user names; false when the user cancelled or it failed.
    bool ExportToFile(const CustomerDocument& document, const ShopDetails& shop);
    QuoteDocument QuoteAt(int row) const;

    SaveFileChooser::FolderFunction chooseFolder;
};

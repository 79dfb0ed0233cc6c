// The page that shows the Quotes table: search fields, buttons, and one grid row per quote.
#pragma once

#include "documents/SaveFileChooser.h"
#include "pages/Page.h"

#include <vector>

struct CustomerContact;
struct CustomerDocument;
class ShopDetails;
struct QuoteDocument;

class QuotesPage : public Page
{
public:
    QuotesPage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name);
    ~QuotesPage() override;

    void OnSearch(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    /// Refills the Material and Size search fields and the grid's Material and Size editors.
    void RefreshChoiceLists();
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
    /// Writes every grid row, as shown, to a CSV file that the user names.
    void OnExportViewCsv(wxCommandEvent& event);
    /// Replaces the save dialog that asks where exports go.
    void SetSaveFileChooser(const SaveFileChooser::Function& chooser) { chooseSaveFile = chooser; }
    /// Replaces the folder dialog that asks where the documents of several customers go.
    void SetFolderChooser(const SaveFileChooser::FolderFunction& chooser) { chooseFolder = chooser; }

private:
    // Grid columns of the quotes table.
    static constexpr int NAME_COLUMN = 5;
    static constexpr int CUSTOMER_COLUMN = 6;
    static constexpr int MATERIAL_COLUMN = 7;
    static constexpr int SIZE_COLUMN = 8;
    static constexpr int PRICE_COLUMN = 9;
    static constexpr int GENERATED_COLUMN = 10;
    static constexpr int UPDATED_COLUMN = 11;

    void DescribeColumns();
    void AddButton(const wxString& name, const wxString& label, wxWindowID id, const wxSize& size);
    void BindHandlers();
    /// Deletes one confirmed row's quote where its state allows; true when the row is to leave the grid.
    bool DeleteConfirmedRow(int row, wxString& messages);
    /// Makes the removal of rows that held no stored quote one step of the history; a Delete that reached the
    /// database ends the history instead.
    void RecordDeletion();
    void ReportDeleted(size_t deleted, size_t kept) const;
    void ReportFileNotWritten(const wxString& path) const;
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
    std::vector<std::vector<wxString>> ViewRows() const;
    wxString ChooseSaveFile(const wxString& title, const wxString& defaultName, const wxString& wildcard);

    SaveFileChooser::Function chooseSaveFile;
    // What the current Delete removed from the grid alone, with each row's place and image, and whether it reached
    // the database.
    std::vector<std::pair<int, RowImage>> removedUnsaved;
    bool deletedStored = false;
    SaveFileChooser::FolderFunction chooseFolder;
};

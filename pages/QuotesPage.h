// The page that shows the Quotes table: search fields, buttons, and one grid row per quote.
#pragma once

#include "documents/SaveFileChooser.h"
#include "pages/Page.h"

#include <vector>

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
    /// Reads the price list and the customer names again, then refills the choices from them.
    void ReloadPriceList();
    /// Derives the row's Price from its Material and Size.
    void UpdatePrice(int row);

    // Documents for outside the program
    /// Opens the print preview of the selected stored quotes, one page each.
    void OnPrintQuotes(wxCommandEvent& event);
    /// Writes the selected stored quotes to one PDF file that the user names.
    void OnExportQuotesPdf(wxCommandEvent& event);
    /// Writes every grid row, as shown, to a CSV file that the user names.
    void OnExportViewCsv(wxCommandEvent& event);
    /// Replaces the save dialog that asks where exports go.
    void SetSaveFileChooser(const SaveFileChooser::Function& chooser) { chooseSaveFile = chooser; }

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
    /// Gives the Customer column an editor that offers the names of stored customers while typing.
    void OfferCustomerNames();
    /// Deletes one confirmed row's quote where its state allows; true when the row is to leave the grid.
    bool DeleteConfirmedRow(int row, wxString& messages);
    void ReportDeleted(size_t deleted, size_t kept) const;
    void ReportFileNotWritten(const wxString& path) const;
    /// The selected rows that hold stored quotes, in grid order; tells the user about the others.
    bool CollectSelectedQuotes(std::vector<QuoteDocument>& quotes);
    QuoteDocument QuoteAt(int row) const;
    std::vector<std::vector<wxString>> ViewRows() const;
    wxString ChooseSaveFile(const wxString& title, const wxString& defaultName, const wxString& wildcard);

    SaveFileChooser::Function chooseSaveFile;
};

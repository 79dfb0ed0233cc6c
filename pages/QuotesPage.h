// The page that shows the Quotes table: search fields, buttons, and one grid row per quote.
#pragma once

#include "pages/Page.h"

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

private:
    void DescribeColumns();
    void AddButton(const wxString& name, const wxString& label, wxWindowID id, const wxSize& size);
    void BindHandlers();
    /// Deletes one confirmed row's quote where its state allows; true when the row is to leave the grid.
    bool DeleteConfirmedRow(int row, wxString& messages);

    wxSharedPtr<DataStore> quotesDataStore;
};

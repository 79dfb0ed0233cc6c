// Quotes > Overview...: a window beside the main one with the bar chart of the last months, the figures and the
// biggest customers of the quotes that the Quotes page's search fields select.
#pragma once

#include "data/DataStore.h"
#include "data/OverviewFigures.h"
#include "data/SearchCriterion.h"
#include "documents/ReaderLocale.h"
#include "documents/SaveFileChooser.h"

#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/sharedptr.h>

#include <functional>
#include <map>

class OverviewCanvas;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

class OverviewWindow : public wxFrame
{
public:
    /// Runs a search of the Quotes page for one customer's quotes.
    using CustomerSearch = std::function<void(const wxString& customer)>;

    OverviewWindow(wxWindow* parent, wxSharedPtr<DataStore> store, const CustomerSearch& searchCustomer);

    /// Reads the figures of the quotes that meet the conditions, as of today, and shows them; on failure the SQL
    /// error box shows and the window keeps what it showed.
    bool ShowFigures(const SearchCriteria& conditions, const wxDateTime& today = wxDateTime::Now());
    const OverviewFigures& Figures() const { return figures; }

    /// The shown text of a figure: "quotes", "value", "rate" or "average".
    wxString FigureText(const wxString& figure) const;
    wxListCtrl* CustomerList() const { return customerList; }
    OverviewCanvas* Canvas() const { return canvas; }

    /// Asks for a file and writes the chart there as a PNG image of the canvas's size.
    void OnSavePng(wxCommandEvent& event);
    /// Puts the chart on the clipboard as a bitmap.
    void OnCopy(wxCommandEvent& event);
    /// Replaces the save dialog that asks where the image goes.
    void SetSaveFileChooser(const SaveFileChooser::Function& chooser) { chooseSaveFile = chooser; }
    /// The size in pixels of the images Save as PNG and Copy make: the chart as the screen shows it.
    wxSize ImageSize() const;
    /// The window's heading, the period and the search the figures are of, which the images carry as their title.
    wxString Heading() const;

private:
    void CreateControls();
    wxSizer* CreateFiguresColumn(wxWindow* parent);
    wxSizer* CreateButtonRow();
    void ShowNumbers();
    void ShowCustomers();
    void ShowPeriod(bool searched);
    void OnCustomerActivated(wxListEvent& event);

    wxSharedPtr<DataStore> dataStore;
    CustomerSearch searchCustomer;
    SaveFileChooser::Function chooseSaveFile;
    OverviewFigures figures;
    wxString currency;
    ReaderLocale locale;
    OverviewCanvas* canvas = nullptr;
    wxStaticText* period = nullptr;
    std::map<wxString, wxStaticText*> figureTexts;
    wxListCtrl* customerList = nullptr;
};

// The overview's menu item and what it does with the main window's Quotes page.
#include "app/OverviewCommand.h"

#include "app/CommandIds.h"
#include "app/OverviewWindow.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "pages/QuotesPage.h"

#include <wx/menu.h>
#include <wx/notebook.h>

// Keeps a single overview window through a weak reference, which empties itself once the window is
// destroyed, so that the next menu choice builds a new one. The Quotes page's search and the clock
// go into the window's ShowFigures, and a customer picked there comes back through SearchCustomer.
// The menu binding and the window's callback hold a bare pointer to this object, which has to
// outlive both.
OverviewCommand::OverviewCommand(TessalyFrame* mainFrame, wxSharedPtr<DataStore> store)
    : frame(mainFrame), dataStore(store)
{
}

void OverviewCommand::AttachMenu()
{
    wxMenuBar* menuBar = frame->GetMenuBar();
    const int index = menuBar->FindMenu(_("&Quotes"));
    if (index == wxNOT_FOUND)
        return;
    wxMenu* menu = menuBar->GetMenu(static_cast<size_t>(index));
    menu->AppendSeparator();
    menu->Append(ID_QUOTES_OVERVIEW, _("&Overview..."),
                 _("Show quotes, value and answers per month of the quotes the search fields select"));
    frame->Bind(wxEVT_MENU, &OverviewCommand::OnOverview, this, ID_QUOTES_OVERVIEW);
}

void OverviewCommand::OnOverview(wxCommandEvent&)
{
    QuotesPage* page = frame->GetQuotesPage();
    if (!page)
        return;
    const SearchCriteria conditions = page->CurrentSearchCriteria();
    if (!window)
        window = new OverviewWindow(frame, dataStore, [this](const wxString& customer) { SearchCustomer(customer); });
    // The figures are read before the window shows: a new window whose reading failed is destroyed
    // unseen, while one already open stays with its earlier figures.
    if (window->ShowFigures(conditions, clock()))
    {
        window->Show();
        window->Raise();
    }
    else if (!window->IsShown())
        window->Destroy();
}

void OverviewCommand::SearchCustomer(const wxString& customer)
{
    QuotesPage* page = frame->GetQuotesPage();
    if (!page || !page->SetSearchFieldValue(COLUMN_CUSTOMER, customer))
        return;
    frame->GetNotebook()->SetSelection(static_cast<size_t>(frame->GetNotebook()->FindPage(page)));
    // The handler is called directly with an event made here, so it has run before the frame is
    // raised.
    wxCommandEvent search(wxEVT_BUTTON, wxID_FIND);
    page->OnSearch(search);
    frame->Raise();
}

// Quotes > Overview...: opens the overview window over the Quotes page's search, or brings the open one up to date.
#pragma once

#include "data/DataStore.h"

#include <wx/datetime.h>
#include <wx/sharedptr.h>
#include <wx/weakref.h>

#include <functional>

class OverviewWindow;
class TessalyFrame;
class wxCommandEvent;

class OverviewCommand
{
public:
    OverviewCommand(TessalyFrame* frame, wxSharedPtr<DataStore> store);

    /// Adds "Overview..." at the end of the Quotes menu. Call once, after the Quotes menu exists.
    void AttachMenu();
    void OnOverview(wxCommandEvent& event);
    /// Replaces the clock that says which day the overview counts back from.
    void SetClock(const std::function<wxDateTime()>& now) { clock = now; }
    /// The open overview window, or none.
    OverviewWindow* Window() const { return window.get(); }

private:
    /// Searches the Quotes page for the customer's quotes, with that page shown.
    void SearchCustomer(const wxString& customer);

    TessalyFrame* frame;
    wxSharedPtr<DataStore> dataStore;
    wxWeakRef<OverviewWindow> window;
    std::function<wxDateTime()> clock = [] { return wxDateTime::Now(); };
};

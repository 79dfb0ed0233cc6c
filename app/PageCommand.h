// One command of the quotes page run from the menu or the keyboard, held back while a grid cell is being edited.
#pragma once

#include <wx/event.h>

#include <functional>

class QuotesPage;

class PageCommand
{
public:
    using Action = std::function<void(QuotesPage&, wxCommandEvent&)>;

    /// The action is usually one of the page's own handlers (`&QuotesPage::OnSearch`).
    PageCommand(QuotesPage* target, Action run);

    /// False while a grid cell editor is open: keys typed there belong to the cell, never to a command.
    static bool IsAvailable(const QuotesPage& page);

    /// Runs the action unless a cell is being edited.
    void operator()(wxCommandEvent& event) const;
    /// Greys the command's menu item (which also holds back its accelerator) while a cell is being edited; leaves the
    /// page's buttons alone.
    void operator()(wxUpdateUIEvent& event) const;

private:
    QuotesPage* page;
    Action action;
};

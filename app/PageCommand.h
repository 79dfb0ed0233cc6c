// One command of a page run from the menu or the keyboard, held back while a grid cell is being edited.
#pragma once

#include <wx/event.h>

#include <functional>

class TablePage;

class PageCommand
{
public:
    /// The page a command acts on when it runs: the page shown, or always the same one.
    using Target = std::function<TablePage*()>;
    using Action = std::function<void(TablePage&, wxCommandEvent&)>;

    /// The action is usually one of the page's own handlers (`&TablePage::OnSearch`).
    PageCommand(Target target, Action run);
    PageCommand(TablePage* page, Action run);

    /// False while a grid cell editor is open: keys typed there belong to the cell, never to a command.
    static bool IsAvailable(const TablePage& page);

    /// Runs the action unless a cell is being edited or there is no page to act on.
    void operator()(wxCommandEvent& event) const;
    /// Greys the command's menu item (which also holds back its accelerator) while a cell is being edited or there is
    /// no page to act on; leaves the page's buttons alone.
    void operator()(wxUpdateUIEvent& event) const;

private:
    Target page;
    Action action;
};

// The menu of the pages' commands, each with its shortcut, run by the shown page's own handlers.
#pragma once

#include "app/PageCommand.h"

#include <vector>

class wxFrame;

class QuotesMenu
{
public:
    /// Adds the pages' commands to the frame's menu bar, routes them to the page shown (printing and the PDF export
    /// only to the quotes page, greyed while another is shown; Add, Save, Delete, conflicts and the CSV export to the
    /// page whose grid has the focus, focusedPage), and names each shortcut in the tooltip of every page's button
    /// with the same id. Call once, after the frame has its menu bar.
    static void Attach(wxFrame* frame, const PageCommand::Target& shownPage, const PageCommand::Target& focusedPage,
                       const std::vector<TablePage*>& pages);
};

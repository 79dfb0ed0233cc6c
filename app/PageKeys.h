// Keys of the pages that have no menu item: Ctrl+1/2/3 for the tabs, Ctrl+F, Enter in a search text field, Delete on
// selected rows.
#pragma once

#include "app/PageCommand.h"

#include <vector>

class wxBookCtrlBase;
class wxFrame;

class PageKeys
{
public:
    /// Binds the keys on the frame and the pages; each runs the page's own handler, never while a cell is edited.
    /// Ctrl+1 shows the notebook's first page, Ctrl+2 its second and so on; Ctrl+F goes to the first search field of
    /// the page shown. Call once, after the pages are built.
    static void Attach(wxFrame* frame, wxBookCtrlBase* notebook, const std::vector<TablePage*>& pages);
};

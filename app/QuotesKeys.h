// Keys of the quotes page that have no menu item: Ctrl+F, Enter in a search text field, Delete on selected rows.
#pragma once

class QuotesPage;
class wxFrame;

class QuotesKeys
{
public:
    /// Binds the keys on the frame and the page; each runs the page's own handler, never while a cell is edited.
    /// Call once, after the page is built.
    static void Attach(wxFrame* frame, QuotesPage* page);
};

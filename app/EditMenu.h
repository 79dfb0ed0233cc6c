// The Edit menu: Undo and Redo of the shown page's unsaved changes, and Revert row to stored version.
#pragma once

#include <functional>

class Page;
class wxFrame;

class EditMenu
{
public:
    /// The page the Edit menu works on: the one the user sees.
    using ShownPage = std::function<Page*()>;

    /// Inserts the menu right after File and routes its commands to the page shownPage names at the moment of each
    /// command, so each page keeps its own history. Call once, after the frame has its menu bar.
    static void Attach(wxFrame* frame, const ShownPage& shownPage);
};

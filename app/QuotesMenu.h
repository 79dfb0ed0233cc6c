// The menu of the quotes page's commands, each with its shortcut, run by the page's own handlers.
#pragma once

class QuotesPage;
class wxFrame;

class QuotesMenu
{
public:
    /// Adds the page's commands to the frame's menu bar, routes them to the page, and names each shortcut in the
    /// tooltip of the page's button with the same id. Call once, after the frame has its menu bar.
    static void Attach(wxFrame* frame, QuotesPage* page);
};

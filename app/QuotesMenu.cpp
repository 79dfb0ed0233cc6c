// The menu of the pages' commands: one table row per item, added to the frame's menu bar.
#include "app/QuotesMenu.h"

#include "app/CommandIds.h"
#include "app/PageCommand.h"
#include "pages/QuotesPage.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <map>

namespace
{
const char* const QUOTES_MENU = wxTRANSLATE("&Quotes");
const char* const FILE_MENU = wxTRANSLATE("&File");

/// The page's own handler as a command's action; nothing runs on a page of another kind.
template <typename PageClass> PageCommand::Action Run(void (PageClass::*handler)(wxCommandEvent&))
{
    return [handler](TablePage& page, wxCommandEvent& event)
    {
        if (auto* target = dynamic_cast<PageClass*>(&page))
            (target->*handler)(event);
    };
}

/// The page a command acts on.
enum class Acts
{
    OnShownPage,   // the page whose tab is shown
    OnFocusedPage, // the page inside it whose grid has the focus (a quote's positions), else the page shown
    OnQuotesPage,  // the quotes page, while it is shown
};

struct MenuCommand
{
    const char* menu; // title of the menu that lists the item; a new title makes a new menu before "&Help"
    wxWindowID id;    // the page's button with this id, if any, runs the same handler
    const char* label;
    const char* shortcut;       // as the menu and the button's tooltip show it; "" for none
    const char* help;           // shown in the status bar's first field
    PageCommand::Action action; // runs on the page it acts on; a quotes-only action is greyed on the other pages
    Acts acts;
};

// Items appear in this order; items for a menu that already exists go above its own items.
const MenuCommand MENU_COMMANDS[] = {
    {QUOTES_MENU, wxID_FIND, wxTRANSLATE("S&earch"), "F5", wxTRANSLATE("Search quotes"), Run(&TablePage::OnSearch),
     Acts::OnShownPage},
    {QUOTES_MENU, wxID_RESET, wxTRANSLATE("&Reset search fields"), "Ctrl+R", wxTRANSLATE("Reset search fields"),
     Run(&Page::OnReset), Acts::OnShownPage},
    {QUOTES_MENU, wxID_ADD, wxTRANSLATE("&Add quote"), "Ctrl+N", wxTRANSLATE("Add a new quote entry"),
     Run(&TablePage::OnAdd), Acts::OnFocusedPage},
    {QUOTES_MENU, wxID_SAVE, wxTRANSLATE("&Save"), "Ctrl+S", wxTRANSLATE("Save changes"), Run(&TablePage::OnSave),
     Acts::OnFocusedPage},
    {QUOTES_MENU, wxID_DELETE, wxTRANSLATE("&Delete selected"), "Ctrl+Delete", wxTRANSLATE("Delete selected quotes"),
     Run(&TablePage::OnDelete), Acts::OnFocusedPage},
    {QUOTES_MENU, wxID_CLEAR, wxTRANSLATE("&Clear view"), "Ctrl+L", wxTRANSLATE("Clear quotes view"),
     Run(&Page::OnClear), Acts::OnShownPage},
    {QUOTES_MENU, wxID_PRINT, wxTRANSLATE("&Print quote..."), "Ctrl+P", wxTRANSLATE("Print the selected quotes"),
     Run(&QuotesPage::OnPrintQuotes), Acts::OnQuotesPage},
    {QUOTES_MENU, ID_EXPORT_QUOTES_PDF, wxTRANSLATE("E&xport quote as PDF..."), "",
     wxTRANSLATE("Save the selected quotes as one PDF file per customer"), Run(&QuotesPage::OnExportQuotesPdf),
     Acts::OnQuotesPage},
    {QUOTES_MENU, ID_EMAIL_QUOTE, wxTRANSLATE("E&mail quote..."), "",
     wxTRANSLATE("Send the selected quotes of one customer by email"), Run(&QuotesPage::OnEmailQuote),
     Acts::OnQuotesPage},
    {QUOTES_MENU, ID_MARK_SENT, wxTRANSLATE("Mark as sen&t"), "Ctrl+Shift+S",
     wxTRANSLATE("Mark the selected quotes sent and save them"), Run(&QuotesPage::OnMarkSent), Acts::OnQuotesPage},
    {QUOTES_MENU, ID_MARK_ACCEPTED, wxTRANSLATE("Mar&k as accepted"), "",
     wxTRANSLATE("Mark the selected quotes accepted and save them"), Run(&QuotesPage::OnMarkAccepted),
     Acts::OnQuotesPage},
    {QUOTES_MENU, ID_MARK_DECLINED, wxTRANSLATE("Mark as dec&lined"), "",
     wxTRANSLATE("Mark the selected quotes declined and save them"), Run(&QuotesPage::OnMarkDeclined),
     Acts::OnQuotesPage},
    {QUOTES_MENU, ID_COMBINE_QUOTES, wxTRANSLATE("Com&bine into one quote..."), "Ctrl+Shift+M",
     wxTRANSLATE("Make the selected quotes of one customer positions of the first of them"),
     Run(&QuotesPage::OnCombineQuotes), Acts::OnQuotesPage},
    {QUOTES_MENU, ID_DUPLICATE_QUOTE, wxTRANSLATE("D&uplicate quote"), "Ctrl+D",
     wxTRANSLATE("Save a copy of the cursor's quote and its positions as a new draft"),
     Run(&QuotesPage::OnDuplicateQuote), Acts::OnQuotesPage},
    {QUOTES_MENU, ID_RESOLVE_CONFLICT, wxTRANSLATE("Resolve co&nflict..."), "",
     wxTRANSLATE("Compare a quote another user changed meanwhile and choose a version"), Run(&Page::OnResolveConflict),
     Acts::OnFocusedPage},
    {FILE_MENU, ID_EXPORT_VIEW_CSV, wxTRANSLATE("&Export view as CSV..."), "",
     wxTRANSLATE("Save every row of the view as a CSV file"), Run(&TablePage::OnExportViewCsv), Acts::OnFocusedPage},
};

/// The menu with the title, created before the last menu (Help) when the bar has none of that title yet.
wxMenu* MenuTitled(wxMenuBar* menuBar, const wxString& title)
{
    const int index = menuBar->FindMenu(title);
    if (index != wxNOT_FOUND)
        return menuBar->GetMenu(index);
    auto* menu = new wxMenu;
    const size_t count = menuBar->GetMenuCount();
    menuBar->Insert(count > 0 ? count - 1 : 0, menu, title);
    return menu;
}

wxString MenuLabel(const MenuCommand& command)
{
    const wxString label = wxGetTranslation(command.label);
    return *command.shortcut ? label + "\t" + command.shortcut : label;
}

void NameShortcutInTooltip(TablePage* page, const MenuCommand& command)
{
    if (*command.shortcut)
        page->NameShortcut(command.id, command.shortcut);
}
} // namespace

void QuotesMenu::Attach(wxFrame* frame, const PageCommand::Target& shownPage, const PageCommand::Target& focusedPage,
                        const std::vector<TablePage*>& pages)
{
    wxMenuBar* menuBar = frame->GetMenuBar();
    std::map<wxMenu*, size_t> nextPosition;
    for (const MenuCommand& command : MENU_COMMANDS)
    {
        wxMenu* menu = MenuTitled(menuBar, wxGetTranslation(command.menu));
        const auto [position, first] = nextPosition.emplace(menu, 0);
        // A menu's own items stay below the page's commands, set apart by a line.
        if (first && menu->GetMenuItemCount() > 0)
            menu->InsertSeparator(0);
        menu->Insert(position->second++, command.id, MenuLabel(command), wxGetTranslation(command.help));

        const PageCommand::Target target =
            command.acts == Acts::OnQuotesPage
                ? PageCommand::Target([shownPage]() -> TablePage* { return dynamic_cast<QuotesPage*>(shownPage()); })
            : command.acts == Acts::OnFocusedPage ? focusedPage
                                                  : shownPage;
        const PageCommand route(target, command.action);
        frame->Bind(wxEVT_MENU, route, command.id);
        frame->Bind(wxEVT_UPDATE_UI, route, command.id);
        for (TablePage* page : pages)
            NameShortcutInTooltip(page, command);
    }
}

// Layout, menu commands and schema maintenance handlers of the main window.
#include "app/TessalyFrame.h"

#include "app/BackupCommands.h"
#include "app/OverviewCommand.h"
#include "app/CommandIds.h"
#include "app/DialogAbout.h"
#include "app/DialogConflict.h"
#include "app/DialogHelp.h"
#include "app/DialogShopDetails.h"
#include "app/EditMenu.h"
#include "app/PageCommand.h"
#include "app/PageKeys.h"
#include "app/QuotesMenu.h"
#include "data/DatabaseSchema.h"
#include "data/ShopSettingsImport.h"
#include "data/SqlError.h"
#include "data/StartupDatabase.h"
#include "data/TextUtil.h"
#include "pages/PageDescription.h"
#include "pages/QuotesPage.h"
#include "ui/MessageBoxes.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splash.h>

#include <algorithm>

namespace
{
const wxString QUOTES_PAGE_NAME = "Quotes";
const wxString CUSTOMERS_PAGE_NAME = "Customers";
const wxString PRICES_PAGE_NAME = "Prices";
const wxColour STRIP_COLOUR(100, 100, 250);
const wxColour PAGE_PANEL_COLOUR(100, 255, 100);
const wxColour QUOTES_PAGE_COLOUR(200, 200, 200);
const wxSize STRIP_INITIAL_SIZE(10, 25);
const wxSize PAGE_PANEL_INITIAL_SIZE(10, 100);
const wxSize MIN_FRAME_SIZE(500, 400);
// The strip has no sizer, so Delete is placed by hand to the right of Setup. Its top is given as 0 rather than
// left to default because GTK keeps a lone -1 as a real coordinate and would lift the button above Setup.
const wxPoint DELETE_BUTTON_POSITION(wxDefaultCoord + 100, 0);
const int BORDER = 1;
const int STATUS_FIELD_COUNT = 2;
const int STATUS_FIELD_OUTCOME = 0;
const int STATUS_FIELD_TITLE = 1;
const wxWindowID STATUS_BAR_ID = 0;

template <typename Dialog> void ShowModalDialog(wxWindow* parent)
{
    Dialog dialog(parent);
    dialog.ShowModal();
}

// A question at start-up would otherwise sit behind the splash screen, which stays on top.
void HideSplashScreens()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (auto* splash = dynamic_cast<wxSplashScreen*>(window))
            splash->Hide();
    }
}

} // namespace

TessalyFrame::TessalyFrame(wxWindow* parent, const wxString& title, wxSharedPtr<DataStore> store)
    : wxFrame(parent, wxID_ANY, title), dataStore(store), backupCommands(std::make_unique<BackupCommands>(this, store)),
      overviewCommand(std::make_unique<OverviewCommand>(this, store))
{
    // Whether the maintenance strip exists is decided once per run.
    const bool debug = dataStore->IsDebug();

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    if (debug)
        CreateControlStrip(mainSizer);
    CreatePagePanel(mainSizer);
    SetSizerAndFit(mainSizer);

    CreateMenus();
    PageKeys::Attach(this, notebook, PagesWithInnerPages());
    CreateStatusFields();
    ConnectPages();
    KeepMinimumSizeWhole();
    Maximize();
}

TessalyFrame::~TessalyFrame() = default;

QuotesPage* TessalyFrame::GetQuotesPage() const
{
    return dynamic_cast<QuotesPage*>(FindWindow(QUOTES_PAGE_NAME));
}

TablePage* TessalyFrame::GetShownPage() const
{
    return dynamic_cast<TablePage*>(notebook->GetCurrentPage());
}

TablePage* TessalyFrame::GetFocusedPage() const
{
    TablePage* shown = GetShownPage();
    for (wxWindow* window = wxWindow::FindFocus(); window && window != shown; window = window->GetParent())
    {
        if (auto* inner = dynamic_cast<TablePage*>(window))
            return inner;
    }
    return shown;
}

std::vector<TablePage*> TessalyFrame::PagesWithInnerPages() const
{
    std::vector<TablePage*> all;
    for (TablePage* page : pages)
    {
        all.push_back(page);
        for (Page* inner : page->InnerPages())
        {
            if (auto* innerPage = dynamic_cast<TablePage*>(inner))
                all.push_back(innerPage);
        }
    }
    return all;
}

void TessalyFrame::CreateControlStrip(wxSizer* mainSizer)
{
    auto* strip = new wxPanel(this, wxID_ANY, wxPoint(0, 0), STRIP_INITIAL_SIZE);
    strip->SetBackgroundColour(STRIP_COLOUR);
    auto* setup = new wxButton(strip, ID_SETUP, _("Setup"));
    // Right of Setup even where a desktop draws Setup wider than the usual place of Delete.
    const wxPoint deletePosition(std::max(DELETE_BUTTON_POSITION.x, setup->GetSize().x), DELETE_BUTTON_POSITION.y);
    auto* drop = new wxButton(strip, ID_DELETE, _("Delete"), deletePosition);
    // The strip has no sizer, so it is made as tall as its buttons by hand.
    const int buttonHeight = std::max(setup->GetSize().y, drop->GetSize().y);
    strip->SetMinSize(wxSize(STRIP_INITIAL_SIZE.x, std::max(STRIP_INITIAL_SIZE.y, buttonHeight)));

    Bind(wxEVT_BUTTON, &TessalyFrame::SetupDatabase, this, ID_SETUP);
    Bind(wxEVT_BUTTON, &TessalyFrame::DropTables, this, ID_DELETE);

    mainSizer->Add(strip, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, BORDER);
}

void TessalyFrame::CreatePagePanel(wxSizer* mainSizer)
{
    auto* pagePanel = new wxPanel(this, wxID_ANY, wxPoint(0, 0), PAGE_PANEL_INITIAL_SIZE);
    pagePanel->SetBackgroundColour(PAGE_PANEL_COLOUR);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    notebook = new wxNotebook(pagePanel, wxID_ANY);
    const bool debug = dataStore->IsDebug();
    AddPage(new QuotesPage(notebook, dataStore, QUOTES_PAGE_NAME), _("Quotes"));
    AddPage(new TablePage(notebook, dataStore, CUSTOMERS_PAGE_NAME, PageDescriptions::Customers(debug)),
            _("Customers"));
    AddPage(new TablePage(notebook, dataStore, PRICES_PAGE_NAME, PageDescriptions::Prices(debug)), _("Prices"));
    notebook->SetSelection(0);
    pageSizer->Add(notebook, 1, wxEXPAND, BORDER);
    pagePanel->SetSizerAndFit(pageSizer);

    mainSizer->Add(pagePanel, 1, wxEXPAND | wxALL, BORDER);
}

void TessalyFrame::AddPage(TablePage* page, const wxString& title)
{
    page->SetBackgroundColour(QUOTES_PAGE_COLOUR);
    page->SetConflictChooser(&DialogConflict::Ask);
    for (Page* inner : page->InnerPages())
        inner->SetConflictChooser(&DialogConflict::Ask);
    notebook->AddPage(page, title);
    pages.push_back(page);
}

void TessalyFrame::ConnectPages()
{
    QuotesPage* quotes = GetQuotesPage();
    for (TablePage* page : PagesWithInnerPages())
        page->SetStatusReporter([this](const wxString& text) { ShowStatus(text); });
    for (TablePage* page : pages)
    {
        // The price list and the customer names the quotes page offers are read from these tables.
        if (page != quotes)
            page->SetTableChangedListener([quotes]() { quotes->ReloadPriceList(); });
    }
    quotes->SetTotalsReporter(
        [this](const wxString& totals)
        {
            quotesTotals = totals;
            ShowTotals();
        });
    // What one page said is no news on another.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       ShowStatus(wxString());
                       LoadShownPage();
                       ShowTotals();
                   });
}

void TessalyFrame::ShowTotals()
{
    const bool quotesShown = GetShownPage() == GetQuotesPage();
    SetStatusText(quotesShown ? quotesTotals : wxString(), STATUS_FIELD_TITLE);
}

void TessalyFrame::KeepMinimumSizeWhole()
{
    UpdateMinimumSize();
    // The desktop's theme, and with it the size of every control, is settled only when the window is first shown.
    Bind(wxEVT_SHOW,
         [this](wxShowEvent& event)
         {
             event.Skip();
             if (event.IsShown())
                 CallAfter(&TessalyFrame::UpdateMinimumSize);
         });
}

void TessalyFrame::UpdateMinimumSize()
{
    wxSizer* sizer = GetSizer();
    // As narrow as the widest group of the control row, which then wraps onto as many lines as it needs.
    SetMinSize(MIN_FRAME_SIZE);
    const int width = std::max(GetMinClientSize().x, sizer->CalcMin().x);
    sizer->InformFirstDirection(wxHORIZONTAL, width, -1);
    wxSize whole = sizer->CalcMin();
    whole.IncTo(GetMinClientSize());
    SetMinClientSize(whole);
    Layout();
}

void TessalyFrame::CreateMenus()
{
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_QUIT, _("&Quit\tAlt-F4"), _("Quit the application"));

    auto* helpMenu = new wxMenu;
    helpMenu->Append(ID_HELP, _("&Help\tF1"), _("Application usage documentation"));
    helpMenu->Append(ID_ABOUT, _("&About"), _("Show info about this application"));

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("&File"));
    menuBar->Append(helpMenu, _("&Help"));
    SetMenuBar(menuBar);
    const PageCommand::Target shownPage = [this]() { return GetShownPage(); };
    const PageCommand::Target focusedPage = [this]() { return GetFocusedPage(); };
    QuotesMenu::Attach(this, shownPage, focusedPage, PagesWithInnerPages());
    overviewCommand->AttachMenu();
    backupCommands->AttachMenu();
    // With the backup and database commands, above the line over Quit.
    fileMenu->Insert(fileMenu->GetMenuItemCount() - 2, ID_SHOP_DETAILS, _("&Shop details..."),
                     _("The shop's name, address, VAT and other details printed on quote documents"));
    EditMenu::Attach(this, focusedPage);
    // Help is greyed while a cell is edited, which also holds back F1, like the page's own commands.
    Bind(wxEVT_UPDATE_UI, PageCommand(shownPage, [](TablePage&, wxCommandEvent&) {}), ID_HELP);
}

void TessalyFrame::CreateStatusFields()
{
    // The first field stays free for the menu help strings.
    CreateStatusBar(STATUS_FIELD_COUNT, wxSTB_DEFAULT_STYLE, STATUS_BAR_ID);
}

void TessalyFrame::ShowStatus(const wxString& text)
{
    SetStatusText(text, STATUS_FIELD_OUTCOME);
}

void TessalyFrame::PrepareDatabase()
{
    const wxString path = dataStore->DatabaseFile();
    switch (StartupDatabase::Inspect(*dataStore))
    {
    case StartupDatabase::State::Missing:
        CreateMissingTables(wxString::Format(_("Created a new quote database: %s"), path));
        break;
    case StartupDatabase::State::WithoutQuotesTable:
        HideSplashScreens();
        if (MessageBoxes::Ask(
                wxString::Format(_("The database %s holds no quotes table. Create the tables now?"), path),
                _("No quotes table"), wxICON_QUESTION, MessageBoxes::DefaultAnswer::Yes))
            CreateMissingTables(wxString::Format(_("Created the quote tables in %s"), path));
        break;
    default:
        break;
    }
}

void TessalyFrame::MoveInShopDetails()
{
    const wxString moved = ShopSettingsImport::Run(*dataStore);
    if (!moved.empty())
        ShowStatus(moved);
}

void TessalyFrame::LoadShownPage(bool quiet)
{
    if (TablePage* shown = GetShownPage())
        shown->LoadOnFirstShow(quiet);
}

void TessalyFrame::CreateMissingTables(const wxString& done)
{
    const wxString errors = StartupDatabase::CreateTables(*dataStore);
    // The pages were built before the tables existed, so the quotes page has no price list yet.
    ReloadPriceList();
    if (errors.empty())
    {
        ShowStatus(done);
        return;
    }
    HideSplashScreens();
    MessageBoxes::ShowError(_("The quote tables could not be created:") + "\n\n" + errors, _("Error"));
}

void TessalyFrame::SetupDatabase(wxCommandEvent&)
{
    backupCommands->BackUpBeforeChange();
    const wxString errors = DatabaseSchema::RunSetup(*dataStore);
    ReloadPriceList();
    if (errors.empty())
        MessageBoxes::Inform(_("ALHAMDOLILLAAH, database setup successful."), "BISMILLAAHIRRAHMAANIRRAHEEM");
    else
        MessageBoxes::Inform(errors);
}

void TessalyFrame::DropTables(wxCommandEvent&)
{
    // One stray click would otherwise wipe every quote; on a server, those of every PC.
    const wxString server = dataStore->ServerLocation();
    const wxString question =
        server.empty() ? wxString(_("All quotes would be permanently deleted from the database. Are you sure?"))
                       : wxString::Format(_("All quotes on the server %s would be permanently deleted for "
                                            "every PC that uses it. Are you sure?"),
                                          server);
    if (!MessageBoxes::Ask(question, _("Are you sure?"), wxICON_WARNING, MessageBoxes::DefaultAnswer::No))
        return;
    backupCommands->BackUpBeforeChange();
    const wxString statement = DatabaseSchema::DropTables();
    QueryResult rows;
    wxString text;
    const bool dropped = dataStore->ExecuteAndDescribe(statement, rows, text);
    // Without the Prices table no quote has a price any more.
    ReloadPriceList();
    if (dropped)
        MessageBoxes::Inform(_("ALHAMDOLILLAAH, tables dropped successfully.") + "\n\n" + text);
    else
        ShowSqlError(text, statement);
}

void TessalyFrame::OnClose(wxCloseEvent& event)
{
    // When the desktop session ends the close cannot be refused, so there is no point in asking.
    if (event.CanVeto() &&
        !ConfirmDiscardUnsavedOnEveryPage(_("Following rows are unsaved, are you sure you want to quit?")))
    {
        event.Veto();
        return;
    }
    Destroy();
}

bool TessalyFrame::ConfirmDiscardUnsavedOnEveryPage(const wxString& question)
{
    for (size_t index = 0; index < pages.size(); ++index)
    {
        if (!pages[index]->HoldsUnsavedWork())
            continue;
        // The question lists rows by their place in the grid, so their page is shown while it asks.
        notebook->SetSelection(index);
        if (!pages[index]->ConfirmDiscardUnsaved(question))
            return false;
    }
    return true;
}

void TessalyFrame::DatabaseReplaced()
{
    dataStore->CompleteSchema();
    // A backup made before the settings were kept in the database holds none.
    MoveInShopDetails();
    ReloadPriceList();
    for (TablePage* page : pages)
        page->LoadQuery(page->BuildSearchQuery());
}

void TessalyFrame::ReloadPriceList()
{
    if (QuotesPage* quotes = GetQuotesPage())
        quotes->ReloadPriceList();
}

void TessalyFrame::OnQuit(wxCommandEvent&)
{
    // Not forced, so the close handler may still keep the window open for unsaved rows.
    Close();
}

void TessalyFrame::OnHelp(wxCommandEvent&)
{
    // F1 typed into a cell editor belongs to the cell, like every other key there.
    if (!PageCommand::IsAvailable(*GetShownPage()))
        return;
    ShowModalDialog<DialogHelp>(this);
}

void TessalyFrame::OnAbout(wxCommandEvent&)
{
    ShowModalDialog<DialogAbout>(this);
}

void TessalyFrame::OnShopDetails(wxCommandEvent&)
{
    DialogShopDetails dialog(this, dataStore);
    if (dialog.ShowModal() == wxID_OK)
        ShowStatus(_("The shop details were saved in the database; every PC uses them from its next document."));
}

// Kept last because clang-format would indent whatever follows the closing macro.
// clang-format off
wxBEGIN_EVENT_TABLE(TessalyFrame, wxFrame)
    EVT_CLOSE(TessalyFrame::OnClose)
    EVT_MENU(ID_QUIT, TessalyFrame::OnQuit)
    EVT_MENU(ID_ABOUT, TessalyFrame::OnAbout)
    EVT_MENU(ID_HELP, TessalyFrame::OnHelp)
    EVT_MENU(ID_SHOP_DETAILS, TessalyFrame::OnShopDetails)
wxEND_EVENT_TABLE()

// The main window: the debug-only schema maintenance strip, the notebook of the quotes, customers and prices pages,
// menus and status bar.
#pragma once

#include "data/DataStore.h"

#include <wx/frame.h>
#include <wx/sharedptr.h>

#include <memory>
#include <vector>

class BackupCommands;
class OverviewCommand;
class Page;
class QuotesPage;
class TablePage;
class wxNotebook;
class wxSizer;

class TessalyFrame : public wxFrame
{
public:
    TessalyFrame(wxWindow* parent, const wxString& title, wxSharedPtr<DataStore> store);
    ~TessalyFrame() override;

    QuotesPage* GetQuotesPage() const;
    /// The pages in the order of their tabs: quotes, customers, prices.
    const std::vector<TablePage*>& GetPages() const { return pages; }
    /// The page whose tab is shown.
    TablePage* GetShownPage() const;
    /// The page inside the shown one whose grid or buttons have the focus (a quote's positions), else the shown page;
    /// Add, Save, Delete, Undo and the like act on it.
    TablePage* GetFocusedPage() const;
    /// The pages of the tabs and the pages shown inside them.
    std::vector<TablePage*> PagesWithInnerPages() const;
    wxNotebook* GetNotebook() const { return notebook; }
    BackupCommands& GetBackupCommands() const { return *backupCommands; }
    OverviewCommand& GetOverviewCommand() const { return *overviewCommand; }

    /// At start-up: creates a missing database file with the quote tables, or offers to create the tables in a file
    /// that has none, and says so in the status bar. A file that has them, or a server, is left alone.
    void PrepareDatabase();
    /// Moves the shop details of config.ini's [Shop] section into a database that holds none yet, and says so in the
    /// status bar.
    void MoveInShopDetails();
    /// Fills the shown page from the database unless it was shown before; every page does so when first shown. Quiet
    /// leaves the status bar to what the start-up said.
    void LoadShownPage(bool quiet = false);

    /// Asks, page by page with its tab shown, before unsaved rows are lost to the action; false when the user said No.
    bool ConfirmDiscardUnsavedOnEveryPage(const wxString& question);
    /// After the database was replaced (by a restore): brings an older file up to the current schema, reads the price
    /// list and the shop's settings again and shows every page's search anew.
    void DatabaseReplaced();

    /// Creates both tables and records the schema version; every failure goes into one box at the end.
    void SetupDatabase(wxCommandEvent& event);
    /// Drops both tables; the engine stops at the first table that is missing.
    void DropTables(wxCommandEvent& event);

private:
    void CreateControlStrip(wxSizer* mainSizer);
    void CreatePagePanel(wxSizer* mainSizer);
    void AddPage(TablePage* page, const wxString& title);
    /// The quotes page's choices and prices follow the price list as soon as the prices page changed it.
    void ConnectPages();
    void CreateMenus();
    void CreateStatusFields();
    void ShowStatus(const wxString& text);
    /// The second field shows the quotes' totals while the quotes page is shown, else the program's name.
    void ShowTotals();
    void CreateMissingTables(const wxString& done);
    /// Keeps the window from being made smaller than the size at which every control is whole.
    void KeepMinimumSizeWhole();
    void UpdateMinimumSize();

    void OnClose(wxCloseEvent& event);
    /// The quotes page takes the price list and the customer names from the database as it is now.
    void ReloadPriceList();
    void OnQuit(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    /// File > Shop details...: the shop's settings in a form; OK saves them in the database for every PC's next
    /// document.
    void OnShopDetails(wxCommandEvent& event);

    wxSharedPtr<DataStore> dataStore;
    std::unique_ptr<BackupCommands> backupCommands;
    std::unique_ptr<OverviewCommand> overviewCommand;
    wxNotebook* notebook = nullptr;
    std::vector<TablePage*> pages;
    wxString quotesTotals; // what the quotes page last said of its rows; empty before its first search

    wxDECLARE_EVENT_TABLE();
};

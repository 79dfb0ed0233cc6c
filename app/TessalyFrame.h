// The main window: the debug-only schema maintenance strip, the quotes page, menus and status bar.
#pragma once

#include "data/DataStore.h"

#include <wx/frame.h>
#include <wx/sharedptr.h>

#include <memory>

class BackupCommands;
class QuotesPage;
class wxSizer;

class TessalyFrame : public wxFrame
{
public:
    /// Command and control identifiers of the main window.
    enum CommandId
    {
        ID_QUIT = 1000,
        ID_HELP = 1001,
        ID_ABOUT = 1002,
        ID_SETUP = 1003,
        ID_DELETE = 1004,
        ID_EXPORT_QUOTES_PDF = 1005,
        ID_EXPORT_VIEW_CSV = 1006,
        ID_BACK_UP_NOW = 1007,
        ID_RESTORE_BACKUP = 1008,
        ID_DATABASE_INFORMATION = 1009
    };

    TessalyFrame(wxWindow* parent, const wxString& title, wxSharedPtr<DataStore> store);
    ~TessalyFrame() override;

    QuotesPage* GetQuotesPage() const;
    BackupCommands& GetBackupCommands() const { return *backupCommands; }

    /// Creates both tables and records the schema version; every failure goes into one box at the end.
    void SetupDatabase(wxCommandEvent& event);
    /// Drops both tables; the engine stops at the first table that is missing.
    void DropTables(wxCommandEvent& event);

private:
    void CreateControlStrip(wxSizer* mainSizer);
    void CreatePagePanel(wxSizer* mainSizer);
    void CreateMenus();
    void CreateStatusFields();
    /// Keeps the window from being made smaller than the size at which every control is whole.
    void KeepMinimumSizeWhole();
    void UpdateMinimumSize();

    void OnClose(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    wxSharedPtr<DataStore> dataStore;
    std::unique_ptr<BackupCommands> backupCommands;

    wxDECLARE_EVENT_TABLE();
};

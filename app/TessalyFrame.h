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

    void OnClose(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    wxSharedPtr<DataStore> dataStore;
    std::unique_ptr<BackupCommands> backupCommands;

    wxDECLARE_EVENT_TABLE();
};

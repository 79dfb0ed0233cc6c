// Test fixture: a real QuotesPage in a frame, on a temporary database, with every message box recorded.
#pragma once

#include "pages/PageGridTable.h"
#include "pages/QuotesPage.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/print.h>

#include <memory>
#include <string>
#include <vector>

class QuotesPageFixture : public testing::Test
{
protected:
    enum Column
    {
        INDICATOR,
        STAGE,
        MESSAGE,
        CONTROLS,
        QID,
        NAME,
        CUSTOMER,
        MATERIAL,
        SIZE,
        PRICE,
        GENERATED,
        UPDATED,
        STATUS,
        QUANTITY,
        TOTAL
    };

    ~QuotesPageFixture() override;

    /// Writes config.ini (with extraConfig appended), creates the database schema, and builds the page.
    void CreatePage(bool debug = false, const std::string& extraConfig = std::string());
    /// Like CreatePage, but inside the program's main window, with its menus and keys.
    void CreateMainWindow(const std::string& extraConfig = std::string());
    /// Like CreatePage, but the page's store runs every statement on the given engine.
    void CreatePageOn(std::unique_ptr<DatabaseEngine> engine);
    /// The database file the page works on (on the SQLite engine).
    wxString DatabasePath() const { return dir.File("quotes.db"); }
    /// Writes config.ini with these [Application] entries and builds the page; creates no database.
    void CreatePageWithConfig(const std::string& entries);
    /// Skips the test when its engine cannot be tested in this run.
    void SetUp() override;

    wxGrid* Grid() const { return page->GetGrid(); }
    int Rows() const { return Grid()->GetNumberRows(); }
    wxString Cell(int row, int column) const { return Grid()->GetCellValue(row, column); }
    wxString Stage(int row) const { return Cell(row, STAGE); }
    /// Background of a cell as the grid would paint it.
    wxColour Background(int row, int column) const;
    /// True when every cell of the row has the colour.
    bool RowHasColour(int row, const wxColour& colour) const;
    /// True when every cell of the row is centred horizontally.
    bool RowIsCentred(int row) const;
    /// The entries the cell's editor offers; empty when it is not a choice editor or accepts free text.
    std::vector<wxString> ChoicesOffered(int row, int column) const;
    /// Fails the test when any Save, Delete or Clear writes to the quotes table, so a row that must be passed over
    /// shows an SQL error box if it is written.
    void RefuseWrites(const wxString& statementKinds = "INSERT, UPDATE, DELETE");

    /// Edits a cell as the user would: new text, then the grid's cell-changed event.
    void Edit(int row, int column, const wxString& value);
    void Click(int buttonId);
    /// Searches, answering Yes when the page asks about discarding unsaved rows.
    void SearchDiscardingUnsaved();
    void SetSearchField(const wxString& column, const wxString& value);
    /// Adds a row and fills its fields as a user would.
    void AddQuote(const wxString& name, const wxString& customer, const wxString& material, const wxString& size);
    void SelectRows(std::initializer_list<int> rows);
    /// The selected rows, top first.
    std::vector<int> SelectedRows() const;
    /// The open print preview window, if any.
    static wxPreviewFrame* FindPreviewFrame();

    EngineKind engineKind = EngineKind::SQLITE;
    TempDir dir;
    MessageBoxRecorder boxes;
    std::vector<RecordedBox> startupBoxes; // the boxes the data store showed while the page was created
    std::unique_ptr<TestTarget> target;
    std::unique_ptr<TestDatabase> db;
    wxSharedPtr<DataStore> store;
    wxFrame* frame = nullptr;
    QuotesPage* page = nullptr;

private:
    /// Writes config.ini, creates the database schema once, and opens a fresh store on it.
    void OpenStore(bool debug, const std::string& extraConfig = std::string());
    void OpenStoreWithConfig(const std::string& entries);
    void ShowPage();
};

/// The quotes page fixture on the engine given as the test parameter.
class EngineQuotesPageFixture : public QuotesPageFixture, public testing::WithParamInterface<EngineKind>
{
protected:
    EngineQuotesPageFixture() { engineKind = GetParam(); }
};

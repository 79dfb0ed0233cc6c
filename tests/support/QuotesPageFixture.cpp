/*
 * Builds the real quotes page, alone in a frame or inside the main window, and drives it with the
 * grid calls and events that user input would cause. Each Create method first writes config.ini
 * and opens a store, then builds the window, so one of them must run before any helper that
 * touches the page or its grid. The page works through store, while db is a second way into the
 * database for preparing and checking rows. Boxes shown while the store opens are kept apart from
 * those that the page causes later.
 */
#include "support/QuotesPageFixture.h"

#include "app/DialogConflict.h"
#include "app/TessalyFrame.h"
#include "data/ShopSettingsImport.h"

#include <wx/app.h>
#include <wx/ctrlsub.h>
#include <wx/textentry.h>
#include <wx/tokenzr.h>

#include <algorithm>

QuotesPageFixture::~QuotesPageFixture()
{
    if (frame)
        frame->Destroy();
    // Destroy only schedules a top-level window for deletion. This idle pass deletes it now, while
    // the store, database and directory still exist; as members they go after this body.
    wxTheApp->ProcessIdle();
}

void QuotesPageFixture::SetUp()
{
    // A derived fixture has to choose engineKind in its constructor, because it is read here,
    // before the test body.
    if (!TestTarget::Available(engineKind))
        GTEST_SKIP() << "no test server in this run";
}

void QuotesPageFixture::CreatePage(bool debug, const std::string& extraConfig)
{
    OpenStore(debug, extraConfig);
    ShowPage();
}

void QuotesPageFixture::CreatePageOn(std::unique_ptr<DatabaseEngine> engine)
{
    OpenStore(false);
    // OpenStore has already prepared config.ini and the schema. Only the store is replaced, so
    // statements from db do not pass through the given engine.
    store = wxSharedPtr<DataStore>(new DataStore(std::move(engine)));
    ShowPage();
}

void QuotesPageFixture::CreatePageWithConfig(const std::string& entries)
{
    OpenStoreWithConfig(entries);
    ShowPage();
}

void QuotesPageFixture::CreateMainWindow(const std::string& extraConfig)
{
    OpenStore(false, extraConfig);
    auto* mainWindow = new TessalyFrame(nullptr, "Tessaly", store);
    mainWindow->MoveInShopDetails();
    frame = mainWindow;
    page = mainWindow->GetQuotesPage();
    frame->Show();
}

void QuotesPageFixture::ShowPage()
{
    // As the program does at start-up, with a database that has its tables.
    ShopSettingsImport::Run(*store);
    frame = new wxFrame(nullptr, wxID_ANY, "Test", wxDefaultPosition, wxSize(1200, 700));
    page = new QuotesPage(frame, store, "Quotes");
    page->SetConflictChooser(&DialogConflict::Ask);
    frame->Show();
}

void QuotesPageFixture::OpenStore(bool debug, const std::string& extraConfig)
{
    // Target and database are made once per test. A second Create call therefore finds the rows of
    // the first one, but gets a new config.ini and a new store.
    if (!target)
        target = std::make_unique<TestTarget>(engineKind, dir.Path());
    if (!db)
        db = std::make_unique<TestDatabase>(target->NewStore());
    OpenStoreWithConfig(target->ConfigEntry() + "\nDebug: " + (debug ? "1" : "0") + "\n" + extraConfig);
}

void QuotesPageFixture::OpenStoreWithConfig(const std::string& entries)
{
    dir.Write("config.ini", "[Application]\n" + entries + "\n");
    store = wxSharedPtr<DataStore>(new DataStore);
    // Moving the boxes aside lets a test count from zero once the page is up. Clear drops only
    // recorded boxes, so answers queued before the page was created stay queued.
    startupBoxes = boxes.Boxes();
    boxes.Clear();
}

wxColour QuotesPageFixture::Background(int row, int column) const
{
    return Grid()->GetCellBackgroundColour(row, column);
}

bool QuotesPageFixture::RowHasColour(int row, const wxColour& colour) const
{
    for (int column = 0; column < Grid()->GetNumberCols(); ++column)
    {
        if (Background(row, column) != colour)
            return false;
    }
    return true;
}

bool QuotesPageFixture::RowIsCentred(int row) const
{
    for (int column = 0; column < Grid()->GetNumberCols(); ++column)
    {
        int horizontal = 0;
        int vertical = 0;
        Grid()->GetCellAlignment(row, column, &horizontal, &vertical);
        if (horizontal != wxALIGN_CENTRE)
            return false;
    }
    return true;
}

namespace
{
// Reads what a choice editor holds through its public copy constructor.
class ChoiceEditorView : public wxGridCellChoiceEditor
{
public:
    // The choices are protected members, which a derived class can read only on an object of its
    // own type, hence the copy.
    explicit ChoiceEditorView(const wxGridCellChoiceEditor& editor) : wxGridCellChoiceEditor(editor) {}
    const wxArrayString& Choices() const { return m_choices; }
    bool AllowsOthers() const { return m_allowOthers; }
};
} // namespace

std::vector<wxString> QuotesPageFixture::ChoicesOffered(int row, int column) const
{
    // GetCellEditor hands out a counted reference; the smart pointer releases it on every return
    // path.
    const wxGridCellEditorPtr editor(Grid()->GetCellEditor(row, column));
    const auto* choice = dynamic_cast<const wxGridCellChoiceEditor*>(editor.get());
    if (!choice)
        return {};
    const ChoiceEditorView view(*choice);
    if (view.AllowsOthers())
        return {};
    return std::vector<wxString>(view.Choices().begin(), view.Choices().end());
}

// Creates one trigger per listed kind, so "INSERT, DELETE" gives refuse_INSERT and refuse_DELETE.
// RAISE exists only in SQLite's trigger language, so this needs that engine. The triggers sit in
// the database and stop db's own writes to Quotes too, so test rows must be added first. Naming a
// kind twice fails, as its trigger already exists.
void QuotesPageFixture::RefuseWrites(const wxString& statementKinds)
{
    wxStringTokenizer kinds(statementKinds, ", ", wxTOKEN_STRTOK);
    while (kinds.HasMoreTokens())
    {
        const wxString kind = kinds.GetNextToken();
        db->Query("CREATE TRIGGER refuse_" + kind + " BEFORE " + kind + " ON Quotes BEGIN SELECT RAISE(ABORT, 'no " +
                  kind + " expected'); END");
    }
}

void QuotesPageFixture::Edit(int row, int column, const wxString& value)
{
    // As the grid does: the new text is stored first, and the event reports the old one.
    const wxString old = Grid()->GetCellValue(row, column);
    Grid()->SetCellValue(row, column, value);
    wxGridEvent event(Grid()->GetId(), wxEVT_GRID_CELL_CHANGED, Grid(), row, column);
    event.SetString(old);
    // ProcessEvent runs the handlers before it returns, so a test can check their effect right
    // after Edit.
    Grid()->GetEventHandler()->ProcessEvent(event);
}

void QuotesPageFixture::Click(int buttonId)
{
    // The event goes straight to the page, without looking for a button or asking whether it is
    // enabled.
    wxCommandEvent event(wxEVT_BUTTON, buttonId);
    event.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(event);
}

void QuotesPageFixture::SearchDiscardingUnsaved()
{
    // The answer is queued only if there are unsaved rows. Without a question to take it, it would
    // stay in the queue and answer some later box.
    if (!page->UnsavedRows().empty())
        boxes.QueueAnswer(wxID_YES);
    Click(wxID_FIND);
}

void QuotesPageFixture::SetSearchField(const wxString& column, const wxString& value)
{
    const SearchField& field = page->GetSearchFields().at(column);
    // A control can be both an item container and a text entry, so the field's kind decides as
    // well. Neither call sends a change event.
    if (auto* choice = dynamic_cast<wxItemContainer*>(field.entry); choice && field.kind == FIELD_CHOICE)
        choice->SetStringSelection(value);
    else
        field.entry->ChangeValue(value);
}

void QuotesPageFixture::AddQuote(const wxString& name, const wxString& customer, const wxString& material,
                                 const wxString& size)
{
    // The edits below rely on the page putting the new row at the top, as row 0.
    Click(wxID_ADD);
    Edit(0, NAME, name);
    Edit(0, CUSTOMER, customer);
    Edit(0, MATERIAL, material);
    Edit(0, SIZE, size);
}

void QuotesPageFixture::SelectRows(std::initializer_list<int> rows)
{
    Grid()->ClearSelection();
    // Passing true adds the row to the selection; without it each call would replace the row
    // before.
    for (const int row : rows)
        Grid()->SelectRow(row, true);
}

std::vector<int> QuotesPageFixture::SelectedRows() const
{
    wxArrayInt selected = Grid()->GetSelectedRows();
    std::vector<int> rows(selected.begin(), selected.end());
    // The grid does not promise row order, so sorting lets tests compare with a fixed list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

wxPreviewFrame* QuotesPageFixture::FindPreviewFrame()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        // A closed preview stays in the list of top-level windows until its deferred deletion, and
        // must not be taken for an open one.
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window); preview && !preview->IsBeingDeleted())
            return preview;
    }
    return nullptr;
}

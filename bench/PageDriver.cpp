// User actions on the quotes page, delivered as the toolkit would deliver them.
#include "PageDriver.h"

#include "BenchError.h"

#include "app/BackupCommands.h"
#include "app/CommandIds.h"
#include "app/OverviewCommand.h"
#include "app/OverviewWindow.h"
#include "app/TessalyFrame.h"
#include "constants/QuotesColumns.h"
#include "pages/QuotesPage.h"
#include "resources/Resources.h"

#include <wx/app.h>
#include <wx/ctrlsub.h>
#include <wx/textentry.h>

namespace
{
const wxString APPLICATION_ICON = "aaaa";
// Idle handlers may keep asking for more; the page is idle long before this many passes.
const int MAX_IDLE_PASSES = 50;
} // namespace

PageDriver::~PageDriver()
{
    Close();
}

void PageDriver::Open()
{
    Close();
    wxSharedPtr<DataStore> store(new DataStore);
    frame = new TessalyFrame(nullptr, _("Tessaly"), store);
    frame->SetIcons(Resources::LoadIconBundle(APPLICATION_ICON));
    frame->Show(true);
    frame->GetBackupCommands().AtStartup(wxDateTime::Now());
    page = frame->GetQuotesPage();
    Expect(page != nullptr, "the main window has no quotes page");
    Settle();
}

void PageDriver::Close()
{
    if (!frame)
        return;
    frame->Destroy();
    frame = nullptr;
    page = nullptr;
    // Destroy only schedules the deletion; the next idle pass carries it out.
    wxTheApp->ProcessIdle();
}

void PageDriver::OpenOverview(const wxDateTime& today)
{
    OverviewCommand& command = frame->GetOverviewCommand();
    command.SetClock([today] { return today; });
    wxCommandEvent event(wxEVT_MENU, ID_QUOTES_OVERVIEW);
    frame->GetEventHandler()->ProcessEvent(event);
    Expect(command.Window() != nullptr, "Quotes > Overview... opened no window");
}

void PageDriver::CloseOverview()
{
    if (OverviewWindow* window = frame->GetOverviewCommand().Window())
    {
        window->Destroy();
        wxTheApp->ProcessIdle();
    }
}

long PageDriver::OverviewQuotes() const
{
    const OverviewWindow* window = frame->GetOverviewCommand().Window();
    return window ? window->Figures().Total().quotes : -1;
}

void PageDriver::Click(int buttonId)
{
    wxCommandEvent event(wxEVT_BUTTON, buttonId);
    event.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(event);
}

void PageDriver::ClickLabel(int column)
{
    wxGrid& grid = Grid();
    wxGridEvent event(grid.GetId(), wxEVT_GRID_COL_SORT, &grid, -1, column);
    grid.GetEventHandler()->ProcessEvent(event);
}

RowHistory& PageDriver::History() const
{
    return page->GetHistory();
}

void PageDriver::Edit(int row, int column, const wxString& value)
{
    wxGrid& grid = Grid();
    // As the grid does: the new text is stored first, and the event reports the old one.
    const wxString old = grid.GetCellValue(row, column);
    grid.SetCellValue(row, column, value);
    wxGridEvent event(grid.GetId(), wxEVT_GRID_CELL_CHANGED, &grid, row, column);
    event.SetString(old);
    grid.GetEventHandler()->ProcessEvent(event);
}

void PageDriver::SetSearchField(const wxString& column, const wxString& value)
{
    const auto& fields = page->GetSearchFields();
    const auto field = fields.find(column);
    Expect(field != fields.end(), "no search field " + column);
    auto* choice = dynamic_cast<wxItemContainer*>(field->second.entry);
    if (choice && field->second.kind == FIELD_CHOICE)
        Expect(choice->SetStringSelection(value), "no choice " + value + " in search field " + column);
    else
        field->second.entry->ChangeValue(value);
}

void PageDriver::SelectRows(const std::vector<int>& rows)
{
    wxGrid& grid = Grid();
    grid.ClearSelection();
    for (const int row : rows)
        grid.SelectRow(row, true);
}

void PageDriver::Settle()
{
    wxTheApp->ProcessPendingEvents();
    // Yield runs the native events (sizing, exposure), wx's own pending events and one idle pass.
    wxTheApp->Yield(true);
    // Paints what the last action invalidated now, rather than at the next frame tick.
    if (frame)
        frame->Update();
    for (int pass = 0; pass < MAX_IDLE_PASSES && wxTheApp->ProcessIdle(); ++pass)
    {
    }
}

wxGrid& PageDriver::Grid() const
{
    Expect(page && page->GetGrid(), "the quotes page has no grid");
    return *page->GetGrid();
}

wxString PageDriver::Totals() const
{
    return page->TotalsText();
}

int PageDriver::Rows() const
{
    return Grid().GetNumberRows();
}

wxString PageDriver::Cell(int row, int column) const
{
    return Grid().GetCellValue(row, column);
}

int PageDriver::Column(const wxString& name)
{
    for (const auto& [index, column] : QUOTES_COLUMN_TABLE)
    {
        if (column.columnName == name)
            return index;
    }
    throw BenchError("the quotes page shows no column " + name);
}

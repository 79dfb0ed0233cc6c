// Row states, cell helpers, choice lists and the error-row tooltip of a page.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"
#include "pages/FieldChoiceEditor.h"
#include "pages/PageGridTable.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

#include <wx/clntdata.h>
#include <wx/ctrlsub.h>
#include <wx/tooltip.h>

namespace
{
// Gives the page its checked access to grid cells and keeps a row's status text, colour and
// message in step. New rows from InsertNewRow, stored records and user edits all end in
// SetRowStatus, which writes the status into STAGE_COLUMN and derives the colour from it. That
// stage then steers later behaviour: MarkRowModified asks it whether an edit counts, and
// OnGridMotion picks the tooltip by it. The choice helpers fill cell editors and list controls.
constexpr long TOOLTIP_DELAY_MS = 300;
const char* const MSG_RESOLVE_CONFLICT =
    wxTRANSLATE("Changed by another user meanwhile: double-click its ID to compare and choose.");
} // namespace

bool Page::IsValidRow(int row) const
{
    return row >= 0 && row < grid->GetNumberRows();
}

bool Page::IsValidCell(int row, int column) const
{
    return IsValidRow(row) && column >= 0 && column < grid->GetNumberCols();
}

// A position outside the grid gives empty text, so a caller cannot tell it from an empty cell.
wxString Page::GetTrimmedCellValue(int row, int column) const
{
    if (!IsValidCell(row, column))
        return wxString();
    wxString value = grid->GetCellValue(row, column);
    return value.Trim(true).Trim(false);
}

bool Page::SetCellValueChecked(int row, int column, const wxString& value)
{
    if (!IsValidCell(row, column))
        return false;
    grid->SetCellValue(row, column, value);
    return true;
}

void Page::SetRowStatus(int row, const wxString& status, const wxString& message)
{
    if (!IsValidRow(row) || grid->GetNumberCols() == 0)
        return;
    grid->SetCellValue(row, STAGE_COLUMN, status);
    rowTable->SetRowColour(row, RowStateTable::ColourIndexOfTag(status));
    // An empty message leaves the old text in MESSAGE_COLUMN. A row going from error to modified
    // therefore keeps its error text there, though OnGridMotion no longer shows it.
    if (!message.empty())
        SetCellValueChecked(row, MESSAGE_COLUMN, message);
}

void Page::SetRowValues(int row, const QueryRow& record, const wxString& status, const wxString& message,
                        bool setStatus, bool clearMissing)
{
    if (!IsValidRow(row))
        return;
    for (const auto& [index, column] : columnTable)
    {
        if (index >= grid->GetNumberCols())
            continue;
        const auto value = record.find(column.columnName);
        // A column the record lacks keeps its text unless clearMissing is set; InsertNewRow passes
        // an empty record with clearMissing to blank the mapped cells.
        if (value != record.end())
            grid->SetCellValue(row, index, value->second);
        else if (clearMissing)
            grid->SetCellValue(row, index, wxString());
    }
    if (setStatus)
        SetRowStatus(row, status, message);
}

int Page::InsertNewRow()
{
    // Inserting at the row count appends: with 5 rows the new one gets index 5, which is valid
    // only after InsertRows.
    const int position = insertAtTop ? 0 : grid->GetNumberRows();
    if (!grid->InsertRows(position, 1) || !IsValidRow(position))
        return -1;
    CentreRowCells(position);
    SetRowValues(position, QueryRow(), STATUS_NEW, wxString(), true, true);
    return position;
}

void Page::CentreRowCells(int row)
{
    rowTable->SetRowCentred(row);
}

void Page::SetColumnChoices(int column, const wxArrayString& names)
{
    auto* attr = new wxGridCellAttr;
    attr->SetEditor(new FieldChoiceEditor(names));
    // The grid takes over the attribute and the attribute its editor, so neither is deleted here.
    grid->SetColAttr(column, attr);
}

void Page::SetCellChoices(int row, int column, const wxArrayString& names)
{
    if (!IsValidRow(row))
        return;
    wxGridCellAttrPtr attr = grid->GetOrCreateCellAttrPtr(row, column);
    attr->SetEditor(new FieldChoiceEditor(names));
    grid->RefreshAttr(row, column);
    // Writing the row's own stage back sets its colour again; the empty message leaves the message
    // text alone.
    SetRowStatus(row, GetStage(row), wxString());
}

void Page::FillChoiceControl(wxItemContainer* control, const ChoiceList& list, const wxString& firstEntry,
                             unsigned int index, bool insertEachAtTop)
{
    control->Clear();
    for (const auto& entry : list.entries)
    {
        // Inserting each entry at 0 reverses the list: A, B, C are shown as C, B, A.
        if (insertEachAtTop)
            control->Insert(entry.name, 0, new wxStringClientData(entry.id));
        else
            control->Append(entry.name, new wxStringClientData(entry.id));
    }
    // Added after the loop so that it stands first in either mode. It carries an empty ID and
    // shifts the others, so index 0 selects it and index 1 the entry below.
    if (!firstEntry.empty())
        control->Insert(firstEntry, 0, new wxStringClientData(wxString()));
    if (index < control->GetCount())
        control->SetSelection(static_cast<int>(index));
}

void Page::MarkRowModified(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (RowStateTable::Of(GetStage(row)).editMarksModified)
        SetRowStatus(row, STATUS_MODIFIED, wxString());
}

void Page::OnGridMotion(wxMouseEvent& event)
{
    // Let the grid see the motion too, so drag selection keeps working.
    event.Skip();
    wxWindow* cellArea = grid->GetGridWindow();
    // The mouse position is relative to the visible area, so the scroll offset is added before
    // looking up the cell. Beyond the last row or column the lookup gives no valid cell and the
    // stage stays empty.
    const wxPoint logical = grid->CalcUnscrolledPosition(event.GetPosition());
    const int row = grid->YToRow(logical.y);
    const int column = grid->XToCol(logical.x);
    const wxString stage = IsValidCell(row, column) ? GetStage(row) : wxString();
    wxString tip;
    if (stage == STATUS_ERROR)
        tip = grid->GetCellValue(row, MESSAGE_COLUMN);
    else if (stage == STATUS_OBSOLETE)
        tip = wxGetTranslation(MSG_RESOLVE_CONFLICT);
    else if (IsValidCell(row, column))
        tip = CellTip(row, column);
    // A text cut to fit its cell shows whole in the tooltip.
    if (tip.empty() && stage != STATUS_ERROR && stage != STATUS_OBSOLETE && grid->IsCellTextCut(row, column))
        tip = grid->GetCellValue(row, column);
    if (tip.empty() && stage != STATUS_ERROR)
    {
        cellArea->UnsetToolTip();
        return;
    }
    // SetTip below needs an existing tooltip object, and there is none before the first tip or
    // after UnsetToolTip.
    if (!cellArea->GetToolTip())
        cellArea->SetToolTip(wxString());
    wxToolTip::SetDelay(TOOLTIP_DELAY_MS);
    cellArea->GetToolTip()->SetTip(tip);
}

void Page::OnRefreshCommand(wxCommandEvent& event)
{
    const auto* values = static_cast<const wxInt32*>(event.GetClientData());
    if (!values)
        return;
    MessageBoxes::Inform("refresh " + FormatInt(values[0]) + " " + FormatInt(values[1]));
}

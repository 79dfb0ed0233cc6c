// Page framework: construction, the control row, the grid's layout, and removing entries and rows.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "data/SqlError.h"
#include "data/TextUtil.h"
#include "pages/ControlSizing.h"
#include "pages/FieldTextEditor.h"
#include "pages/NativeControl.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"
#include "pages/RowStateTable.h"
#include "pages/RowWriter.h"
#include "ui/MessageBoxes.h"

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <string_view>

namespace
{
constexpr int GRID_ID = 1000;
constexpr int CONTROL_BORDER = 3;
constexpr int MIN_COLUMN_WIDTH = 5;
const wxSize GRID_MIN_SIZE(300, 120);

wxSizerFlags ControlFlags()
{
    return wxSizerFlags().CentreVertical().Border(wxALL, CONTROL_BORDER);
}
} // namespace

// Only the window and the two empty sizers exist after construction. The controls are registered
// next, by BuildSearchRow among others, and BuildLayout then places them and creates the grid;
// methods that use grid, rowTable or history need BuildLayout to have run.
Page::Page(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name)
    : dataStore(store), pageName(name), topSizer(new wxBoxSizer(wxVERTICAL)),
      controlRowSizer(new wxWrapSizer(wxHORIZONTAL, 0))
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name);
    debugMode = dataStore->IsDebug();
    hideStageColumn = !debugMode;
    hideMessageColumn = !debugMode;
    hideControlsColumn = !debugMode;
}

// Defined here because the header only declares RowHistory, and the unique_ptr needs the complete
// type to delete it.
Page::~Page() = default;

bool Page::CheckPage()
{
    return true;
}

wxWindow* Page::FindControl(const wxString& name) const
{
    for (const auto& control : controls)
    {
        if (control.name == name)
            return control.window;
    }
    return nullptr;
}

std::vector<int> Page::RowsToActOn() const
{
    return grid->RowsToActOn();
}

// Only registers controls in the order of columnFields; BuildControlRow places them later. A
// column whose name is already registered is reported and skipped, so names stay usable as keys
// for FindControl.
void Page::BuildSearchRow()
{
    for (size_t i = 0; i < columnFields.size(); ++i)
    {
        const ColumnField& field = columnFields[i];
        const bool taken = std::any_of(controls.begin(), controls.end(),
                                       [&field](const PageControl& c) { return c.name == field.columnName; });
        if (taken)
            MessageBoxes::Inform(_("Column field already exists"), _("Error"));
        else if (field.gap)
            controls.push_back(PageControl{"Gap" + FormatInt(static_cast<int>(i)), nullptr, false, 0});
        else if (field.searchable)
            BuildSearchField(field);
    }
}

namespace
{
wxString SearchLabelText(const wxString& label)
{
    // TRANSLATORS: a search field's label before its field, e.g. "Name:".
    return wxString::Format(_("%s:"), Translated(label));
}
} // namespace

// Registers the label directly before its control, under the column name plus "Static": column
// "Name" gives "NameStatic", then "Name". BuildControlRow recognises a pair by this order and
// suffix, so changing either would separate labels from their fields.
void Page::BuildSearchField(const ColumnField& field)
{
    auto* label =
        new wxStaticText(this, wxID_ANY, SearchLabelText(field.searchLabel), wxDefaultPosition, field.labelSize, 0);
    controls.push_back(PageControl{field.columnName + "Static", label, false, 0});

    wxWindow* control = nullptr;
    // Both control kinds derive from wxTextEntry, so the search code can reach them through one
    // pointer type.
    wxTextEntry* entry = nullptr;
    if (field.fieldKind == FIELD_CHOICE)
    {
        auto* combo = new wxComboBox(this, field.fieldId, wxEmptyString, wxDefaultPosition, field.fieldSize, 0, nullptr,
                                     wxCB_READONLY);
        control = combo;
        entry = combo;
        NativeControl::KeepOneTabStop(combo);
        KeepGrownToBestSize(combo, field.fieldSize);
    }
    else
    {
        auto* text = new wxTextCtrl(this, field.fieldId, wxEmptyString, wxDefaultPosition, field.fieldSize, 0);
        control = text;
        entry = text;
        KeepGrownToBestSize(text, field.fieldSize);
    }
    NativeControl::SetAccessibleName(control, Translated(field.searchLabel));
    controls.push_back(PageControl{field.columnName, control, true, 0});
    // A search field already registered for the column is kept, not replaced.
    if (!searchFields.count(field.columnName))
        searchFields[field.columnName] = SearchField{entry, field.fieldKind};
}

// The order matters: the table has to be set before the history is built on it and before columns
// are appended, and the columns must exist before ConfigureGridColumns sets them up.
void Page::BuildLayout()
{
    BuildControlRow();

    grid = new PageGrid(this, GRID_ID, KEY_COLUMN);
    rowTable = new PageGridTable;
    // The true hands ownership of the table to the grid; rowTable is only a borrowed pointer and
    // must not be deleted by the page.
    grid->SetTable(rowTable, true, wxGrid::wxGridSelectCells);
    history = std::make_unique<RowHistory>(*rowTable);
    history->SetStepListener([this] { RowsChangedAfterSteps(); });
    grid->SetDefaultEditor(new FieldTextEditor(FIELD_MAX_LENGTH));
    // A stored row keeps the version it was loaded with from its first edit on, for saving and for conflicts.
    rowTable->Store().KeepBasesOnEdit(KEY_COLUMN, FIRST_VALUE_COLUMN);
    // The grid ignores a column width below this limit, so it is set before the columns get their
    // widths.
    grid->SetColMinimalAcceptableWidth(MIN_COLUMN_WIDTH);
    grid->AppendCols(static_cast<int>(columnFields.size()));
    ConfigureGridColumns();
    grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    grid->HideCellEditControl();
    grid->SetSelectionText(COLOUR_GRID_SELECTION);
    grid->SetRowLabelSize(0);
    // The grid scrolls; its columns must not decide how narrow the window may be.
    grid->SetMinSize(grid->FromDIP(GRID_MIN_SIZE));
    grid->Bind(wxEVT_GRID_COL_SORT, &Page::OnColumnSort, this);

    NativeControl::SetAccessibleName(grid, pageName);
    // The cells live in a child window of the grid, which needs the name as well.
    NativeControl::SetAccessibleName(grid->GetGridWindow(), pageName);

    topSizer->Add(controlRowSizer, 0, wxEXPAND | wxALL, CONTROL_BORDER);
    // Proportion 1 gives the grid all the height the control row leaves.
    topSizer->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, CONTROL_BORDER);
    SetSizerAndFit(topSizer);
}

void Page::BuildControlRow()
{
    // The row wraps onto further lines where the page is too narrow. A label moves together with its field, and
    // everything after the first spacer moves as one group that the spacer pushes to the right edge of its line.
    wxBoxSizer* trailing = nullptr;
    // For example, "NameStatic", "Name", a gap and a button give one label and field pair on the
    // wrapping row, then a trailing group holding the spacer and the button.
    for (size_t i = 0; i < controls.size(); ++i)
    {
        const PageControl& control = controls[i];
        if (!control.window)
        {
            // Only the first spacer creates the group; later ones add their space inside it. Its
            // proportion of 1 lets it take the rest of the line, which the stretch spacer then
            // fills.
            if (!trailing)
            {
                trailing = new wxBoxSizer(wxHORIZONTAL);
                controlRowSizer->Add(trailing, wxSizerFlags(1).CentreVertical());
            }
            trailing->AddSpacer(control.spacerSize);
            trailing->AddStretchSpacer(1);
            continue;
        }
        wxSizer* line = trailing ? static_cast<wxSizer*>(trailing) : controlRowSizer;
        const PageControl* field = i + 1 < controls.size() ? &controls[i + 1] : nullptr;
        // The label is paired only with an input that follows it directly and bears its name;
        // otherwise it is added alone.
        if (field && field->window && field->isInput && control.name == field->name + "Static")
        {
            auto* pair = new wxBoxSizer(wxHORIZONTAL);
            pair->Add(control.window, ControlFlags());
            pair->Add(field->window, ControlFlags());
            line->Add(pair, wxSizerFlags().CentreVertical());
            // The field was placed with its label, and a window must not be added to a second
            // sizer.
            ++i;
        }
        else
            line->Add(control.window, ControlFlags());
    }
}

void Page::ConfigureGridColumns()
{
    for (size_t i = 0; i < columnFields.size() && static_cast<int>(i) < grid->GetNumberCols(); ++i)
    {
        const ColumnField& field = columnFields[i];
        const int col = static_cast<int>(i);
        grid->SetColLabelValue(col, Translated(field.gridLabel));
        grid->SetColSize(col, field.width);
        if (field.readOnly)
        {
            // The grid takes over the attribute, so each read-only column gets a new one.
            auto* attr = new wxGridCellAttr;
            attr->SetReadOnly(true);
            grid->SetColAttr(col, attr);
        }
        if (field.hidden)
            grid->HideCol(col);
        if (field.fixedWidth)
            grid->DisableColResize(col);
    }
    ShowColumnsInOrder();
}

// Columns without showAfter form the base order, and the others are then inserted one by one. With
// A, B and C, where C names A, the base is 0, 1 and the result 0, 2, 1.
void Page::ShowColumnsInOrder()
{
    std::vector<int> order;
    std::vector<int> moved;
    for (size_t i = 0; i < columnFields.size() && static_cast<int>(i) < grid->GetNumberCols(); ++i)
        (columnFields[i].showAfter.empty() ? order : moved).push_back(static_cast<int>(i));
    if (moved.empty())
        return;
    for (const int column : moved)
    {
        const auto after = std::find_if(order.begin(), order.end(), [&](int shown)
                                        { return columnFields[shown].columnName == columnFields[column].showAfter; });
        // A name not found in the order so far puts the column at the end. Of two columns naming
        // the same one, the later ends up directly after it, before the earlier.
        order.insert(after == order.end() ? after : after + 1, column);
    }
    grid->SetColumnsOrder(wxArrayInt(order.begin(), order.end()));
}

void Page::RemoveAllRows()
{
    // The rows the steps knew are gone, and the rows that come next are in the order they are loaded in.
    history->Clear();
    grid->HideSortArrow();
    grid->ClearGrid();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
}

wxString Page::GetStage(int row) const
{
    return IsValidRow(row) ? grid->GetCellValue(row, STAGE_COLUMN) : wxString();
}

// Compares the stored UTF-8 bytes exactly, without trimming or ignoring case. The view borrows the
// table's text, so it must not be kept past a change of the row.
bool Page::StageIsOneOf(int row, const std::vector<std::string>& utf8Tags) const
{
    if (!IsValidRow(row))
        return false;
    const std::string_view stage = rowTable->Store().Cell(static_cast<size_t>(row), STAGE_COLUMN);
    return std::any_of(utf8Tags.begin(), utf8Tags.end(), [stage](const std::string& tag) { return stage == tag; });
}

// Checks the referencing tables in turn and stops at the first that uses the key, so messages
// names one table at most per row. A failed query also counts as not deletable. The id is filled
// in even when the answer is false.
bool Page::IsEntryDeletable(int row, wxString& id, wxString& messages)
{
    id = GetTrimmedCellValue(row, KEY_COLUMN);
    // A row without a key is refused without a message.
    if (id.empty())
        return false;
    for (const auto& [referringTable, referringColumn] : references)
    {
        const SearchCriteria criteria = {{referringTable + "." + referringColumn, SearchCriterion{id, true, false}}};
        const wxString statement = dataStore->BuildSelect(referringTable, "", criteria);
        QueryResult rows;
        if (!RunDeleteStatement(statement, rows))
            return false;
        if (!rows.empty())
        {
            messages += wxString::Format(_("(Row: %s) Unable to delete. Entry in use in table: %s"), FormatInt(row),
                                         referringTable) +
                        "\n";
            return false;
        }
    }
    return true;
}

bool Page::DeleteEntry(int row, wxString& messages)
{
    wxString id;
    if (!IsEntryDeletable(row, id, messages))
        return false;
    return DeleteLoadedVersion(row, id, messages);
}

// The delete statement is built from the version the row was loaded with, so a changed entry does
// not match. The reported count of changed rows then tells a real deletion from a miss, and a
// second query finds the reason for the miss.
bool Page::DeleteLoadedVersion(int row, const wxString& id, wxString& messages)
{
    SaveRecord record;
    record.row = row;
    record.id = id;
    RecordLoadedVersion(record);
    const wxString statement = RowWriter(*dataStore, Description()).DeleteStatement(record);
    QueryResult rows;
    if (!RunDeleteStatement(statement, rows))
        return false;
    // An answer without any row is read as an empty record, so it counts as nothing deleted.
    if (ValueOr(rows.empty() ? QueryRow() : rows.front(), SQL_CHANGED_ROWS) == "1")
        return true;
    // Nothing matched: either another user deleted it too, which is what was asked, or changed it.
    const wxString check = "SELECT " + keyColumnName + " FROM " + tableName + " WHERE " + keyColumnName + " = " + id;
    if (!RunDeleteStatement(check, rows))
        return false;
    if (rows.empty())
        return true;
    SetRowStatus(row, STATUS_OBSOLETE, wxGetTranslation(MSG_CHANGED_MEANWHILE));
    messages += wxString::Format(_("(Row: %s) Not deleted: another user changed it meanwhile. Double-click its ID to "
                                   "compare."),
                                 FormatInt(row)) +
                "\n";
    return false;
}

// After a failure, rows deleted earlier have left the grid and those below them have moved up, so
// row indices held by the caller may no longer fit.
bool Page::RunDeleteStatement(const wxString& statement, QueryResult& rows)
{
    wxString error;
    if (dataStore->Execute(statement, rows, error))
        return true;
    RemoveDeletedRows();
    ShowSqlError(error, statement);
    return false;
}

// The list is emptied after use, because the same indices would name other rows on a second call.
// rowsRemoved keeps collecting them.
void Page::RemoveDeletedRows()
{
    if (rowsToRemove.empty())
        return;
    rowTable->DeleteRowSet(rowsToRemove);
    rowsRemoved.insert(rowsRemoved.end(), rowsToRemove.begin(), rowsToRemove.end());
    rowsToRemove.clear();
}

void Page::ReportStatus(const wxString& text) const
{
    // Calling an empty std::function would throw, and a page may have no reporter set.
    if (statusReporter)
        statusReporter(text);
}

// Takes the rows by value because it filters and sorts them. When no valid row is left, the cursor
// and the selection stay as they are.
void Page::SelectListedRows(std::vector<int> rows, bool keepCursor)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return !IsValidRow(row); }), rows.end());
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    // Without a cursor the grid reports column -1; this and the columns before the key become the
    // key column.
    const int column = std::max(grid->GetGridCursorCol(), KEY_COLUMN);
    // Moving the cursor selects its row alone, so the others are added afterwards.
    if (!keepCursor)
        grid->SetGridCursor(rows.front(), column);
    grid->ClearSelection();
    for (const int row : rows)
        grid->SelectRow(row, true);
    grid->MakeCellVisible(rows.front(), column);
}

// RowsChanged runs only after the rows are gone, so what a page derives from them sees the empty
// grid. A refusal changes no rows and clears the status text.
void Page::OnClear(wxCommandEvent&)
{
    if (!ConfirmDiscardUnsaved(_("Following rows are unsaved, are you sure you want to clear?")))
    {
        ReportStatus(wxString());
        return;
    }
    RemoveAllRows();
    ReportStatus(_("View cleared."));
    RowsChanged();
}

std::vector<int> Page::UnsavedRows() const
{
    // The tags are worked out once and shared by all pages, since this runs over every row.
    static const std::vector<std::string> unsavedTags = RowStateTable::Utf8TagsWhere(&RowState::holdsUnsavedWork);
    std::vector<int> rows;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        if (StageIsOneOf(row, unsavedTags))
            rows.push_back(row);
    }
    return rows;
}

namespace
{
// Each row brings its own leading line break, so rows 0 and 2 give "\n0\n2" and no rows give an
// empty text, which ConfirmDiscardUnsaved relies on.
wxString RowList(const std::vector<int>& rows)
{
    wxString list;
    for (const int row : rows)
        list += "\n" + FormatInt(row);
    return list;
}
} // namespace

// Asks the inner pages in the same way. An open cell editor counts as unsaved work and stays open,
// whereas ConfirmDiscardUnsaved closes it.
bool Page::HoldsUnsavedWork() const
{
    const std::vector<Page*> inner = InnerPages();
    return !UnsavedRows().empty() || grid->IsCellEditControlEnabled() ||
           std::any_of(inner.begin(), inner.end(), [](const Page* page) { return page->HoldsUnsavedWork(); });
}

// pages and rows run in parallel, with this page at index 0. If it has unsaved rows 0 and 2 and an
// inner page has row 1, the list reads 0, 2, a blank line, the inner heading, then 1.
bool Page::ConfirmDiscardUnsaved(const wxString& question)
{
    std::vector<Page*> pages = InnerPages();
    pages.insert(pages.begin(), this);
    std::vector<std::vector<int>> rows;
    wxString list;
    for (Page* page : pages)
    {
        // Text still in a cell editor counts as an edit of its row; closing the window would otherwise drop it.
        if (page->grid->IsCellEditControlEnabled())
            page->grid->DisableCellEditControl();
        // Must follow the closing of the editor, whose text may only now have made its row
        // unsaved.
        rows.push_back(page->UnsavedRows());
        if (page != this && !rows.back().empty())
            list += (list.empty() ? "\n" : "\n\n") + page->UnsavedRowsHeading();
        list += RowList(rows.back());
    }
    // Headings are added only for pages with unsaved rows, so an empty list means there is nothing
    // to ask about.
    if (list.empty())
        return true;
    if (MessageBoxes::Ask(question + "\n" + list, _("Are you sure?"), wxICON_QUESTION, MessageBoxes::DefaultAnswer::No))
        return true;
    // The cursor of a page stays where it is while an inner page shows listed rows that belong to it.
    const bool innerListed =
        std::any_of(rows.begin() + 1, rows.end(), [](const std::vector<int>& listed) { return !listed.empty(); });
    // After a No, every page with listed rows selects them; a page without any keeps its
    // selection.
    for (size_t index = 0; index < pages.size(); ++index)
        pages[index]->SelectListedRows(rows[index], index == 0 && innerListed);
    return false;
}

void Page::ShowStoredValue(int row, int column, const wxString& value)
{
    if (!IsValidCell(row, column))
        return;
    // Read before the cell is set, because setting it can itself make the row keep a loaded
    // version.
    const bool hadBase = rowTable->Store().HasBase(static_cast<size_t>(row));
    grid->SetCellValue(row, column, value);
    // The row's loaded version takes the value as well, so that it counts as no change of the user's.
    if (hadBase)
        rowTable->SetBaseValue(row, column, value);
    else
        rowTable->DropBase(row);
}

// The commands every page shares: search, add, save, delete, cell edits and the CSV export of the view.
#include "pages/TablePage.h"

#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"
#include "documents/CsvWriter.h"
#include "pages/ControlSizing.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"
#include "pages/RowStateTable.h"
#include "pages/RowWriter.h"
#include "ui/MessageBoxes.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace
{
// Bound to OnRefreshCommand in BindHandlers as a menu event, so whatever triggers a refresh must
// send this id.
constexpr int REFRESH_COMMAND = 999;
// The -1 leaves the height to the platform's default; the width alone is fixed, and AddButton
// passes the size on to KeepGrownToBestSize.
const wxSize SMALL_BUTTON(50, -1);
// wxTRANSLATE marks the text for the catalogue without translating it, since the constant is set
// up before a language is chosen. OnExportViewCsv translates it when it is used.
const char* const CSV_WILDCARD = wxTRANSLATE("CSV files (*.csv)|*.csv");

using Handler = void (TablePage::*)(wxCommandEvent&);

// Ties a control's name to its window id and the method its click runs. Handlers of Page fit the
// Handler type because a pointer to a base class member converts to one of the derived class.
struct ButtonSpec
{
    const char* name;
    wxWindowID id;
    Handler handler;
};

// The commands BindHandlers connects. A name must match the one BuildControlRow gives the button,
// or the button is taken as absent and stays unbound; an id must also have an entry in the
// tooltips there.
const ButtonSpec BUTTONS[] = {
    {"btnReset", wxID_RESET, &Page::OnReset},     {"btnSearch", wxID_FIND, &TablePage::OnSearch},
    {"btnClear", wxID_CLEAR, &Page::OnClear},     {"btnAdd", wxID_ADD, &TablePage::OnAdd},
    {"btnSave", wxID_SAVE, &TablePage::OnSave},   {"btnDelete", wxID_DELETE, &TablePage::OnDelete},
    {"btnMoveUp", wxID_UP, &TablePage::OnMoveUp}, {"btnMoveDown", wxID_DOWN, &TablePage::OnMoveDown},
};
} // namespace

// The order matters: Describe finds orderColumnIndex, which decides whether the move buttons are
// built, and BindHandlers connects just the buttons that BuildControlRow has created.
TablePage::TablePage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name,
                     const PageDescription& description)
    : Page(parent, store, name)
{
    Describe(description);
    BuildControlRow(description.hasSearchRow, orderColumnIndex >= 0);
    BindHandlers();
    // Long texts show more of themselves on a wide window.
    grid->StretchColumns(description.stretchColumns);
}

TablePage::~TablePage() = default;

// Copies the description into the members that the shared commands read, then derives the order
// column, the insert position and the first search column from it. It has to run before the
// controls are built.
void TablePage::Describe(const PageDescription& description)
{
    tableName = description.tableName;
    keyColumnName = description.keyColumnName;
    generatedColumnIndex = description.generatedColumnIndex;
    updatedColumnIndex = description.updatedColumnIndex;
    columnTable = description.columnTable;
    references = description.references;
    columnFields = description.columnFields;
    duplicateColumns = description.duplicateColumns;
    checkField = description.checkField;
    numberColumns = description.numberColumns;
    words = description.words;
    deleteListColumns = description.deleteListColumns;
    ownedRows = description.ownedRows;
    namedBy = description.namedBy;
    checkRow = description.checkRow;
    refusesDuplicates = description.refusesDuplicates;
    parentTotalColumn = description.parentTotalColumn;
    // The description gives the order column by name, while the grid needs its index. Without a
    // match orderColumnIndex keeps the value it had, and a negative one means that rows have no
    // order of their own.
    for (const auto& [index, column] : columnTable)
    {
        if (!description.orderColumnName.empty() && column.columnName == description.orderColumnName)
            orderColumnIndex = index;
    }
    // Rows with place numbers are not inserted at the top, where a new row would come before those
    // with lower numbers.
    insertAtTop = orderColumnIndex < 0;
    // The search starts past the columns before the first value column, so columnFields must have
    // at least that many entries. When no field is searchable, firstSearchColumn stays empty.
    const auto first = std::find_if(columnFields.begin() + FIRST_VALUE_COLUMN, columnFields.end(),
                                    [](const ColumnField& field) { return field.searchable; });
    if (first != columnFields.end())
        firstSearchColumn = first->columnName;
}

// Appends the controls in the order they are listed: search controls or a caption, a gap, the
// commands, then the move buttons for tables with an order column. BuildLayout comes last because
// it needs the finished list.
void TablePage::BuildControlRow(bool withSearch, bool withMoves)
{
    if (withSearch)
    {
        AddButton("btnReset", _("Reset"), wxID_RESET, SMALL_BUTTON);
        BuildSearchRow();
        AddButton("btnSearch", _("Search"), wxID_FIND, wxDefaultSize);
        AddButton("btnClear", _("Clear"), wxID_CLEAR, SMALL_BUTTON);
    }
    else
        controls.push_back(PageControl{"Caption", new wxStaticText(this, wxID_ANY, wxString()), false, 0});
    // The gap has no window, so code that goes through the controls must expect a null pointer
    // here.
    controls.push_back(PageControl{"Gap", nullptr, false, 0});
    AddButton("btnAdd", _("Add"), wxID_ADD, SMALL_BUTTON);
    AddButton("btnSave", _("Save"), wxID_SAVE, SMALL_BUTTON);
    AddButton("btnDelete", _("Delete"), wxID_DELETE, SMALL_BUTTON);
    if (withMoves)
    {
        AddButton("btnMoveUp", _("Move up"), wxID_UP, wxDefaultSize);
        AddButton("btnMoveDown", _("Move down"), wxID_DOWN, wxDefaultSize);
    }
    BuildLayout();
}

// The page, as the button's parent window, owns and destroys it; the pointer kept in controls is
// for lookup and must not be deleted.
void TablePage::AddButton(const wxString& name, const wxString& label, wxWindowID id, const wxSize& size)
{
    auto* button = new wxButton(this, id, label, wxDefaultPosition, size);
    KeepGrownToBestSize(button, size);
    controls.push_back(PageControl{name, button, false, 0});
}

// Connects the commands to the buttons this page has. Pages without a search row or an order
// column lack some of them, and those entries of BUTTONS are passed over.
void TablePage::BindHandlers()
{
    const std::map<wxWindowID, wxString> tooltips = {
        {wxID_RESET, _("Reset search fields")},
        {wxID_FIND, wxGetTranslation(words.searchTip)},
        {wxID_CLEAR, wxGetTranslation(words.clearTip)},
        {wxID_ADD, wxGetTranslation(words.addTip)},
        {wxID_SAVE, _("Save changes")},
        {wxID_DELETE, wxGetTranslation(words.deleteTip)},
        {wxID_UP, _("Move the row under the cursor one place up")},
        {wxID_DOWN, _("Move the row under the cursor one place down")},
    };
    for (const auto& button : BUTTONS)
    {
        wxWindow* control = FindControl(button.name);
        if (!control)
            continue;
        // at() throws for an id without a tooltip, so a new entry in BUTTONS needs one in the map
        // above.
        SetButtonTip(button.id, tooltips.at(button.id));
        Bind(wxEVT_BUTTON, button.handler, this, button.id);
    }
    Bind(wxEVT_GRID_CELL_CHANGED, &TablePage::OnCellChanged, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &TablePage::OnCellRightClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &TablePage::OnCellDoubleClick, this);
    Bind(wxEVT_GRID_EDITOR_SHOWN, &TablePage::OnEditorShown, this);
    // Mouse events do not travel up to parent windows as grid events do, so motion has to be bound
    // on the window inside the grid that receives it.
    grid->GetGridWindow()->Bind(wxEVT_MOTION, &Page::OnGridMotion, static_cast<Page*>(this));
    Bind(wxEVT_MENU, &Page::OnRefreshCommand, static_cast<Page*>(this), REFRESH_COMMAND);
}

// The plain tip is remembered even when the button does not exist, and the shortcut is added only
// to the text shown. Setting either one again therefore never doubles the shortcut in the tooltip.
void TablePage::SetButtonTip(wxWindowID id, const wxString& tip)
{
    buttonTips[id] = tip;
    wxWindow* button = FindWindow(id);
    if (!button)
        return;
    const auto shortcut = shortcuts.find(id);
    button->SetToolTip(shortcut == shortcuts.end() ? tip : tip + " (" + shortcut->second + ")");
}

// Works in either order with SetButtonTip: a shortcut named first is picked up when the tip is
// set, and one named later makes the stored tip be set again.
void TablePage::NameShortcut(wxWindowID id, const wxString& shortcut)
{
    shortcuts[id] = shortcut;
    const auto tip = buttonTips.find(id);
    if (tip != buttonTips.end())
        SetButtonTip(id, tip->second);
}

wxString TablePage::EntriesFound(size_t count) const
{
    return TranslatePlural(words.found, count, FormatCount(count));
}

void TablePage::OnSearch(wxCommandEvent&)
{
    if (!ConfirmDiscardUnsaved(_("Following rows are unsaved, are you sure you want to search?")))
    {
        // An empty text clears what an earlier command reported, as the search did not take place.
        ReportStatus(wxString());
        return;
    }
    Search();
}

void TablePage::LoadOnFirstShow(bool quiet)
{
    if (shownOnce)
        return;
    // Set before the search, so a failed first search is not repeated each time the page is shown.
    // A grid that already has rows counts as shown too.
    shownOnce = true;
    if (grid->GetNumberRows() == 0)
        Search(quiet);
}

// BeforeSearch runs first, so what it changes can still enter the query. RowsChanged follows a
// failed load as well, and quiet silences the failure text in the status bar along with the count.
void TablePage::Search(bool quiet)
{
    BeforeSearch();
    const bool loaded = LoadQueryRows(BuildSearchQuery());
    if (!quiet)
        ReportSearch(loaded);
    RowsChanged();
}

void TablePage::ReportSearch(bool loaded)
{
    // Failure is tested before the row count, since an empty grid after a failed load does not
    // mean that nothing matches.
    if (!loaded)
        ReportStatus(_("The search failed."));
    else if (grid->GetNumberRows() == 0)
        ReportStatus(wxGetTranslation(words.noneFound));
    else
        ReportStatus(EntriesFound(static_cast<size_t>(grid->GetNumberRows())));
}

// Runs the hooks in a fixed order: AddAllowed may refuse, BeforeAdd acts while the row does not
// exist yet, and PrepareNewRow fills it. The history step is recorded once the row has its values
// and its status.
void TablePage::OnAdd(wxCommandEvent&)
{
    if (!AddAllowed())
        return;
    BeforeAdd();
    const int row = InsertNewRow();
    if (row < 0)
        return;
    PrepareNewRow(row);
    SetRowStatus(row, STATUS_NEW, wxString());
    GetHistory().RecordInserted(_("Add row"), {row});
    RowsChanged();
    ReportStatus(wxGetTranslation(words.added));
    // The first field can be typed at once; typing opens the cell's editor.
    grid->GoToCell(row, firstEditColumn);
    grid->SetFocus();
}

void TablePage::PrepareNewRow(int) {}

// Neither call depends on how the save went, so the listener must cope with being told when
// nothing was written.
void TablePage::OnSave(wxCommandEvent& event)
{
    Page::OnSave(event);
    RowsChanged();
    NotifyTableChanged();
}

void TablePage::NotifyTableChanged() const
{
    if (tableChanged)
        tableChanged();
}

// Goes from the chosen rows through the count of owned rows and the question to the deletion row
// by row. Rows are first collected in rowsToRemove, and RemoveDeletedRows then takes them out of
// the grid. History, status text and listener follow, and the box with failures comes last.
void TablePage::OnDelete(wxCommandEvent&)
{
    std::vector<int> rows = RowsToActOn();
    // A row the page shows but does not own is neither listed nor deleted.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int row)
                              { return RowStateTable::Of(GetStage(row)).onDelete == RowDeletion::Never; }),
               rows.end());
    if (rows.empty())
        return;
    // Counted before the question, so that the user is told what goes along with each entry. If
    // counting fails, the command ends before anything is deleted.
    OwnedCounts owned;
    if (!CountOwnedRows(rows, owned))
    {
        ReportStatus(_("Nothing deleted."));
        return;
    }
    if (!MessageBoxes::Ask(DeleteQuestion(rows, owned), _("Are you sure?"), wxICON_INFORMATION,
                           MessageBoxes::DefaultAnswer::No))
    {
        ReportStatus(wxString());
        return;
    }

    // Sorting through reverse iterators gives descending order: rows 2, 7 and 5 are handled as 7,
    // 5, 2.
    std::sort(rows.rbegin(), rows.rend());
    wxString messages;
    // Deleted rows leave the grid together, so deleting many costs one pass over the grid; a failure's box makes
    // those deleted so far leave first. Highest first, so a row leaving never moves one still to come.
    rowsToRemove.clear();
    rowsRemoved.clear();
    removedUnsaved.clear();
    deletedStored = false;
    std::vector<int> listed;
    for (const int row : rows)
    {
        // The length before the call shows whether this row added a text. Only rows that did are
        // selected again at the end, so the selection matches what the box lists.
        const size_t reported = messages.length();
        if (DeleteConfirmedRow(row, messages))
            rowsToRemove.push_back(row);
        else if (messages.length() > reported)
            listed.push_back(row);
    }
    RemoveDeletedRows();
    RecordDeletion();
    ReportDeleted(rowsRemoved.size(), rows.size() - rowsRemoved.size());
    RowsChanged();
    // Counts rows that left the grid, including ones never saved, so the listener may be told
    // although the database is unchanged.
    if (!rowsRemoved.empty())
        NotifyTableChanged();
    if (messages.empty())
        return;
    MessageBoxes::Warn(_("One or more entries could not be deleted:\n\n") + messages, _("Error"));
    // The box names the rows where they were; they have moved up past the rows that left.
    for (int& row : listed)
        row -= static_cast<int>(
            std::count_if(rowsRemoved.begin(), rowsRemoved.end(), [row](int gone) { return gone < row; }));
    SelectListedRows(listed);
}

// Rows without a key are left out because nothing in the database can belong to them; ListedRow
// then finds no count for them.
bool TablePage::CountOwnedRows(const std::vector<int>& rows, OwnedCounts& counts)
{
    std::vector<wxString> ids;
    for (const int row : rows)
    {
        const wxString id = GetTrimmedCellValue(row, KEY_COLUMN);
        if (!id.empty())
            ids.push_back(id);
    }
    return RowWriter(*dataStore, Description()).CountOwnedRows(ids, counts);
}

// Sorts the listed rows into stored and never saved. Just unsaved rows give the milder question,
// just stored ones the warning about the database, and a mixture gives the warning with the
// unsaved rows in a paragraph of their own.
wxString TablePage::DeleteQuestion(const std::vector<int>& rows, const OwnedCounts& owned) const
{
    // Rows that were never saved are only in the grid; the database loses nothing by their going.
    wxString stored;
    wxString unsaved;
    for (const int row : rows)
        (GetTrimmedCellValue(row, KEY_COLUMN).empty() ? unsaved : stored) += "\n" + ListedRow(row, owned);
    if (stored.empty())
        return _("Following rows were never saved and would be removed from the list. Are you sure?\n") + unsaved;
    wxString question = _("Following rows would be permanently deleted from the database. Are you sure?\n") + stored;
    if (!unsaved.empty())
        question += "\n\n" + _("Following rows were never saved and are only removed from the list:\n") + unsaved;
    return question;
}

wxString TablePage::ListedRow(int row, const OwnedCounts& counts) const
{
    const wxString id = GetTrimmedCellValue(row, KEY_COLUMN);
    wxString line = id.empty() ? wxString::Format(_("(Row: %s)"), FormatInt(row))
                               : wxString::Format(_("(Row: %s, ID: %s)"), FormatInt(row), id);
    for (size_t i = 0; i < deleteListColumns.size(); ++i)
    {
        const int column = deleteListColumns[i];
        line += wxString(i == 0 ? ": " : ", ") + grid->GetColLabelValue(column) + ": \"" +
                GetTrimmedCellValue(row, column) + "\"";
    }
    // Entry i of counts belongs to entry i of ownedRows, so the two must keep the same order. A
    // key missing from a count owns no rows there, and the line says nothing about that table.
    for (size_t i = 0; i < ownedRows.size() && i < counts.size(); ++i)
    {
        const auto count = counts[i].find(id);
        if (count != counts[i].end())
            line += " " + TranslatePlural(ownedRows[i].listed, count->second, FormatCount(count->second));
    }
    return line;
}

// True means the row may leave the grid, not that a statement ran. The check for a missing key
// must come first, as the later branches rest on the row's stage and could refuse a row that has
// nothing stored.
bool TablePage::DeleteConfirmedRow(int row, wxString& messages)
{
    // A row without a key exists only in the grid, whatever its state; an entry another user deleted is gone already.
    if (GetTrimmedCellValue(row, KEY_COLUMN).empty() || IsDeletedMeanwhile(row))
    {
        // The image has to be taken now, because the row can no longer be read once it has left
        // the grid.
        removedUnsaved.emplace_back(row, GetHistory().Capture(row));
        return true;
    }
    // A row that was written but not read back has an entry in the database, so it is deleted
    // there even if its stage alone would not allow it.
    if (RowStateTable::Of(GetStage(row)).onDelete == RowDeletion::DeleteStored || IsSavedButNotReadBack(row))
    {
        // Set before the attempt, so the history ends even when DeleteEntry then reports a
        // failure.
        deletedStored = true;
        return DeleteEntry(row, messages);
    }
    messages += wxString::Format(_("(Row: %s) Not deleted: the row has unsaved changes. Save or clear them first."),
                                 FormatInt(row)) +
                "\n";
    return false;
}

// One row that went to the database is enough to clear the history. Unsaved rows removed by the
// same command then cannot be brought back either.
void TablePage::RecordDeletion()
{
    // Rows that were only in the grid come back with Undo; once the database has changed, the steps before no
    // longer match what it holds.
    if (deletedStored)
        GetHistory().Clear();
    else
        GetHistory().RecordRemoved(removedUnsaved.size() == 1 ? _("Delete row") : _("Delete rows"),
                                   std::move(removedUnsaved));
    removedUnsaved.clear();
}

// With three rows chosen and one refused, the text for two deleted entries is followed by "1 not
// deleted."; with none kept, the second part is left out.
void TablePage::ReportDeleted(size_t deleted, size_t kept) const
{
    wxString status = TranslatePlural(words.deleted, deleted, FormatCount(deleted));
    if (kept > 0)
        status += " " + wxString::Format(_("%s not deleted."), FormatCount(kept));
    ReportStatus(status);
}

// The grid already holds the new value here, and the event's string is the old one. The image of
// the row before the edit is built before MarkRowModified changes its status, so that the history
// step can restore both.
void TablePage::OnCellChanged(wxGridEvent& event)
{
    if (!TakeStoredForm(event.GetRow(), event.GetCol(), event.GetString()))
        return;
    const RowImage before = RowBeforeEdit(event);
    MarkRowModified(event);
    // Checked again after the marking, so that the hook is not given a row number past the end of
    // the grid.
    if (event.GetRow() < grid->GetNumberRows())
        CellChanged(event.GetRow(), event.GetCol());
    RecordCellEdit(event, before);
}

void TablePage::CellChanged(int, int) {}

// Veto keeps the editor from opening, while Skip lets the grid go on and open it.
void TablePage::OnEditorShown(wxGridEvent& event)
{
    if (CanEditCell(event.GetRow(), event.GetCol()))
        event.Skip();
    else
        event.Veto();
}

bool TablePage::CanEditCell(int row, int)
{
    return GetStage(row) != STATUS_READ_ONLY;
}

void TablePage::OnMoveUp(wxCommandEvent&)
{
    MoveCursorRow(-1);
}

void TablePage::OnMoveDown(wxCommandEvent&)
{
    MoveCursorRow(1);
}

// The validity check also refuses moves past either end: from row 0 upwards the other row is -1.
// Beyond that, the page must own the row, and a save must either write it already or do so once it
// is marked modified.
bool TablePage::IsMovable(int row) const
{
    if (!IsValidRow(row))
        return false;
    const RowState& state = RowStateTable::Of(GetStage(row));
    return state.onDelete != RowDeletion::Never && (state.writtenBySave || state.editMarksModified);
}

// Swaps two neighbouring rows but leaves the place numbers where they were. If rows 3 and 4 hold
// the numbers 30 and 40, moving row 4 up puts its record in row 3 with 30, and the other in row 4
// with 40.
void TablePage::MoveCursorRow(int offset)
{
    const int row = grid->GetGridCursorRow();
    const int other = row + offset;
    if (orderColumnIndex < 0 || !IsMovable(row) || !IsMovable(other))
    {
        ReportStatus(IsValidRow(row) ? _("The row cannot move there.") : wxString());
        return;
    }
    // Closing the editor stores what was typed in it, so the value is in its row before the images
    // are taken and the rows change places.
    if (grid->IsCellEditControlEnabled())
        grid->DisableCellEditControl();
    // Moving row 4 up and moving row 3 down are the same swap; from here on first is the upper row
    // of the pair.
    const int first = std::min(row, other);
    const std::vector<std::pair<int, RowImage>> befores = {{first, GetHistory().Capture(first)},
                                                           {first + 1, GetHistory().Capture(first + 1)}};
    // Both numbers are read before the rows are reordered, since the reordering carries each row's
    // values along.
    const wxString firstPlace = grid->GetCellValue(first, orderColumnIndex);
    const wxString secondPlace = grid->GetCellValue(first + 1, orderColumnIndex);
    // ReorderRows takes an order for the whole grid. With five rows and first at 3 it becomes 0,
    // 1, 2, 4, 3.
    std::vector<std::uint32_t> order(static_cast<size_t>(grid->GetNumberRows()));
    for (size_t index = 0; index < order.size(); ++index)
        order[index] = static_cast<std::uint32_t>(index);
    std::swap(order[static_cast<size_t>(first)], order[static_cast<size_t>(first) + 1]);
    GetTable()->ReorderRows(order);
    // Each row takes the number of the place it moved to; the grid shows them in the order of their numbers.
    for (const auto& [place, number] : {std::pair(first, firstPlace), std::pair(first + 1, secondPlace)})
    {
        SetCellValueChecked(place, orderColumnIndex, number);
        // A movable row that an edit does not mark is one that a save writes anyway, such as a new
        // one; it keeps its status so that it is not taken for a stored record.
        if (RowStateTable::Of(GetStage(place)).editMarksModified)
            SetRowStatus(place, STATUS_MODIFIED, wxString());
    }
    // Both images go into one step, so a single Undo puts back the two rows together.
    GetHistory().RecordChanges(offset < 0 ? _("Move up") : _("Move down"), befores);
    // The cursor follows the moved row, so pressing the button again moves the same record on. The
    // column is kept, or 0 when the grid has none.
    grid->SetGridCursor(other, std::max(grid->GetGridCursorCol(), 0));
    grid->ClearSelection();
    grid->SelectRow(other);
    grid->MakeCellVisible(other, std::max(grid->GetGridCursorCol(), 0));
}

// In a conflict cell the event is not skipped, so the double-click resolves the conflict and no
// editor opens over it.
void TablePage::OnCellDoubleClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (IsConflictCell(row, event.GetCol()))
    {
        ResolveConflict(row);
        return;
    }
    CellDoubleClicked(row, event.GetCol());
    // The grid's own handling still opens the editor of an editable cell.
    event.Skip();
}

void TablePage::CellDoubleClicked(int, int) {}

// The event is taken without Skip, so a right click goes no further than this page.
void TablePage::OnCellRightClick(wxGridEvent&) {}

void TablePage::OnExportViewCsv(wxCommandEvent&)
{
    const wxString path = ChooseSaveFile(_("Export view as CSV"), pageName + ".csv", wxGetTranslation(CSV_WILDCARD));
    // An empty path means that the user cancelled, which is not reported as an error.
    if (path.empty())
    {
        ReportStatus(wxString());
        return;
    }
    std::vector<CsvWriter::Row> records;
    wxString error;
    // The file is written only after the rows were gathered. Both calls put their reason into
    // error, so one report serves either failure.
    if (!ExportRows(records, error) || !CsvWriter::WriteFile(path, records, error))
    {
        ReportFileNotWritten(path, error);
        return;
    }
    // The header is no row of data.
    const size_t rows = records.empty() ? 0 : records.size() - 1;
    ReportStatus(wxString::Format(wxPLURAL("Exported %s row to %s.", "Exported %s rows to %s.", rows),
                                  FormatCount(rows), wxFileName(path).GetFullName()));
}

// The status bar gets just the file name, for want of room, while the box shows the full path and
// the reason.
void TablePage::ReportFileNotWritten(const wxString& path, const wxString& reason) const
{
    ReportStatus(wxString::Format(_("%s was not written."), wxFileName(path).GetFullName()));
    MessageBoxes::ShowError(_("The file could not be written:\n") + path + "\n\n" + reason, _("Error"));
}

// The default cannot fail and leaves the error text alone; an override that returns false should
// fill it, as the box shows it to the user.
bool TablePage::ExportRows(std::vector<std::vector<wxString>>& rows, wxString&)
{
    rows = ViewRows();
    return true;
}

// Three grid rows give four records, with the labels in record 0 and grid row r in record r + 1.
// Columns to the right of the updated stamp are left out, and columnFields must be in the order of
// the grid columns.
std::vector<std::vector<wxString>> TablePage::ViewRows() const
{
    // The key, the table's fields and the time stamps, as the grid shows them.
    std::vector<std::vector<wxString>> rows(static_cast<size_t>(grid->GetNumberRows()) + 1);
    for (int column = KEY_COLUMN; column <= updatedColumnIndex; ++column)
        rows.front().push_back(columnFields[static_cast<size_t>(column)].gridLabel);
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        auto& values = rows[static_cast<size_t>(row) + 1];
        for (int column = KEY_COLUMN; column <= updatedColumnIndex; ++column)
            values.push_back(grid->GetCellValue(row, column));
    }
    return rows;
}

// The dialog is set up at the first export, when the page has its top-level window, and is then
// kept. A chooser set beforehand is used in its place.
wxString TablePage::ChooseSaveFile(const wxString& title, const wxString& defaultName, const wxString& wildcard)
{
    if (!chooseSaveFile)
        chooseSaveFile = SaveFileChooser::Dialog(wxGetTopLevelParent(this));
    return chooseSaveFile(title, defaultName, wildcard);
}

// The quotes page: its columns, control row, price rule and the handlers of its buttons and grid.
#include "pages/QuotesPage.h"

#include "constants/QuotesColumns.h"
#include "data/TextUtil.h"
#include "pages/ControlSizing.h"
#include "pages/FieldTextEditor.h"
#include "pages/PageGridTable.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

#include <wx/button.h>
#include <wx/combobox.h>

#include <algorithm>

namespace
{
constexpr int REFRESH_COMMAND = 999;
const wxSize SMALL_BUTTON(50, -1);

struct ButtonSpec
{
    const char* name;
    wxWindowID id;
    const char* tooltip;
};

const ButtonSpec BUTTONS[] = {
    {"btnReset", wxID_RESET, "Reset search fields"}, {"btnSearch", wxID_FIND, "Search quotes"},
    {"btnClear", wxID_CLEAR, "Clear quotes view"},   {"btnAdd", wxID_ADD, "Add a new quote entry"},
    {"btnSave", wxID_SAVE, "Save changes"},          {"btnDelete", wxID_DELETE, "Delete selected quotes"},
};

ColumnField Column(const wxString& name, const wxString& label, int width, bool readOnly, bool hidden)
{
    ColumnField field;
    field.columnName = name;
    field.gridLabel = label;
    field.width = width;
    field.readOnly = readOnly;
    field.hidden = hidden;
    return field;
}

ColumnField SearchableColumn(ColumnField field, int kind, const wxSize& fieldSize)
{
    field.searchLabel = field.gridLabel;
    field.searchable = true;
    field.labelSize = wxDefaultSize;
    field.fieldSize = fieldSize;
    field.fieldKind = kind;
    return field;
}

// The size the page description gives the search control of a column.
wxSize GivenFieldSize(const std::vector<ColumnField>& fields, const wxString& columnName)
{
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const ColumnField& candidate) { return candidate.columnName == columnName; });
    return field == fields.end() ? wxDefaultSize : field->fieldSize;
}

} // namespace

QuotesPage::QuotesPage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name) : Page(parent, store, name)
{
    tableName = TABLE_QUOTES;
    keyColumnName = COLUMN_QID;
    generatedColumnIndex = 10;
    updatedColumnIndex = 11;
    columnTable = QUOTES_COLUMN_TABLE;
    references = QUOTES_REFERENCES;
    derivedColumns = {PRICE_COLUMN};
    deriveValues = [this](int row) { UpdatePrice(row); };
    DescribeColumns();

    AddButton("btnReset", _("Reset"), wxID_RESET, SMALL_BUTTON);
    BuildSearchRow();
    AddButton("btnSearch", _("Search"), wxID_FIND, wxDefaultSize);
    AddButton("btnClear", _("Clear"), wxID_CLEAR, SMALL_BUTTON);
    controls.push_back(PageControl{"Gap", nullptr, false, 0});
    AddButton("btnAdd", _("Add"), wxID_ADD, SMALL_BUTTON);
    AddButton("btnSave", _("Save"), wxID_SAVE, SMALL_BUTTON);
    AddButton("btnDelete", _("Delete"), wxID_DELETE, SMALL_BUTTON);
    BuildLayout();

    ReloadPriceList();
    OfferCustomerNames();
    BindHandlers();
    // Long names and customers show more of themselves on a wide window.
    grid->StretchColumns({NAME_COLUMN, CUSTOMER_COLUMN});
}

QuotesPage::~QuotesPage() = default;

void QuotesPage::DescribeColumns()
{
    columnFields = {
        Column(QUOTES_COLUMN_INDICATOR, "", 5, true, false),
        Column(QUOTES_COLUMN_STAGE, "Stage", 60, true, hideStageColumn),
        Column(QUOTES_COLUMN_MESSAGE, "Message", 50, true, hideMessageColumn),
        Column(QUOTES_COLUMN_CONTROLS, "Controls", 60, true, hideControlsColumn),
        Column(QUOTES_COLUMN_QID, "ID", 30, true, false),
        SearchableColumn(Column(QUOTES_COLUMN_NAME, "Name", 200, false, false), FIELD_TEXT, wxSize(200, -1)),
        SearchableColumn(Column(QUOTES_COLUMN_CUSTOMER, "Customer", 250, false, false), FIELD_TEXT, wxSize(200, -1)),
        SearchableColumn(Column(QUOTES_COLUMN_MATERIAL, "Material", 80, false, false), FIELD_CHOICE, wxSize(50, -1)),
        SearchableColumn(Column(QUOTES_COLUMN_SIZE, "Size", 80, false, false), FIELD_CHOICE, wxSize(50, -1)),
        SearchableColumn(Column(QUOTES_COLUMN_PRICE, "Price", 70, true, false), FIELD_TEXT, wxSize(80, -1)),
        Column(QUOTES_COLUMN_DATETIME_GENERATED, "Generated", 150, true, false),
        Column(QUOTES_COLUMN_DATETIME_UPDATED, "Updated", 150, true, false),
        Column(QUOTES_COLUMN_STATUS, "Status", 120, true, !debugMode),
    };
    columnFields[KEY_COLUMN].searchLabel = "ID";
    // The row marker and the debug columns keep their widths; the user may widen the quote's own columns.
    for (const int column : {0, 1, 2, 3, 12})
        columnFields[column].fixedWidth = true;
}

void QuotesPage::AddButton(const wxString& name, const wxString& label, wxWindowID id, const wxSize& size)
{
    auto* button = new wxButton(this, id, label, wxDefaultPosition, size);
    KeepGrownToBestSize(button, size);
    controls.push_back(PageControl{name, button, false, 0});
}

void QuotesPage::BindHandlers()
{
    const std::map<wxWindowID, void (QuotesPage::*)(wxCommandEvent&)> handlers = {
        {wxID_RESET, &Page::OnReset},   {wxID_FIND, &QuotesPage::OnSearch}, {wxID_CLEAR, &Page::OnClear},
        {wxID_ADD, &QuotesPage::OnAdd}, {wxID_SAVE, &Page::OnSave},         {wxID_DELETE, &QuotesPage::OnDelete},
    };
    for (const auto& button : BUTTONS)
    {
        wxWindow* control = FindControl(button.name);
        if (!control)
            continue;
        control->SetToolTip(button.tooltip);
        Bind(wxEVT_BUTTON, handlers.at(button.id), this, button.id);
    }
    Bind(wxEVT_GRID_CELL_CHANGED, &QuotesPage::OnCellChanged, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &QuotesPage::OnCellRightClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &QuotesPage::OnCellDoubleClick, this);
    grid->GetGridWindow()->Bind(wxEVT_MOTION, &Page::OnGridMotion, static_cast<Page*>(this));
    Bind(wxEVT_MENU, &Page::OnRefreshCommand, static_cast<Page*>(this), REFRESH_COMMAND);
}

void QuotesPage::RefreshChoiceLists()
{
    const auto material = searchFields.find(QUOTES_COLUMN_MATERIAL);
    const auto size = searchFields.find(QUOTES_COLUMN_SIZE);
    wxASSERT(material != searchFields.end() && size != searchFields.end());
    bool grown = false;
    for (const auto& [field, list] :
         {std::pair(material, &dataStore->GetMaterials()), std::pair(size, &dataStore->GetSizes())})
    {
        if (field == searchFields.end())
            continue;
        if (auto* choice = dynamic_cast<wxItemContainer*>(field->second.entry))
            FillChoiceControl(choice, *list, SEARCH_ALL, 0, false);
        if (auto* window = dynamic_cast<wxWindow*>(field->second.entry))
            grown = GrowToBestSize(window, GivenFieldSize(columnFields, field->first)) || grown;
    }
    if (grown)
        Layout();
    SetColumnChoices(MATERIAL_COLUMN, dataStore->GetMaterials().names);
    SetColumnChoices(SIZE_COLUMN, dataStore->GetSizes().names);
}

void QuotesPage::OfferCustomerNames()
{
    auto* attr = new wxGridCellAttr;
    const wxSharedPtr<DataStore> store = dataStore;
    attr->SetEditor(new FieldTextEditor(FIELD_MAX_LENGTH,
                                        [store]() -> const std::vector<wxString>& { return store->CustomerNames(); }));
    grid->SetColAttr(CUSTOMER_COLUMN, attr);
}

void QuotesPage::ReloadPriceList()
{
    // Without a readable price list no pair has a price, so Save refuses new quotes rather than pricing them wrongly;
    // the search that follows reports why the database cannot be read.
    wxString error;
    dataStore->RefreshPriceList(error);
    dataStore->RefreshCustomerNames(error);
    RefreshChoiceLists();
}

void QuotesPage::OnSearch(wxCommandEvent&)
{
    if (!ConfirmDiscardUnsaved("search"))
    {
        ReportStatus(wxString());
        return;
    }
    // Another PC may have changed the price list or the customers meanwhile.
    ReloadPriceList();
    if (!LoadQueryRows(BuildSearchQuery()))
        ReportStatus(_("The search failed."));
    else if (grid->GetNumberRows() == 0)
        ReportStatus(_("No quotes found."));
    else
        ReportStatus(FormatQuantity(static_cast<size_t>(grid->GetNumberRows()), _("quote"), _("quotes")) + " " +
                     _("found."));
}

void QuotesPage::OnAdd(wxCommandEvent&)
{
    RefreshChoiceLists();
    const int rowsBefore = grid->GetNumberRows();
    InsertNewRow();
    if (grid->GetNumberRows() == rowsBefore)
        return;
    SetCellChoices(0, MATERIAL_COLUMN, dataStore->GetMaterials().names);
    SetCellChoices(0, SIZE_COLUMN, dataStore->GetSizes().names);
    SetRowStatus(0, STATUS_NEW, wxString());
    ReportStatus(_("New quote added at the top."));
    // The name can be typed at once; typing opens the cell's editor.
    grid->GoToCell(0, NAME_COLUMN);
    grid->SetFocus();
}

void QuotesPage::OnDelete(wxCommandEvent&)
{
    std::vector<int> rows = RowsToActOn();
    wxString list;
    for (const int row : rows)
        list += "\n(Row: " + FormatInt(row) + ", ID: " + GetTrimmedCellValue(row, KEY_COLUMN) + "): Name: \"" +
                GetTrimmedCellValue(row, NAME_COLUMN) + "\"";
    if (list.empty())
        return;
    if (!MessageBoxes::Ask("Following rows would be permanently deleted from the database. Are you sure?\n" + list,
                           "Are you sure?", wxICON_INFORMATION, MessageBoxes::DefaultAnswer::No))
    {
        ReportStatus(wxString());
        return;
    }

    std::sort(rows.rbegin(), rows.rend());
    wxString messages;
    // Deleted rows leave the grid together, so deleting many costs one pass over the grid; a failure's box makes
    // those deleted so far leave first. Highest first, so a row leaving never moves one still to come.
    rowsToRemove.clear();
    rowsRemoved.clear();
    std::vector<int> listed;
    for (const int row : rows)
    {
        const size_t reported = messages.length();
        if (DeleteConfirmedRow(row, messages))
            rowsToRemove.push_back(row);
        else if (messages.length() > reported)
            listed.push_back(row);
    }
    RemoveDeletedRows();
    ReportDeleted(rowsRemoved.size(), rows.size() - rowsRemoved.size());
    if (messages.empty())
        return;
    MessageBoxes::Warn("One or more entries could not be deleted:\n\n" + messages, "Error");
    // The box names the rows where they were; they have moved up past the rows that left.
    for (int& row : listed)
        row -= static_cast<int>(std::count_if(rowsRemoved.begin(), rowsRemoved.end(), [row](int gone) { return gone < row; }));
    SelectListedRows(listed);
}

bool QuotesPage::DeleteConfirmedRow(int row, wxString& messages)
{
    // A row without a key exists only in the grid, whatever its state; a quote another user deleted is gone already.
    if (GetTrimmedCellValue(row, KEY_COLUMN).empty() || IsDeletedMeanwhile(row))
        return true;
    if (RowStateTable::Of(GetStage(row)).onDelete == RowDeletion::DeleteStored || IsSavedButNotReadBack(row))
        return DeleteEntry(row, messages);
    messages += "(Row: " + FormatInt(row) + ") Not deleted: the row has unsaved changes. Save or clear them first.\n";
    return false;
}

void QuotesPage::ReportDeleted(size_t deleted, size_t kept) const
{
    wxString status = FormatQuantity(deleted, _("quote"), _("quotes")) + " " + _("deleted.");
    if (kept > 0)
        status += " " + FormatCount(kept) + " " + _("not deleted.");
    ReportStatus(status);
}

void QuotesPage::OnCellChanged(wxGridEvent& event)
{
    MarkRowModified(event);
    const int column = event.GetCol();
    if (event.GetRow() < grid->GetNumberRows() && (column == MATERIAL_COLUMN || column == SIZE_COLUMN))
        UpdatePrice(event.GetRow());
}

void QuotesPage::OnCellDoubleClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (IsConflictCell(row, event.GetCol()))
    {
        ResolveConflict(row);
        return;
    }
    if (event.GetCol() == PRICE_COLUMN && IsValidRow(row))
    {
        const wxString shownPrice = grid->GetCellValue(row, PRICE_COLUMN);
        UpdatePrice(row);
        // A stored row showing a price it does not store holds an unsaved change.
        if (grid->GetCellValue(row, PRICE_COLUMN) != shownPrice && RowStateTable::Of(GetStage(row)).matchesStored)
            SetRowStatus(row, STATUS_MODIFIED, wxString());
    }
    // The grid's own handling still opens the editor of an editable cell.
    event.Skip();
}

void QuotesPage::OnCellRightClick(wxGridEvent&) {}

void QuotesPage::UpdatePrice(int row)
{
    if (!IsValidRow(row))
        return;
    SetCellValueChecked(
        row, PRICE_COLUMN,
        dataStore->PriceFor(GetTrimmedCellValue(row, MATERIAL_COLUMN), GetTrimmedCellValue(row, SIZE_COLUMN)));
}

// The quotes page: its columns, control row, price rule and the handlers of its buttons and grid.
#include "pages/QuotesPage.h"

#include "constants/QuotesColumns.h"
#include "data/TextUtil.h"
#include "pages/ControlSizing.h"
#include "pages/FieldTextEditor.h"
#include "pages/PageGridTable.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>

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

QuotesPage::QuotesPage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name)
    : Page(parent, store, name), quotesDataStore(store)
{
    tableName = TABLE_QUOTES;
    keyColumnName = COLUMN_QID;
    generatedColumnIndex = 10;
    updatedColumnIndex = 11;
    columnTable = QUOTES_COLUMN_TABLE;
    references = QUOTES_REFERENCES;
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
}

void QuotesPage::AddButton(const wxString& name, const wxString& label, wxWindowID id, const wxSize& size)
{
    // Sized to their labels rather than to the desktop's wide default button, so the whole row fits smaller screens.
    auto* button = new wxButton(this, id, label, wxDefaultPosition, size, wxBU_EXACTFIT);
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
         {std::pair(material, &quotesDataStore->GetMaterials()), std::pair(size, &quotesDataStore->GetSizes())})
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
    SetColumnChoices(MATERIAL_COLUMN, quotesDataStore->GetMaterials().names);
    SetColumnChoices(SIZE_COLUMN, quotesDataStore->GetSizes().names);
}

void QuotesPage::OfferCustomerNames()
{
    auto* attr = new wxGridCellAttr;
    const wxSharedPtr<DataStore> store = quotesDataStore;
    attr->SetEditor(new FieldTextEditor(FIELD_MAX_LENGTH,
                                        [store]() -> const std::vector<wxString>& { return store->CustomerNames(); }));
    grid->SetColAttr(CUSTOMER_COLUMN, attr);
}

void QuotesPage::ReloadPriceList()
{
    // Without a readable price list no pair has a price, so Save refuses new quotes rather than pricing them wrongly;
    // the search that follows reports why the database cannot be read.
    wxString error;
    quotesDataStore->RefreshPriceList(error);
    quotesDataStore->RefreshCustomerNames(error);
    RefreshChoiceLists();
}

void QuotesPage::OnSearch(wxCommandEvent&)
{
    if (!ConfirmDiscardUnsaved("search"))
        return;
    // Another PC may have changed the price list or the customers meanwhile.
    ReloadPriceList();
    LoadQuery(BuildSearchQuery());
}

void QuotesPage::OnAdd(wxCommandEvent&)
{
    RefreshChoiceLists();
    const int rowsBefore = grid->GetNumberRows();
    InsertNewRow();
    if (grid->GetNumberRows() == rowsBefore)
        return;
    SetCellChoices(0, MATERIAL_COLUMN, quotesDataStore->GetMaterials().names);
    SetCellChoices(0, SIZE_COLUMN, quotesDataStore->GetSizes().names);
    SetRowStatus(0, STATUS_NEW, wxString());
    // The name can be typed at once; typing opens the cell's editor.
    grid->GoToCell(0, NAME_COLUMN);
    grid->SetFocus();
}

void QuotesPage::OnDelete(wxCommandEvent&)
{
    const wxArrayInt selected = grid->GetSelectedRows();
    wxString list;
    for (const int row : selected)
        list += "\n(Row: " + FormatInt(row) + ", ID: " + GetTrimmedCellValue(row, KEY_COLUMN) + "): Name: \"" +
                GetTrimmedCellValue(row, NAME_COLUMN) + "\"";
    if (list.empty())
        return;
    if (wxMessageBox(
            FitForMessageBox("Following rows would be permanently deleted from the database. Are you sure?\n" + list),
            "Are you sure?", wxYES_NO | wxICON_INFORMATION) != wxYES)
        return;

    wxArrayInt rows = grid->GetSelectedRows();
    rows.Sort([](int* a, int* b) { return *b - *a; });
    wxString messages;
    // Rows leave the grid together at the end, so deleting many costs one pass over the grid.
    std::vector<int> removed;
    for (const int row : rows)
    {
        if (DeleteConfirmedRow(row, messages))
            removed.push_back(row);
    }
    GetTable()->DeleteRowSet(removed);
    if (!messages.empty())
        wxMessageBox(FitForMessageBox("One or more entries could not be deleted:\n\n" + messages), "Error",
                     wxOK | wxCENTRE | wxICON_EXCLAMATION);
}

bool QuotesPage::DeleteConfirmedRow(int row, wxString& messages)
{
    const wxString stage = GetStage(row);
    const bool stored = !GetTrimmedCellValue(row, KEY_COLUMN).empty();
    // A new quote, or one whose first save failed, exists only in the grid.
    if (stage == STATUS_NEW || (stage == STATUS_ERROR && !stored))
        return true;
    if (stage == STATUS_IDLE || stage == STATUS_SAVED)
        return DeleteEntry(row, messages);
    if (stored)
        messages +=
            "(Row: " + FormatInt(row) + ") Not deleted: the row has unsaved changes. Save or clear them first.\n";
    return false;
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
        const wxString stage = GetStage(row);
        if (grid->GetCellValue(row, PRICE_COLUMN) != shownPrice && (stage == STATUS_IDLE || stage == STATUS_SAVED))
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
        quotesDataStore->PriceFor(GetTrimmedCellValue(row, MATERIAL_COLUMN), GetTrimmedCellValue(row, SIZE_COLUMN)));
}

// The quotes page: its price rule, the Material and Size choices from the price list, and the Customer editor.
#include "pages/QuotesPage.h"

#include "constants/QuotesColumns.h"
#include "data/TextUtil.h"
#include "pages/ControlSizing.h"
#include "pages/EmptyGridHint.h"
#include "pages/FieldTextEditor.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"
#include "pages/RowStateTable.h"

#include <wx/combobox.h>

#include <algorithm>

namespace
{
// The size the page description gives the search control of a column.
wxSize GivenFieldSize(const std::vector<ColumnField>& fields, const wxString& columnName)
{
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const ColumnField& candidate) { return candidate.columnName == columnName; });
    return field == fields.end() ? wxDefaultSize : field->fieldSize;
}
} // namespace

QuotesPage::QuotesPage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name)
    : TablePage(parent, store, name, PageDescriptions::Quotes(store->IsDebug()))
{
    derivedColumns = {PRICE_COLUMN};
    deriveValues = [this](int row) { UpdatePrice(row); };
    followValues = [this](int row) { UpdateTotal(row); };
    firstEditColumn = NAME_COLUMN;
    ReloadPriceList();
    RefreshChoiceLists();
    OfferCustomerNames();
    SetUpStatusColumn();
    CreatePositionsPane();
    SetUpTotalColumn();
    emptyHint = new EmptyGridHint(grid, _("No quotes yet. Press Add (Ctrl+N) to make your first quote, or set up your "
                                          "shop under File > Shop details..."));
    GetTable()->SetRowCountListener([this]() { emptyHint->Follow(); });
}

QuotesPage::~QuotesPage() = default;

void QuotesPage::RefreshChoiceLists(bool keepChosen)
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
        {
            const wxString chosen = keepChosen ? choice->GetStringSelection() : wxString();
            FillChoiceControl(choice, *list, wxGetTranslation(SEARCH_ALL), 0, false);
            if (!chosen.empty() && choice->FindString(chosen, true) != wxNOT_FOUND)
                choice->SetSelection(choice->FindString(chosen, true));
        }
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
    const wxArrayString materialsBefore = dataStore->GetMaterials().names;
    const wxArrayString sizesBefore = dataStore->GetSizes().names;
    wxString error;
    dataStore->RefreshPriceList(error);
    dataStore->RefreshCustomerNames(error);
    // The currency and validity the page shows follow the shop's settings, which another PC may have changed.
    dataStore->RefreshShopSettings(error);
    // Refilling the choice boxes costs more than the read itself, and it happens before every search.
    if (dataStore->GetMaterials().names != materialsBefore || dataStore->GetSizes().names != sizesBefore)
        RefreshChoiceLists(true);
}

void QuotesPage::BeforeSearch()
{
    // Another PC may have changed the price list or the customers meanwhile.
    ReloadPriceList();
}

void QuotesPage::BeforeAdd()
{
    RefreshChoiceLists();
}

void QuotesPage::PrepareNewRow(int row)
{
    SetCellChoices(row, MATERIAL_COLUMN, dataStore->GetMaterials().names);
    SetCellChoices(row, SIZE_COLUMN, dataStore->GetSizes().names);
    SetCellValueChecked(row, QUANTITY_COLUMN, columnTable.at(QUANTITY_COLUMN).defaultValue);
}

void QuotesPage::CellChanged(int row, int column)
{
    FollowCursor();
    if (column == MATERIAL_COLUMN || column == SIZE_COLUMN)
        UpdatePrice(row);
    else if (column == QUANTITY_COLUMN)
        UpdateTotal(row);
    if (column == MATERIAL_COLUMN || column == SIZE_COLUMN || column == QUANTITY_COLUMN || column == STATUS_COLUMN)
        RowsChanged();
}

void QuotesPage::CellDoubleClicked(int row, int column)
{
    if (column != PRICE_COLUMN || !IsValidRow(row))
        return;
    const wxString shownPrice = grid->GetCellValue(row, PRICE_COLUMN);
    const RowImage before = GetHistory().Capture(row);
    UpdatePrice(row);
    // A stored row showing a price it does not store holds an unsaved change.
    if (grid->GetCellValue(row, PRICE_COLUMN) != shownPrice && RowStateTable::Of(GetStage(row)).matchesStored)
        SetRowStatus(row, STATUS_MODIFIED, wxString());
    GetHistory().RecordChange(_("Price update"), row, before);
    RowsChanged();
}

void QuotesPage::UpdatePrice(int row)
{
    if (!IsValidRow(row))
        return;
    SetCellValueChecked(
        row, PRICE_COLUMN,
        dataStore->PriceFor(GetTrimmedCellValue(row, MATERIAL_COLUMN), GetTrimmedCellValue(row, SIZE_COLUMN)));
    UpdateTotal(row);
}

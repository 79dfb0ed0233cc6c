// The positions pane: the quote's lines read by its key, priced from the price list or typed as free lines, with
// their amounts worked out as they change.
#include "pages/PositionsPane.h"

#include "constants/GeneralConstants.h"
#include "constants/PositionsColumns.h"
#include "data/LineAmount.h"
#include "data/TextUtil.h"
#include "documents/ReaderLocale.h"
#include "pages/FieldChoiceEditor.h"
#include "pages/PageDescription.h"
#include "pages/PageGridTable.h"
#include "pages/RowStateTable.h"

#include <wx/stattext.h>

#include <algorithm>

namespace
{
// The empty entry comes first, and choosing it clears the cell, which IsPriced then reads as a
// free line. Two names give three entries; an empty price list still gives the one empty entry.
wxArrayString WithEmptyEntry(const wxArrayString& names)
{
    wxArrayString choices;
    choices.Add(wxString());
    for (const wxString& name : names)
        choices.Add(name);
    return choices;
}
} // namespace

PositionsPane::PositionsPane(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name)
    : TablePage(parent, store, name, PageDescriptions::Positions(store->IsDebug()))
{
    // Its grid's and buttons' events are the pane's own, not those of the page around it.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    firstEditColumn = DESCRIPTION_COLUMN;
    RefreshChoices();
    UpdateControls();
}

// The key is stored before anything else because the caption, Add and PrepareNewRow all read it.
// With an empty key quoteLine is ignored and the pane is left without rows.
void PositionsPane::ShowQuote(const wxString& quoteKey, const QueryRow& quoteLine)
{
    quoteId = quoteKey;
    // Set for an empty key too, so Shows("") is true for an unsaved quote but false after Forget,
    // although quoteId is empty in both cases.
    showing = true;
    RefreshChoices();
    if (quoteId.empty())
        RemoveAllRows();
    else
    {
        const SearchCriteria ofQuote = {{COLUMN_POSITION_QUOTE, SearchCriterion{quoteId, true, true}}};
        // Sorted as numbers, since as text position 10 would come before 2; the second column
        // settles equal positions.
        const wxString order = dataStore->Engine().NumericValue(COLUMN_POSITION) + ", " + COLUMN_POSID;
        LoadQueryRows(dataStore->BuildSelect(tableName, order, ofQuote));
        InsertQuoteLine(quoteLine);
    }
    RowsChanged();
    UpdateControls();
}

void PositionsPane::InsertQuoteLine(const QueryRow& quoteLine)
{
    if (!grid->InsertRows(0, 1) || !IsValidRow(0))
        return;
    CentreRowCells(0);
    // The read-only stage is also the sign by which UpdateQuoteLine recognises this row later.
    SetRowValues(0, quoteLine, STATUS_READ_ONLY, wxString(), true, true);
}

void PositionsPane::UpdateQuoteLine(const QueryRow& quoteLine)
{
    // Without this stage row 0 may be a position, as when InsertQuoteLine could not add its row,
    // and must not be overwritten.
    if (GetStage(0) != STATUS_READ_ONLY)
        return;
    SetRowValues(0, quoteLine, STATUS_READ_ONLY, wxString(), false, false);
    UpdateAmount(0);
}

void PositionsPane::Forget()
{
    quoteId.clear();
    showing = false;
    RemoveAllRows();
    UpdateControls();
}

wxString PositionsPane::UnsavedRowsHeading() const
{
    return wxString::Format(_("Positions of quote %s:"), quoteId);
}

void PositionsPane::UpdateControls()
{
    const bool saved = !quoteId.empty();
    if (auto* caption = dynamic_cast<wxStaticText*>(FindControl("Caption")))
        caption->SetLabel(saved ? wxString::Format(_("Positions of quote %s"), quoteId) : wxString(_("Positions")));
    if (wxWindow* add = FindControl("btnAdd"))
    {
        add->Enable(saved);
        SetButtonTip(wxID_ADD, saved ? wxGetTranslation(words.addTip)
                                     : wxString(_("Save the quote first, then add its positions")));
    }
}

// A position belongs to its quote only through the key that PrepareNewRow writes into the row, so
// without a key there is nothing to attach it to.
bool PositionsPane::AddAllowed()
{
    if (!quoteId.empty())
        return true;
    ReportStatus(_("Save the quote first, then add its positions."));
    return false;
}

void PositionsPane::PrepareNewRow(int row)
{
    SetCellValueChecked(row, QUOTE_COLUMN, quoteId);
    SetCellValueChecked(row, POSITION_COLUMN, NextPosition());
    SetCellValueChecked(row, QUANTITY_COLUMN, "1");
}

wxString PositionsPane::NextPosition() const
{
    // Starting one below the first allowed number makes that number the result when no row holds a
    // higher one. Gaps are not filled: if the highest position shown is 7, the next is 8 even when
    // 5 is free. Cells that are not whole numbers are passed over.
    long highest = FIRST_FURTHER_POSITION - 1;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        long number = 0;
        if (grid->GetCellValue(row, POSITION_COLUMN).ToLong(&number))
            highest = std::max(highest, number);
    }
    return FormatInt(static_cast<int>(highest + 1));
}

// Runs again on each ShowQuote, so entries that have changed in the store since the last quote are
// offered.
void PositionsPane::RefreshChoices()
{
    SetColumnChoices(MATERIAL_COLUMN, WithEmptyEntry(dataStore->GetMaterials().names));
    SetColumnChoices(SIZE_COLUMN, WithEmptyEntry(dataStore->GetSizes().names));
}

// Both cells must be filled: a line with a material but no size is still a free line, and blanks
// alone count as empty.
bool PositionsPane::IsPriced(int row) const
{
    return !GetTrimmedCellValue(row, MATERIAL_COLUMN).empty() && !GetTrimmedCellValue(row, SIZE_COLUMN).empty();
}

// A free line keeps the price it has, so clearing the material leaves the last list price in
// place, now open to editing.
void PositionsPane::UpdatePrice(int row)
{
    if (IsPriced(row))
        SetCellValueChecked(
            row, PRICE_COLUMN,
            dataStore->PriceFor(GetTrimmedCellValue(row, MATERIAL_COLUMN), GetTrimmedCellValue(row, SIZE_COLUMN)));
}

wxString PositionsPane::AmountText(const wxString& quantity, const wxString& unitPrice) const
{
    long long cents = 0;
    if (!LineAmount::Cents(quantity, unitPrice, cents))
        return wxString();
    wxString currency = dataStore->ShopSetting(CONFIG_KEY_SHOP_CURRENCY);
    currency.Trim(true).Trim(false);
    // Built on the first call and kept, because this runs for each row whenever the rows change.
    static const ReaderLocale readerLocale;
    return readerLocale.Money(cents, currency);
}

void PositionsPane::UpdateAmount(int row)
{
    // Worked out from the row, the amount is no change of the user's.
    ShowStoredValue(row, AMOUNT_COLUMN,
                    AmountText(GetTrimmedCellValue(row, QUANTITY_COLUMN), GetTrimmedCellValue(row, PRICE_COLUMN)));
}

void PositionsPane::CellChanged(int row, int column)
{
    // The price must be renewed before the amount, which is computed from the price cell; the
    // other way round the amount would still show the old price.
    if (column == MATERIAL_COLUMN || column == SIZE_COLUMN)
        UpdatePrice(row);
    UpdateAmount(row);
}

bool PositionsPane::CanEditCell(int row, int column)
{
    if (!TablePage::CanEditCell(row, column))
    {
        ReportStatus(_("The quote's own line is edited in the quotes grid above."));
        return false;
    }
    // Only the price of a priced line is locked here, since UpdatePrice would overwrite a typed
    // one at the next change of material or size.
    if (column != PRICE_COLUMN || !IsPriced(row))
        return true;
    ReportStatus(_("A line with material and size takes its unit price from the price list; clear both for a free "
                   "line."));
    return false;
}

void PositionsPane::RowsChanged()
{
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        UpdateAmount(row);
}

void PositionsPane::RowValuesChanged(int row)
{
    UpdateAmount(row);
}

// The quotes page and the positions pane below it: the pane follows the quote under the cursor, its unsaved rows
// take part in the page's questions, and the quote's Total follows what the pane writes.
#include "pages/QuotesPage.h"

#include "constants/GeneralConstants.h"
#include "pages/PositionsPane.h"
#include "pages/RowHistory.h"

namespace
{
const wxString POSITIONS_PANE_NAME = "Positions";
// Of the height below the control row, the quotes keep three parts and their positions get two.
constexpr int QUOTES_SHARE = 3;
constexpr int POSITIONS_SHARE = 2;
} // namespace

void QuotesPage::CreatePositionsPane()
{
    positions = new PositionsPane(this, dataStore, POSITIONS_PANE_NAME);
    // At the smallest window the pane gives way; the quotes' own controls stay whole.
    positions->SetMinSize(wxSize(positions->GetMinSize().x, 0));
    if (wxSizerItem* quotes = topSizer->GetItem(grid))
        quotes->SetProportion(QUOTES_SHARE);
    topSizer->Add(positions, wxSizerFlags(POSITIONS_SHARE).Expand());
    Layout();
    positions->SetTableChangedListener([this]() { ShowStoredTotal(); });
    grid->Bind(wxEVT_GRID_SELECT_CELL, &QuotesPage::OnQuoteCursor, this);
    FollowCursor();
}

std::vector<Page*> QuotesPage::InnerPages() const
{
    return {positions};
}

void QuotesPage::RowsReplaced()
{
    // The user agreed to lose the rows shown, the positions of their quotes among them.
    positions->Forget();
    FollowCursor();
}

void QuotesPage::OnQuoteCursor(wxGridEvent& event)
{
    const int row = event.GetRow();
    const wxString key = GetTrimmedCellValue(row, KEY_COLUMN);
    // A step of the history moves the cursor to the row it changed; the pane follows once the steps are done.
    if ((positions->Shows(key) && IsValidRow(row)) || GetHistory().TakingStep())
    {
        event.Skip();
        return;
    }
    if (positions->HoldsUnsavedWork() &&
        !positions->ConfirmDiscardUnsaved(_("Following rows are unsaved, are you sure you want to leave this quote?")))
    {
        event.Veto();
        return;
    }
    event.Skip();
    positions->ShowQuote(key, QuoteLineAt(row));
}

void QuotesPage::FollowCursor()
{
    if (!positions)
        return;
    const int row = grid->GetGridCursorRow();
    const wxString key = GetTrimmedCellValue(row, KEY_COLUMN);
    if (positions->Shows(key) && IsValidRow(row))
    {
        positions->UpdateQuoteLine(QuoteLineAt(row));
        return;
    }
    const int shown = positions->HoldsUnsavedWork() ? RowOfQuote(positions->QuoteId()) : -1;
    if (shown < 0)
    {
        positions->ShowQuote(IsValidRow(row) ? key : wxString(), QuoteLineAt(row));
        return;
    }
    // The rows moved under the cursor; unsaved positions keep their quote, so the cursor goes back to it.
    grid->SetGridCursor(shown, std::max(grid->GetGridCursorCol(), 0));
    positions->UpdateQuoteLine(QuoteLineAt(shown));
}

QueryRow QuotesPage::QuoteLineAt(int row) const
{
    if (!IsValidRow(row))
        return QueryRow();
    QueryRow line = {{COLUMN_POSITION, "1"}, {COLUMN_DESCRIPTION, GetTrimmedCellValue(row, NAME_COLUMN)}};
    for (const wxString& column : {COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_QUANTITY, COLUMN_PRICE,
                                   COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED, COLUMN_QID})
        line[column] = GetTrimmedCellValue(row, ColumnOf(column));
    return line;
}

int QuotesPage::RowOfQuote(const wxString& key) const
{
    if (key.empty())
        return -1;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        if (grid->GetCellValue(row, KEY_COLUMN) == key)
            return row;
    }
    return -1;
}

int QuotesPage::ColumnOf(const wxString& columnName) const
{
    for (const auto& [index, column] : columnTable)
    {
        if (column.columnName == columnName)
            return index;
    }
    return -1;
}

void QuotesPage::ShowStoredTotal()
{
    const int row = RowOfQuote(positions->QuoteId());
    if (row < 0)
        return;
    const SearchCriteria ofQuote = {{COLUMN_QID, SearchCriterion{positions->QuoteId(), true, true}}};
    QueryResult rows;
    if (!dataStore->ExecuteOrReport(dataStore->BuildSelect(tableName, wxString(), ofQuote), rows) || rows.empty())
        return;
    ShowStoredValue(row, ColumnOf(COLUMN_TOTAL), ValueOr(rows.front(), COLUMN_TOTAL));
    RowsChanged();
}

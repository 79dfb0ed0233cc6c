// A quote's Quantity and Total on the quotes page: the total that follows the row's own line, its money format, and
// the CSV export of every position.
#include "pages/QuotesPage.h"

#include "constants/GeneralConstants.h"
#include "data/QuoteAmounts.h"
#include "data/QuotePositionReader.h"
#include "documents/QuoteCsvLines.h"
#include "documents/ReaderLocale.h"
#include "pages/PageGridTable.h"
#include "pages/QuoteStatusRenderer.h"

const ReaderLocale& QuotesPage::UserLocale()
{
    // Reading the locale's conventions costs more than drawing a cell.
    static const ReaderLocale locale;
    return locale;
}

void QuotesPage::SetUpTotalColumn()
{
    auto* attr = new wxGridCellAttr;
    // The cell keeps the amount as the database writes it, which sorts as a number and is exported as it is.
    attr->SetRenderer(new QuoteStatusRenderer([this](int row) { return ShownTotal(row); }));
    grid->SetColAttr(TOTAL_COLUMN, attr);
}

wxString QuotesPage::Currency() const
{
    wxString currency = dataStore->ShopSetting(CONFIG_KEY_SHOP_CURRENCY);
    return currency.Trim(true).Trim(false);
}

wxString QuotesPage::ShownTotal(int row) const
{
    const std::optional<long long> cents =
        IsValidRow(row) ? QuoteAmounts::StoredCents(grid->GetCellValue(row, TOTAL_COLUMN).utf8_string()) : std::nullopt;
    return cents ? UserLocale().Total(*cents, Currency()) : wxString();
}

void QuotesPage::UpdateTotal(int row)
{
    if (!IsValidRow(row))
        return;
    // A row without a key has no stored version and no further positions.
    const bool stored = !GetTrimmedCellValue(row, KEY_COLUMN).empty();
    const auto storedValue = [this, row, stored](int column)
    { return stored ? GetTable()->GetBaseValue(row, column).utf8_string() : std::string(); };
    const std::string total = QuoteAmounts::FollowedTotal(
        GetTrimmedCellValue(row, QUANTITY_COLUMN).utf8_string(), GetTrimmedCellValue(row, PRICE_COLUMN).utf8_string(),
        storedValue(QUANTITY_COLUMN), storedValue(PRICE_COLUMN), storedValue(TOTAL_COLUMN));
    SetCellValueChecked(row, TOTAL_COLUMN, wxString::FromUTF8(total));
}

bool QuotesPage::ExportRows(std::vector<std::vector<wxString>>& rows, wxString& error)
{
    std::vector<wxString> keys;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        const wxString key = GetTrimmedCellValue(row, KEY_COLUMN);
        if (!key.empty())
            keys.push_back(key);
    }
    QuotePositionReader::PositionsByQuote storedPositions;
    if (!QuotePositionReader::Read(*dataStore, keys, storedPositions, error))
        return false;
    rows = {QuoteCsvLines::Header()};
    const std::vector<QuotePositionReader::Position> none;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        QueryRow quote;
        for (const auto& [index, column] : columnTable)
            quote[column.columnName] = grid->GetCellValue(row, index);
        const auto further = storedPositions.find(GetTrimmedCellValue(row, KEY_COLUMN));
        QuoteCsvLines::Append(quote, further == storedPositions.end() ? none : further->second, rows);
    }
    return true;
}

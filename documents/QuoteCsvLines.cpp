// Every line of a quote in its own record, so that a spreadsheet can sum the amounts and group them by quote.
#include "documents/QuoteCsvLines.h"

#include "constants/GeneralConstants.h"
#include "data/QuoteAmount.h"
#include "data/QuoteStatusRules.h"

namespace
{
// How the grid shows a stored NULL; the export writes nothing for it.
const wxString STORED_NULL = "NULL";

wxString Shown(const QueryRow& quote, const wxString& column)
{
    const wxString value = ValueOr(quote, column);
    return value == STORED_NULL ? wxString() : value;
}

wxString Amount(const wxString& quantity, const wxString& price)
{
    long long cents = 0;
    return QuoteAmount::LineCents(quantity, price, cents) ? QuoteAmount::CentsText(cents) : wxString();
}

// The quantity that counts: a line without one offers one.
wxString QuantityOf(const wxString& quantity)
{
    const wxString trimmed = wxString(quantity).Trim(true).Trim(false);
    return trimmed.empty() || trimmed == STORED_NULL ? wxString("1") : trimmed;
}
} // namespace

QuoteCsvLines::Record QuoteCsvLines::Header()
{
    return {"ID",  "Name",       "Customer", "Position", "Description", "Material",  "Size",
            "Qty", "Unit price", "Amount",   "Total",    "Status",      "Generated", "Updated"};
}

void QuoteCsvLines::Append(const QueryRow& quote, const std::vector<PositionLine>& further,
                           std::vector<Record>& records)
{
    const wxString id = Shown(quote, COLUMN_QID);
    const wxString name = Shown(quote, COLUMN_NAME);
    const wxString customer = Shown(quote, COLUMN_CUSTOMER);
    const wxString total = Shown(quote, COLUMN_TOTAL);
    const wxString status = QuoteStatusRules::StageOf(ValueOr(quote, COLUMN_STATUS));
    const wxString generated = Shown(quote, COLUMN_DATETIME_GENERATED);
    const wxString updated = Shown(quote, COLUMN_DATETIME_UPDATED);
    const auto line = [&](const wxString& position, const wxString& description, const wxString& material,
                          const wxString& size, const wxString& quantity, const wxString& price)
    {
        records.push_back({id, name, customer, position, description, material, size, QuantityOf(quantity), price,
                           Amount(QuantityOf(quantity), price), total, status, generated, updated});
    };
    line("1", name, Shown(quote, COLUMN_MATERIAL), Shown(quote, COLUMN_SIZE), Shown(quote, COLUMN_QUANTITY),
         Shown(quote, COLUMN_PRICE));
    for (const PositionLine& position : further)
        line(position.position, position.description, position.material, position.size, position.quantity,
             position.price);
}

// Every line of a quote in its own record, so that a spreadsheet can sum the amounts and group them by quote.
#include "documents/QuoteCsvLines.h"

#include "constants/GeneralConstants.h"
#include "data/QuoteAmounts.h"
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

// A line without a quantity counts for nothing, as the database leaves it out of the total.
wxString Amount(const wxString& quantity, const wxString& price)
{
    const std::optional<long long> cents = QuoteAmounts::LineCents(
        wxString(quantity).Trim(true).Trim(false).utf8_string(), wxString(price).Trim(true).Trim(false).utf8_string());
    return cents ? wxString::FromUTF8(QuoteAmounts::CentsText(*cents)) : wxString();
}

wxString QuantityOf(const QueryRow& quote)
{
    const wxString quantity = wxString(Shown(quote, COLUMN_QUANTITY)).Trim(true).Trim(false);
    return quantity.empty() ? wxString("1") : quantity;
}
} // namespace

QuoteCsvLines::Record QuoteCsvLines::Header()
{
    return {"ID",  "Name",       "Customer", "Position", "Description", "Material",  "Size",
            "Qty", "Unit price", "Amount",   "Total",    "Status",      "Generated", "Updated"};
}

void QuoteCsvLines::Append(const QueryRow& quote, const std::vector<QuotePositionReader::Position>& further,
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
        records.push_back({id, name, customer, position, description, material, size, quantity, price,
                           Amount(quantity, price), total, status, generated, updated});
    };
    // The quote's own line offers one panel when it shows no quantity, as saving it stores.
    line("1", name, Shown(quote, COLUMN_MATERIAL), Shown(quote, COLUMN_SIZE), QuantityOf(quote),
         Shown(quote, COLUMN_PRICE));
    for (const QuotePositionReader::Position& position : further)
        line(position.position, position.description, position.material, position.size, position.quantity,
             position.price);
}

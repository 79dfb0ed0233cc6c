// What the quotes page hands to the documents: which rows become quote pages, and the messages around them.
// Drawing and writing files is the documents' part.
#include "pages/QuotesPage.h"

#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"
#include "documents/QuoteDocument.h"
#include "documents/QuotePdfWriter.h"
#include "documents/QuotePrintPreview.h"
#include "documents/ShopDetails.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

#include <wx/filename.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace
{
const wxString PDF_WILDCARD = "PDF files (*.pdf)|*.pdf";

void ShowWarning(const wxString& message)
{
    MessageBoxes::Warn(message, _("Warning"));
}

void ShowError(const wxString& message)
{
    MessageBoxes::ShowError(message, _("Error"));
}
} // namespace

void QuotesPage::OnPrintQuotes(wxCommandEvent&)
{
    std::vector<QuoteDocument> quotes;
    if (!CollectSelectedQuotes(quotes))
        return;
    wxString error;
    if (!QuotePrintPreview::Open(wxGetTopLevelParent(this), quotes, ShopDetails::FromStore(*dataStore), error))
    {
        ReportStatus(_("The print preview could not be opened."));
        ShowError(error);
        return;
    }
    ReportStatus(_("Print preview of") + " " + FormatQuantity(quotes.size(), _("quote"), _("quotes")) + ".");
}

void QuotesPage::OnExportQuotesPdf(wxCommandEvent&)
{
    std::vector<QuoteDocument> quotes;
    if (!CollectSelectedQuotes(quotes))
        return;
    const wxString defaultName = quotes.size() == 1 ? "Quote-" + quotes.front().id + ".pdf" : wxString("Quotes.pdf");
    const wxString path = ChooseSaveFile(_("Export quote as PDF"), defaultName, PDF_WILDCARD);
    if (path.empty())
    {
        ReportStatus(wxString());
        return;
    }
    wxString error;
    if (!QuotePdfWriter::Write(path, quotes, ShopDetails::FromStore(*dataStore), error))
    {
        ReportFileNotWritten(path, error);
        return;
    }
    ReportStatus(_("Saved") + " " + wxFileName(path).GetFullName() + ".");
}

bool QuotesPage::CollectSelectedQuotes(std::vector<QuoteDocument>& quotes)
{
    std::vector<int> rows = RowsToActOn();
    if (rows.empty())
    {
        ReportStatus(wxString());
        ShowWarning(_("Select the quotes to print first."));
        return false;
    }
    std::sort(rows.begin(), rows.end());
    wxString unsaved;
    std::vector<int> refused;
    for (const int row : rows)
    {
        // Only a row that matches its stored copy is a quote the customer can be given.
        if (RowStateTable::Of(GetStage(row)).printable)
            quotes.push_back(QuoteAt(row));
        else
        {
            unsaved += "\n(Row: " + FormatInt(row) + ") " + _("Save the quote before printing it.");
            refused.push_back(row);
        }
    }
    if (!unsaved.empty())
    {
        ReportStatus(wxString());
        ShowWarning(_("Only saved quotes are printed:\n") + unsaved);
        SelectListedRows(refused);
    }
    return !quotes.empty();
}

QuoteDocument QuotesPage::QuoteAt(int row) const
{
    QuoteDocument quote;
    quote.id = GetTrimmedCellValue(row, KEY_COLUMN);
    quote.name = GetTrimmedCellValue(row, NAME_COLUMN);
    quote.customer = GetTrimmedCellValue(row, CUSTOMER_COLUMN);
    quote.material = GetTrimmedCellValue(row, MATERIAL_COLUMN);
    quote.size = GetTrimmedCellValue(row, SIZE_COLUMN);
    quote.price = GetTrimmedCellValue(row, PRICE_COLUMN);
    quote.generated = GetTrimmedCellValue(row, GENERATED_COLUMN);
    QueryRow customer;
    if (!quote.customer.empty() && dataStore->FindCustomer(quote.customer, customer))
    {
        // A detail never filled in is stored as NULL, which is not shown.
        const auto detail = [&customer](const wxString& column)
        {
            const wxString value = ValueOr(customer, column);
            return value == "NULL" ? wxString() : wxString(value).Trim(true).Trim(false);
        };
        quote.customerAddress = detail(COLUMN_ADDRESS);
        quote.customerEmail = detail(COLUMN_EMAIL);
        quote.customerPhone = detail(COLUMN_PHONE);
    }
    return quote;
}

// What the quotes page hands to the documents: which rows become quote documents, with their positions and their
// customers' contacts, and the messages around them. Drawing and writing files is the documents' part.
#include "pages/QuotesPage.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/QuotePositionReader.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"
#include "documents/MailOutbox.h"
#include "documents/QuoteDocument.h"
#include "documents/QuoteMailer.h"
#include "documents/QuotePdfWriter.h"
#include "documents/QuotePrintPreview.h"
#include "documents/ShopDetails.h"
#include "documents/ShopLogo.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

#include <wx/filename.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <map>
#include <optional>

namespace
{
// The part before the bar is what the file dialog shows, and the part after it is the pattern it
// filters by. A translation must keep the bar and the pattern.
const char* const PDF_WILDCARD = wxTRANSLATE("PDF files (*.pdf)|*.pdf");

void ShowWarning(const wxString& message)
{
    MessageBoxes::Warn(message, _("Warning"));
}

void ShowError(const wxString& message)
{
    MessageBoxes::ShowError(message, _("Error"));
}
} // namespace

// The callback can run after this method has returned. It carries only the page, so the rows to
// mark come from documentRows as last collected, not from the documents here.
void QuotesPage::OnPrintQuotes(wxCommandEvent&)
{
    std::vector<QuoteDocument> documents;
    if (!CollectSelectedDocuments(documents))
        return;
    wxString error;
    // The quotes are offered to be marked sent once they are on paper, not when they are merely looked at.
    if (!QuotePrintPreview::Open(
            wxGetTopLevelParent(this), documents, DocumentShop(), [this] { OfferToMarkSent(); }, error))
    {
        ReportStatus(_("The print preview could not be opened."));
        ShowError(error);
        return;
    }
    ReportStatus(
        wxString::Format(wxPLURAL("Print preview of %s quote.", "Print preview of %s quotes.", documents.size()),
                         FormatCount(documents.size())));
}

void QuotesPage::OnExportQuotesPdf(wxCommandEvent&)
{
    std::vector<QuoteDocument> documents;
    if (!CollectSelectedDocuments(documents))
        return;
    const ShopDetails shop = DocumentShop();
    // Both ways return true only when every file was written, so a cancelled or partly failed
    // export does not lead to the offer to mark quotes sent.
    if (documents.size() > 1 ? ExportToFolder(documents, shop) : ExportToFile(documents.front(), shop))
        OfferToMarkSent();
}

// An empty path means the user cancelled, which clears the status without an error. A failed write
// is reported here, so callers need only the result.
bool QuotesPage::ExportToFile(const QuoteDocument& document, const ShopDetails& shop)
{
    const wxString path = ChooseSaveFile(_("Export quote as PDF"), document.FileName(), wxGetTranslation(PDF_WILDCARD));
    if (path.empty())
    {
        ReportStatus(wxString());
        return false;
    }
    wxString error;
    if (!QuotePdfWriter::Write(path, {document}, shop, error))
    {
        ReportFileNotWritten(path, error);
        return false;
    }
    ReportStatus(wxString::Format(_("Saved %s."), wxFileName(path).GetFullName()));
    return true;
}

void QuotesPage::OnEmailQuote(wxCommandEvent&)
{
    std::vector<QuoteDocument> documents;
    if (!CollectSelectedDocuments(documents))
        return;
    // The count is taken after unsaved rows were left out. With two rows selected and one of them
    // unsaved, the user is told about that one and the other is emailed.
    if (documents.size() > 1)
    {
        ReportStatus(wxString());
        ShowWarning(_("Several quotes are selected. Select the one quote to email."));
        return;
    }
    const QuoteDocument& document = documents.front();
    const ShopDetails shop = DocumentShop();
    wxString error;
    const wxString outbox = MailOutbox::Folder();
    // The path stays empty when there is no outbox folder. The condition below then skips both
    // writing and composing, and the error set here is the one shown in the question.
    const wxString path = outbox.empty() ? wxString() : wxFileName(outbox, document.FileName()).GetFullPath();
    if (outbox.empty())
        error = _("No folder could be made for the attachment.");
    wxString subject = document.Title();
    if (!shop.name.empty())
        // TRANSLATORS: an email's subject: the quote's title and the shop's name.
        subject = wxString::Format(_("%s from %s"), subject, shop.name);
    // The steps run in this order because the mail program needs a finished file to attach. The
    // first one that fails stops the rest and leaves its reason in error.
    if (!path.empty() && QuotePdfWriter::Write(path, {document}, shop, error) &&
        QuoteMailer::Compose(path, subject, document.contact.email, error))
    {
        ReportStatus(wxString::Format(_("Handed %s to the mail program."), document.FileName()));
        OfferToMarkSent();
        return;
    }
    ReportStatus(_("The quote was not emailed."));
    // The offer to mark the quote sent follows only if the PDF was really saved. Answering No, or
    // cancelling the file dialog, leaves the quote's status alone.
    if (MessageBoxes::Ask(error + "\n\n" + _("Save the PDF instead?"), _("Error"), wxICON_ERROR,
                          MessageBoxes::DefaultAnswer::Yes) &&
        ExportToFile(document, shop))
        OfferToMarkSent();
}

// All questions come before the first write, so declining leaves the folder unchanged.
bool QuotesPage::ExportToFolder(const std::vector<QuoteDocument>& documents, const ShopDetails& shop)
{
    // The standard dialog is set up on first use and kept for later exports, unless
    // SetFolderChooser has already supplied another.
    if (!chooseFolder)
        chooseFolder = SaveFileChooser::FolderDialog(wxGetTopLevelParent(this));
    const wxString folder = chooseFolder(_("Export quotes as PDF: choose a folder"));
    if (folder.empty())
    {
        ReportStatus(wxString());
        return false;
    }
    wxString existing;
    for (const QuoteDocument& document : documents)
    {
        if (wxFileName::FileExists(wxFileName(folder, document.FileName()).GetFullPath()))
            existing += "\n" + document.FileName();
    }
    // One question covers all the files found, and No is the default because the old files would
    // be overwritten.
    if (!existing.empty() &&
        !MessageBoxes::Ask(_("These files exist already in the folder and will be replaced:\n") + existing + "\n\n" +
                               _("Replace them?"),
                           _("Export quote as PDF"), wxICON_WARNING, MessageBoxes::DefaultAnswer::No))
    {
        ReportStatus(wxString());
        return false;
    }
    for (const QuoteDocument& document : documents)
    {
        const wxString path = wxFileName(folder, document.FileName()).GetFullPath();
        wxString error;
        // The first failure ends the export. If the third of five files fails, the first two stay
        // in the folder and the method returns false.
        if (!QuotePdfWriter::Write(path, {document}, shop, error))
        {
            ReportFileNotWritten(path, error);
            return false;
        }
    }
    ReportStatus(wxString::Format(wxPLURAL("Saved %s PDF file in %s.", "Saved %s PDF files in %s.", documents.size()),
                                  FormatCount(documents.size()), folder));
    return true;
}

ShopDetails QuotesPage::DocumentShop() const
{
    ShopDetails shop = ShopDetails::FromStore(*dataStore);
    wxImage logo;
    wxString error;
    // The logo is loaded here only to learn whether it can be read; the image itself is dropped.
    // Clearing the setting in this copy of the details keeps the documents from trying the same
    // logo again. A shop without a logo gets no warning.
    if (!shop.logo.empty() && !ShopLogo::Load(shop.logo, logo, error))
    {
        ShowWarning(error + "\n\n" + _("The document is made without the logo."));
        shop.logo.clear();
    }
    return shop;
}

// Fills the documents in three steps: the quotes from the grid, their positions from the database,
// then the contacts. A false result may leave the list partly filled, so callers must not use it
// then.
bool QuotesPage::CollectSelectedDocuments(std::vector<QuoteDocument>& documents)
{
    if (!CollectSelectedQuotes(documents) || !ReadPositions(documents))
        return false;
    // Several quotes of one customer look the customer up, and ask about a missing one, once.
    std::map<wxString, std::optional<CustomerContact>> contacts;
    for (QuoteDocument& document : documents)
    {
        // A customer who was not found is remembered as well. Quotes for A, A and B make two
        // lookups, and at most one question about A.
        auto known = contacts.find(document.customer);
        if (known == contacts.end())
        {
            known = contacts.emplace(document.customer, ContactOf(document.customer)).first;
            // A quote without a customer raises no question, because ContactOf gives it an empty
            // contact rather than none. Cancelling for one customer gives up all the documents.
            if (!known->second &&
                !MessageBoxes::ConfirmOrCancel(
                    wxString::Format(_("No address for %s: the document will show the name only."), document.customer),
                    _("Tessaly")))
            {
                ReportStatus(wxString());
                return false;
            }
        }
        document.contact = known->second.value_or(CustomerContact());
    }
    return true;
}

// Reads the positions of all the documents in one call, then hands them out by quote ID.
bool QuotesPage::ReadPositions(std::vector<QuoteDocument>& documents)
{
    std::vector<wxString> keys;
    for (const QuoteDocument& document : documents)
        keys.push_back(document.id);
    QuotePositionReader::PositionsByQuote storedPositions;
    wxString error;
    if (!QuotePositionReader::Read(*dataStore, keys, storedPositions, error))
    {
        ReportStatus(wxString());
        ShowError(_("The positions of the quotes could not be read:") + "\n" + error);
        return false;
    }
    for (QuoteDocument& document : documents)
    {
        // A quote without further positions gets an empty list from the lookup, so nothing is
        // added to its document.
        for (const QuotePositionReader::Position& stored : storedPositions[document.id])
            document.positions.push_back(DocumentLine{stored.position, stored.description, stored.material, stored.size,
                                                      stored.quantity, stored.price});
    }
    return true;
}

// The caller depends on the difference between an empty contact, for a quote that names no
// customer, and no contact, for a name that was not found. Only the second makes it ask the user.
std::optional<CustomerContact> QuotesPage::ContactOf(const wxString& customer) const
{
    CustomerContact contact;
    QueryRow stored;
    if (customer.empty())
        return contact;
    if (!dataStore->FindCustomer(customer, stored))
        return std::nullopt;
    // A detail never filled in is stored as NULL, which is not shown.
    const auto detail = [&stored](const wxString& column)
    {
        const wxString value = ValueOr(stored, column);
        return value == "NULL" ? wxString() : wxString(value).Trim(true).Trim(false);
    };
    contact.address = detail(COLUMN_ADDRESS);
    contact.email = detail(COLUMN_EMAIL);
    contact.phone = detail(COLUMN_PHONE);
    return contact;
}

// The result is true as soon as one row can be printed, even if others were refused. The document
// list must come in empty, so that its entries and documentRows match one to one.
bool QuotesPage::CollectSelectedQuotes(std::vector<QuoteDocument>& quotes)
{
    std::vector<int> rows = RowsToActOn();
    if (rows.empty())
    {
        ReportStatus(wxString());
        ShowWarning(_("Select the quotes to print first."));
        return false;
    }
    // Sorting puts the documents in grid order, whatever order the rows were selected in.
    std::sort(rows.begin(), rows.end());
    wxString unsaved;
    std::vector<int> refused;
    documentRows.clear();
    for (const int row : rows)
    {
        // Only a row that matches its stored copy is a quote the customer can be given.
        if (RowStateTable::Of(GetStage(row)).printable)
        {
            quotes.push_back(QuoteAt(row));
            documentRows.push_back(row);
        }
        else
        {
            unsaved += "\n" + wxString::Format(_("(Row: %s) Save the quote before printing it."), FormatInt(row));
            refused.push_back(row);
        }
    }
    // With rows 2, 4 and 6 selected and 4 unsaved, the documents cover 2 and 6 while the selection
    // moves to 4. The selection then no longer tells which quotes were printed, which is why
    // documentRows keeps them.
    if (!unsaved.empty())
    {
        ReportStatus(wxString());
        ShowWarning(_("Only saved quotes are printed:\n") + unsaved);
        SelectListedRows(refused);
    }
    return !quotes.empty();
}

// Takes what the grid shows, which is the stored quote only because the caller has checked the
// row's stage. Positions and contact are filled in later by CollectSelectedDocuments.
QuoteDocument QuotesPage::QuoteAt(int row) const
{
    QuoteDocument quote;
    quote.id = GetTrimmedCellValue(row, KEY_COLUMN);
    quote.name = GetTrimmedCellValue(row, NAME_COLUMN);
    quote.customer = GetTrimmedCellValue(row, CUSTOMER_COLUMN);
    quote.material = GetTrimmedCellValue(row, MATERIAL_COLUMN);
    quote.size = GetTrimmedCellValue(row, SIZE_COLUMN);
    quote.price = GetTrimmedCellValue(row, PRICE_COLUMN);
    quote.quantity = QuantityAt(row);
    quote.generated = GetTrimmedCellValue(row, GENERATED_COLUMN);
    return quote;
}

// Finds the column by its name in the column table. A table without a Quantity column gives "1",
// just as an empty cell does, so a document always has a quantity to show.
wxString QuotesPage::QuantityAt(int row) const
{
    for (const auto& [column, described] : columnTable)
    {
        if (described.columnName == COLUMN_QUANTITY)
        {
            const wxString quantity = GetTrimmedCellValue(row, column);
            return quantity.empty() ? wxString("1") : quantity;
        }
    }
    return "1";
}

// The page that shows the Quotes table: its price rule, choices, customer names and the quote documents.
#pragma once

#include "pages/TablePage.h"

#include <optional>
#include <vector>

class EmptyGridHint;
class PositionsPane;
struct CustomerContact;
struct SaveOutcome;
class ReaderLocale;
class ShopDetails;
struct QuoteDocument;

class QuotesPage : public TablePage
{
public:
    QuotesPage(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name);
    ~QuotesPage() override;

    /// Refills the Material and Size search fields and the grid's Material and Size editors; the search fields go back
    /// to "-all-" unless keepChosen and their entry is still listed.
    void RefreshChoiceLists(bool keepChosen = false);
    /// Reads the price list, the customer names and the shop's settings again, then refills the choices from them, keeping the chosen
    /// search entries.
    void ReloadPriceList();
    /// Derives the row's Price from its Material and Size, and the Total that follows from it.
    void UpdatePrice(int row);
    /// Sets the row's Total to what the quote comes to with its own line as the row shows it now: that line's
    /// quantity times its price, plus the further positions as the stored Total holds them.
    void UpdateTotal(int row);
    /// What the Total cell of the row shows: the amount in the shop's currency as the status bar writes sums; empty
    /// when the quote has no total.
    wxString ShownTotal(int row) const;

    // Documents for outside the program
    /// Opens the print preview of the selected stored quotes: one document per quote, one after the other.
    void OnPrintQuotes(wxCommandEvent& event);
    /// Writes one PDF file per selected stored quote: a file the user names for one quote, files named after the
    /// quote and its customer in a folder the user chooses for several.
    void OnExportQuotesPdf(wxCommandEvent& event);
    /// Writes the document of the selected quote (one only) to a temporary folder and hands it to the desktop's mail
    /// program; when that fails, offers to save the PDF instead.
    void OnEmailQuote(wxCommandEvent& event);
    /// Replaces the folder dialog that asks where the documents of several quotes go.
    void SetFolderChooser(const SaveFileChooser::FolderFunction& chooser) { chooseFolder = chooser; }

    // A quote's life
    /// Marks the selected quotes (or the cursor's row) sent, accepted or declined, and saves those rows at once.
    void OnMarkSent(wxCommandEvent& event);
    void OnMarkAccepted(wxCommandEvent& event);
    void OnMarkDeclined(wxCommandEvent& event);
    /// Sets the Status of the rows and saves them with Save's checks, messages and conflicts; the page's other
    /// unsaved rows stay unsaved.
    void MarkRows(const std::vector<int>& rows, const wxString& status);
    /// The day validity is counted to; the clock's day unless one is set.
    wxDateTime Today() const;
    void SetToday(const wxDateTime& day) { fixedToday = day; }
    /// What the Status cell of the row shows: the stage, "Sent (expired)" for a sent quote past its validity.
    wxString ShownStatus(int row) const;
    /// "14 quotes · open 1,230 € · accepted 4,560 €" for the rows shown now.
    wxString TotalsText() const;
    /// Where the totals go after every change of the rows (the status bar's second field).
    void SetTotalsReporter(const StatusReporter& reporter) { totalsReporter = reporter; }

    // Combining and duplicating
    /// Combines the selected stored quotes of one customer, after asking, into the first of them in grid order: the
    /// others become its further positions and leave the grid, and the first shows as stored now.
    void OnCombineQuotes(wxCommandEvent& event);
    /// Stores a copy of the cursor's stored quote and of its positions as a new draft, and shows it selected at the
    /// top of the grid.
    void OnDuplicateQuote(wxCommandEvent& event);
    // The quote's positions
    /// The pane below the grid that shows the positions of the quote under the cursor.
    PositionsPane* GetPositionsPane() const { return positions; }
    std::vector<Page*> InnerPages() const override;
    /// The text that shows the way in the grid's cell area while the grid has no quotes.
    EmptyGridHint* GetEmptyHint() const { return emptyHint; }

protected:
    void BeforeSearch() override;
    void BeforeAdd() override;
    void PrepareNewRow(int row) override;
    void CellChanged(int row, int column) override;
    void CellDoubleClicked(int row, int column) override;
    SearchCriterion CriterionFor(const wxString& columnName, const wxString& value) const override;
    wxString CellTip(int row, int column) const override;
    void RowsChanged() override;
    void RowsReplaced() override;
    /// One record per position of every quote shown, with the quote's ID (QuoteCsvLines).
    bool ExportRows(std::vector<std::vector<wxString>>& rows, wxString& error) override;

private:
    // Grid columns of the quotes table.
    static constexpr int NAME_COLUMN = 5;
    static constexpr int CUSTOMER_COLUMN = 6;
    static constexpr int MATERIAL_COLUMN = 7;
    static constexpr int SIZE_COLUMN = 8;
    static constexpr int PRICE_COLUMN = 9;
    static constexpr int GENERATED_COLUMN = 10;
    static constexpr int STATUS_COLUMN = 12;
    static constexpr int QUANTITY_COLUMN = 13;
    static constexpr int TOTAL_COLUMN = 14;

    /// The Status column's choice editor and drawing, and the entries of the search row's Status box.
    void SetUpStatusColumn();
    /// The Total column drawn as money.
    void SetUpTotalColumn();
    /// The currency the shop's settings name, without surrounding blanks; empty when none.
    wxString Currency() const;
    /// How the user's locale writes money, read once.
    static const ReaderLocale& UserLocale();
    long ValidDays() const;
    /// The day below which a creation stamp has expired (QuoteValidity::ValidFromDay).
    wxString ValidFrom() const;
    /// After a document of the collected rows was made: offers to mark its drafts sent.
    void OfferToMarkSent();

    /// Gives the Customer column an editor that offers the names of stored customers while typing.
    void OfferCustomerNames();
    /// The selected rows that hold stored quotes, in grid order; tells the user about the others.
    bool CollectSelectedQuotes(std::vector<QuoteDocument>& quotes);
    /// The selected stored quotes as one document each, with their positions and customers' contacts; false when
    /// there is none or the positions cannot be read.
    bool CollectSelectedDocuments(std::vector<QuoteDocument>& documents);
    /// Adds the stored further positions to the documents; false, after telling the user, when they cannot be read.
    bool ReadPositions(std::vector<QuoteDocument>& documents);
    /// The customer's address, email and phone from the customers table; none when no customer there has the name
    /// (or it cannot be read), an empty contact for a quote without a customer.
    std::optional<CustomerContact> ContactOf(const wxString& customer) const;
    /// The shop details for a document; a logo that cannot be read is reported once and left out.
    ShopDetails DocumentShop() const;
    /// Writes the documents into the chosen folder; false when the user declined or a file failed.
    bool ExportToFolder(const std::vector<QuoteDocument>& documents, const ShopDetails& shop);
    /// Writes the one document to a file the user names; false when the user cancelled or it failed.
    bool ExportToFile(const QuoteDocument& document, const ShopDetails& shop);
    QuoteDocument QuoteAt(int row) const;
    /// The row's Quantity; "1" when the grid shows none.
    wxString QuantityAt(int row) const;

    /// Whether the row shows a stored quote as the database held it when it was loaded or saved.
    bool IsStoredAsLoaded(int row) const;
    /// The quotes of the rows with their loaded versions; false, after telling the user why, when they cannot be
    /// combined.
    bool CollectQuotesToCombine(const std::vector<int>& rows, std::vector<SaveRecord>& quotes);
    /// Asks whether to combine the rows' quotes into the first; true on Yes.
    bool ConfirmCombine(const std::vector<int>& rows, const wxString& firstId);
    /// After a combine: the others leave the grid, the first shows as stored now.
    void ShowCombined(const std::vector<int>& rows, const wxString& firstId);
    /// Marks the rows of quotes another user changed or deleted meanwhile, and says that nothing was combined.
    void ShowNotCombined(const std::vector<SaveOutcome>& changed);
    /// Puts the stored copy at the top of the grid, selected.
    void ShowDuplicate(const SaveOutcome& copy, const wxString& sourceId);

    /// Puts the positions pane below the grid, which keeps the larger share of the height.
    void CreatePositionsPane();
    /// Before the cursor moves to another quote: asks about the positions pane's unsaved rows (No keeps the cursor),
    /// then shows the positions of that quote.
    void OnQuoteCursor(wxGridEvent& event);
    /// The pane shows the positions of the quote under the cursor; while it holds unsaved rows of a quote still
    /// shown, the cursor goes back to that quote instead.
    void FollowCursor();
    /// The quote's own line as the pane shows it at its top.
    QueryRow QuoteLineAt(int row) const;
    /// The grid row of the quote with the key; -1 when none shows it.
    int RowOfQuote(const wxString& key) const;
    int ColumnOf(const wxString& columnName) const;
    /// After the pane wrote positions: the quote's row shows the Total the database stores now.
    void ShowStoredTotal();

    SaveFileChooser::FolderFunction chooseFolder;
    // The rows of the quotes in the documents last collected.
    std::vector<int> documentRows;
    wxDateTime fixedToday;
    StatusReporter totalsReporter;
    PositionsPane* positions = nullptr;
    EmptyGridHint* emptyHint = nullptr;
};

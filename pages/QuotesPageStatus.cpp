// A quote's life on the quotes page: the Status column and its search box, marking quotes sent, accepted or
// declined, their validity, and the totals of the rows shown.
#include "pages/QuotesPage.h"

#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "data/QuoteStatusRules.h"
#include "data/QuoteValidity.h"
#include "documents/ReaderLocale.h"
#include "pages/ControlSizing.h"
#include "pages/FieldChoiceEditor.h"
#include "pages/PageGridTable.h"
#include "pages/QuoteStatusRenderer.h"
#include "pages/QuoteTotals.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

#include <wx/combobox.h>

#include <algorithm>

namespace
{
/// The entries of the search row's Status box after "-all-", in the order of a quote's life.
const std::vector<wxString> STATUS_FILTERS = {QUOTE_STATUS_DRAFT, QUOTE_STATUS_SENT, QUOTE_FILTER_EXPIRED,
                                              QUOTE_STATUS_ACCEPTED, QUOTE_STATUS_DECLINED};
} // namespace

void QuotesPage::SetUpStatusColumn()
{
    wxArrayString stages;
    wxArrayString labels;
    for (const wxString& stage : QUOTE_STATUSES)
    {
        stages.Add(stage);
        labels.Add(wxGetTranslation(stage));
    }
    auto* attr = new wxGridCellAttr;
    // The cell stores the stage as it is kept in the database and shows it in the user's language.
    attr->SetEditor(new FieldChoiceEditor(stages, labels));
    attr->SetRenderer(new QuoteStatusRenderer([this](int row) { return Translated(ShownStatus(row)); }));
    grid->SetColAttr(STATUS_COLUMN, attr);
    labels.Add(wxGetTranslation(QUOTE_STATUS_SENT_EXPIRED));
    grid->FitColumnToTexts(STATUS_COLUMN, labels);

    const auto field = searchFields.find(COLUMN_STATUS);
    if (field == searchFields.end())
        return;
    if (auto* choice = dynamic_cast<wxItemContainer*>(field->second.entry))
    {
        choice->Append(wxGetTranslation(SEARCH_ALL));
        for (const wxString& entry : STATUS_FILTERS)
            choice->Append(wxGetTranslation(entry));
        choice->SetSelection(0);
    }
    if (auto* window = dynamic_cast<wxWindow*>(field->second.entry); window && GrowToBestSize(window, wxSize(90, -1)))
        Layout();
}

wxDateTime QuotesPage::Today() const
{
    return fixedToday.IsValid() ? fixedToday : wxDateTime::Today();
}

long QuotesPage::ValidDays() const
{
    return QuoteValidity::ValidDays(dataStore->ShopSetting(CONFIG_KEY_SHOP_VALID_DAYS));
}

wxString QuotesPage::ValidFrom() const
{
    return QuoteValidity::ValidFromDay(Today(), ValidDays());
}

wxString QuotesPage::ShownStatus(int row) const
{
    if (!IsValidRow(row))
        return wxString();
    return QuoteStatusRules::Shown(grid->GetCellValue(row, STATUS_COLUMN), grid->GetCellValue(row, GENERATED_COLUMN),
                                   ValidFrom());
}

SearchCriterion QuotesPage::CriterionFor(const wxString& columnName, const wxString& value) const
{
    if (columnName != COLUMN_STATUS)
        return TablePage::CriterionFor(columnName, value);
    // The box shows the entries in the user's language; the condition is built from the stored stage.
    const auto stored = std::find_if(STATUS_FILTERS.begin(), STATUS_FILTERS.end(),
                                     [&value](const wxString& entry) { return wxGetTranslation(entry) == value; });
    const wxString stage = stored == STATUS_FILTERS.end() ? value : *stored;
    SearchCriterion criterion{stage, true, true};
    criterion.condition = QuoteStatusRules::Condition(stage, ValidFrom());
    return criterion;
}

wxString QuotesPage::CellTip(int row, int column) const
{
    if (column != STATUS_COLUMN || ShownStatus(row) != QUOTE_STATUS_SENT_EXPIRED)
        return wxString();
    // The first day the quote no longer holds: the day after its last valid day.
    return wxString::Format(_("Expired on %s"),
                            QuoteValidity::ValidUntil(grid->GetCellValue(row, GENERATED_COLUMN), ValidDays() + 1));
}

void QuotesPage::OnMarkSent(wxCommandEvent&)
{
    MarkRows(RowsToActOn(), QUOTE_STATUS_SENT);
}

void QuotesPage::OnMarkAccepted(wxCommandEvent&)
{
    MarkRows(RowsToActOn(), QUOTE_STATUS_ACCEPTED);
}

void QuotesPage::OnMarkDeclined(wxCommandEvent&)
{
    MarkRows(RowsToActOn(), QUOTE_STATUS_DECLINED);
}

void QuotesPage::MarkRows(const std::vector<int>& rows, const wxString& status)
{
    static const std::vector<std::string> pendingTags = RowStateTable::Utf8TagsWhere(&RowState::writtenBySave);
    bool anyToSave = false;
    bool anyInConflict = false;
    for (const int row : rows)
    {
        if (!IsValidRow(row))
            continue;
        const RowState& state = RowStateTable::Of(GetStage(row));
        // Save passes over a row in conflict until the user has chosen a version, and so does marking.
        if (!state.writtenBySave && !state.editMarksModified)
        {
            anyInConflict = true;
            continue;
        }
        if (grid->GetCellValue(row, STATUS_COLUMN) != status)
        {
            SetCellValueChecked(row, STATUS_COLUMN, status);
            if (state.editMarksModified)
                SetRowStatus(row, STATUS_MODIFIED, wxString());
        }
        anyToSave = anyToSave || StageIsOneOf(row, pendingTags);
    }
    if (anyToSave)
        SaveRows(&rows);
    else if (anyInConflict)
        ReportStatus(_("Not marked: resolve the write conflict first (double-click the ID)."));
    else
        ReportStatus(rows.empty() ? wxString() : _("The quotes are marked so already."));
    RowsChanged();
}

void QuotesPage::OfferToMarkSent()
{
    std::vector<int> drafts;
    for (const int row : documentRows)
    {
        if (IsValidRow(row) && QuoteStatusRules::StageOf(grid->GetCellValue(row, STATUS_COLUMN)) == QUOTE_STATUS_DRAFT)
            drafts.push_back(row);
    }
    if (drafts.empty() || !MessageBoxes::Ask(_("Mark the quotes in this document as sent?"), _("Tessaly"),
                                             wxICON_QUESTION, MessageBoxes::DefaultAnswer::Yes))
        return;
    MarkRows(drafts, QUOTE_STATUS_SENT);
}

wxString QuotesPage::TotalsText() const
{
    QuoteTotals totals(ValidFrom());
    const GridRowStore& store = GetTable()->Store();
    // One walk along each packed row picks up its three cells, the Total cell being the last of them.
    static_assert(GENERATED_COLUMN < STATUS_COLUMN && STATUS_COLUMN < TOTAL_COLUMN);
    for (size_t row = 0; row < store.RowCount(); ++row)
    {
        const std::string_view packed = store.At(row).packed;
        size_t position = 0;
        std::string_view total;
        std::string_view generated;
        std::string_view status;
        for (int column = 0; column <= TOTAL_COLUMN && position < packed.size(); ++column)
        {
            const std::string_view cell = GridRowStore::UnpackCell(packed, position);
            if (column == TOTAL_COLUMN)
                total = cell;
            else if (column == GENERATED_COLUMN)
                generated = cell;
            else if (column == STATUS_COLUMN)
                status = cell;
        }
        totals.Add(status, total, generated);
    }
    return totals.Text(Currency(), UserLocale());
}

void QuotesPage::RowsChanged()
{
    FollowCursor();
    if (totalsReporter)
        totalsReporter(TotalsText());
}

// Combining the selected quotes of one customer into one quote, and duplicating a quote as a new draft: the page's
// side, which checks the rows, asks, and shows the outcome that QuoteCombiner and QuoteDuplicator bring back.
#include "pages/QuotesPage.h"

#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"
#include "pages/PageGridTable.h"
#include "pages/QuoteCombiner.h"
#include "pages/QuoteDuplicator.h"
#include "pages/RowHistory.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

#include <algorithm>

namespace
{
// wxTRANSLATE only marks the text for the translation catalogue. Each use passes it through
// wxGetTranslation, because a constant set up at program start cannot yet know the user's
// language.
const char* const COMBINE_CAPTION = wxTRANSLATE("Combine quotes");
const char* const DUPLICATE_CAPTION = wxTRANSLATE("Duplicate quote");
} // namespace

// Combining and duplicating both hand the row's values on as the stored version, so both check
// this first. A row without a key was never stored, and a row whose stage does not match the
// stored copy holds edits the database lacks.
bool QuotesPage::IsStoredAsLoaded(int row) const
{
    return !GetTrimmedCellValue(row, KEY_COLUMN).empty() && RowStateTable::Of(GetStage(row)).matchesStored;
}

void QuotesPage::OnCombineQuotes(wxCommandEvent&)
{
    // The first in grid order becomes the quote; the others follow it in that order.
    std::vector<int> rows = RowsToActOn();
    // ShowCombined relies on this order: rows.front() is the quote that stays, and the rows after
    // it are removed.
    std::sort(rows.begin(), rows.end());
    std::vector<SaveRecord> quotes;
    if (!CollectQuotesToCombine(rows, quotes))
    {
        ReportStatus(_("Not combined."));
        return;
    }
    // Declining passes an empty status text, while a refused or failed combine leaves "Not
    // combined." there.
    if (!ConfirmCombine(rows, quotes.front().id))
    {
        ReportStatus(wxString());
        return;
    }
    const CombineOutcome outcome = QuoteCombiner(*dataStore, Description()).Combine(quotes);
    switch (outcome.result)
    {
    case CombineOutcome::Result::Combined:
        ShowCombined(rows, quotes.front().id);
        return;
    case CombineOutcome::Result::Changed:
        ShowNotCombined(outcome.changed);
        return;
    case CombineOutcome::Result::Failed:
        ReportStatus(_("Not combined."));
        return;
    }
}

// Goes through the whole selection before judging it, so one message can list every unsaved row
// and the combiner's refusal covers all the quotes together.
bool QuotesPage::CollectQuotesToCombine(const std::vector<int>& rows, std::vector<SaveRecord>& quotes)
{
    std::vector<int> unsaved;
    wxString list;
    for (const int row : rows)
    {
        if (!IsValidRow(row))
            continue;
        if (!IsStoredAsLoaded(row))
        {
            unsaved.push_back(row);
            list += "\n" + ListedRow(row, {});
        }
        // Unsaved rows are turned into records too, since the combiner's own refusal is worked out
        // over the complete list. ValidateRow is used here only to fill the record; its message is
        // dropped.
        SaveRecord quote;
        wxString unused;
        ValidateRow(row, quote, unused, false);
        quotes.push_back(std::move(quote));
    }
    // The combiner's refusal comes before the one about unsaved rows. If it objects to the
    // selection and one row is also unsaved, the user reads only the objection, but the unsaved
    // row is still passed on to be selected.
    wxString refusal = QuoteCombiner::Refusal(quotes);
    if (refusal.empty() && !unsaved.empty())
        refusal = _("Only saved quotes can be combined. Save or clear the changes of these rows first:\n") + list;
    if (refusal.empty())
        return true;
    MessageBoxes::Explain(refusal, wxGetTranslation(COMBINE_CAPTION));
    SelectListedRows(unsaved);
    return false;
}

bool QuotesPage::ConfirmCombine(const std::vector<int>& rows, const wxString& firstId)
{
    OwnedCounts owned;
    // A failed count ends the question as if the answer were No, so quotes are not combined
    // without the user having seen what they own.
    if (!CountOwnedRows(rows, owned))
        return false;
    wxString list;
    for (const int row : rows)
        list += "\n" + ListedRow(row, owned);
    // No is the default answer because the other quotes are deleted once the user agrees.
    return MessageBoxes::Ask(
        wxString::Format(_("Combine these quotes into quote %s? The others become its positions and are deleted as "
                           "quotes.\n"),
                         firstId) +
            list,
        wxGetTranslation(COMBINE_CAPTION), wxICON_QUESTION, MessageBoxes::DefaultAnswer::No);
}

// Expects at least one row in ascending order, with the combine already stored. The grid is
// brought in line first, then the status is reported, and RowsChanged and NotifyTableChanged come
// last so that they see the finished rows.
void QuotesPage::ShowCombined(const std::vector<int>& rows, const wxString& firstId)
{
    // The database no longer holds what the steps before knew.
    GetHistory().Clear();
    rowsRemoved.clear();
    // For rows 2, 5 and 7 this removes 5 and 7. Row 2 lies above both, so its index is still right
    // for the reload below.
    rowsToRemove.assign(rows.begin() + 1, rows.end());
    RemoveDeletedRows();
    // The others were all below it, so the first keeps its place.
    const int row = rows.front();
    // A failed read does not undo the combine. The row is then marked with an error, and the
    // status text still says that the quotes were combined.
    if (ReloadRow(RowWriter(*dataStore, Description()).KeyCondition(firstId), row, wxString(), wxString(), true))
        SetRowStatus(row, STATUS_SAVED, wxString());
    else
        SetRowStatus(row, STATUS_ERROR, wxGetTranslation(RowWriter::MSG_NOT_READ_BACK));
    SelectListedRows({row});
    // The kept quote is not counted: three rows give "Combined 2 quotes".
    ReportStatus(wxString::Format(
        wxPLURAL("Combined %s quote into quote %s.", "Combined %s quotes into quote %s.", rows.size() - 1),
        FormatCount(rows.size() - 1), firstId));
    RowsChanged();
    NotifyTableChanged();
}

// Since nothing was stored, the rows and the history stay as they are. Only the quotes named in
// the outcome get a new row status, and they end up selected so the user can find them.
void QuotesPage::ShowNotCombined(const std::vector<SaveOutcome>& changed)
{
    std::vector<int> rows;
    wxString list;
    for (const SaveOutcome& quote : changed)
    {
        SetRowStatus(quote.row, quote.status, quote.message);
        rows.push_back(quote.row);
        list += "\n" + wxString::Format(_("(Row: %s, ID: %s)"), FormatInt(quote.row), quote.id);
    }
    ReportStatus(_("Not combined."));
    MessageBoxes::Warn(_("Nothing was combined: another user changed or deleted these quotes after you loaded them. "
                         "Double-click the ID of a changed quote to compare.\n") +
                           list,
                       wxGetTranslation(COMBINE_CAPTION));
    SelectListedRows(rows);
    RowsChanged();
}

// Works on the cursor's row alone, whatever else is selected. The row must match its stored copy,
// as the duplicate is made from the quote's stored state.
void QuotesPage::OnDuplicateQuote(wxCommandEvent&)
{
    const int row = grid->GetGridCursorRow();
    if (!IsValidRow(row))
    {
        ReportStatus(_("There is no quote to duplicate."));
        return;
    }
    if (!IsStoredAsLoaded(row))
    {
        ReportStatus(_("Not duplicated."));
        MessageBoxes::Explain(
            _("Only a saved quote can be duplicated. Save or clear the changes of this row first:\n") + "\n" +
                ListedRow(row, {}),
            wxGetTranslation(DUPLICATE_CAPTION));
        return;
    }
    SaveRecord quote;
    wxString unused;
    ValidateRow(row, quote, unused, false);
    const SaveOutcome copy = QuoteDuplicator(*dataStore, Description()).Duplicate(quote);
    switch (copy.result)
    {
    // In both cases the copy is in the database. ShowDuplicate tells them apart by whether the
    // outcome carries the stored values.
    case SaveOutcome::Result::Saved:
    case SaveOutcome::Result::SavedUnread:
        ShowDuplicate(copy, quote.id);
        return;
    // The mark goes on the source row, because it is the source that no longer matches the
    // database.
    case SaveOutcome::Result::Rejected:
        SetRowStatus(row, copy.status, copy.message);
        ReportStatus(_("Not duplicated."));
        MessageBoxes::Warn(_("Nothing was duplicated: another user changed or deleted the quote after you loaded it. "
                             "Double-click its ID to compare.\n") +
                               "\n" + wxString::Format(_("(Row: %s, ID: %s)"), FormatInt(row), quote.id),
                           wxGetTranslation(DUPLICATE_CAPTION));
        RowsChanged();
        return;
    case SaveOutcome::Result::Unchanged:
        ReportStatus(_("Not duplicated."));
        return;
    }
}

void QuotesPage::ShowDuplicate(const SaveOutcome& copy, const wxString& sourceId)
{
    // Without the stored values there is nothing reliable to put in a row, so the grid and its
    // history stay untouched and the message gives the new ID.
    if (!copy.stored)
    {
        ReportStatus(wxString::Format(_("Quote %s was duplicated as quote %s."), sourceId, copy.id) + " " +
                     wxGetTranslation(RowWriter::MSG_NOT_READ_BACK));
        return;
    }
    // A new row at the top moves every row that the steps before knew.
    GetHistory().Clear();
    // The copy takes index 0 and pushes the others down: a source in row 4 is now in row 5. The
    // calls below therefore address the copy as row 0.
    InsertNewRow();
    SetRowValues(0, *copy.stored, STATUS_SAVED, wxString(), true, true);
    // What the row shows is the version its next save compares with.
    GetTable()->DropBase(0);
    SelectListedRows({0});
    ReportStatus(wxString::Format(_("Quote %s was duplicated as quote %s, a new draft."), sourceId, copy.id));
    RowsChanged();
    NotifyTableChanged();
}

// Saving: the rows Save takes part, their validation, and the outcomes of the row writer shown in the grid.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "data/NumberInput.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"
#include "pages/RowStateTable.h"
#include "pages/RowWriter.h"
#include "ui/MessageBoxes.h"

namespace
{
// How a loaded row shows a stored NULL.
const wxString STORED_NULL_TEXT = "NULL";

// What keeps a field's value from being saved, or empty text when nothing does.
wxString FieldProblem(const wxString& value, const PageColumn& column, const FieldCheck& check)
{
    // The order matters to the custom check: it runs last, so it never gets an empty value or one
    // above the length limit. A value of exactly FIELD_MAX_LENGTH characters still passes.
    if (value.empty() && !column.canBeEmpty)
        return _("Field must not be empty.");
    if (value.length() > FIELD_MAX_LENGTH)
        return wxString::Format(_("Field is longer than %s characters."), FormatCount(FIELD_MAX_LENGTH));
    if (!value.empty() && check)
        return check(column.columnName, value);
    return wxString();
}
// The grid rows, in order, whose save ended in the given status.
std::vector<int> RowsEndedIn(const std::vector<SaveRecord>& records, const wxString& status)
{
    std::vector<int> rows;
    for (const auto& record : records)
    {
        if (record.saveStatus == status)
            rows.push_back(record.row);
    }
    // CollectRowsForSave gathers from the bottom row up, so the records arrive in descending order
    // and are sorted here for the messages and the selection.
    std::sort(rows.begin(), rows.end());
    return rows;
}
} // namespace

// Several failures share STATUS_ERROR, so this one is told apart by its message text. The cell
// must hold exactly the translated RowWriter message; rewording it on one side only would break
// the match.
bool Page::IsDeletedMeanwhile(int row) const
{
    return GetStage(row) == STATUS_ERROR && IsValidRow(row) &&
           grid->GetCellValue(row, MESSAGE_COLUMN) == wxGetTranslation(RowWriter::MSG_ID_NOT_FOUND) &&
           !GetTrimmedCellValue(row, KEY_COLUMN).empty();
}

// Works like IsDeletedMeanwhile, by the message text. The key it asks for is the one
// KeepUnreadWrite puts in the row after a write whose result could not be read.
bool Page::IsSavedButNotReadBack(int row) const
{
    return GetStage(row) == STATUS_ERROR && IsValidRow(row) &&
           grid->GetCellValue(row, MESSAGE_COLUMN) == wxGetTranslation(RowWriter::MSG_NOT_READ_BACK) &&
           !GetTrimmedCellValue(row, KEY_COLUMN).empty();
}

// Fills the record from the grid row and appends one line to message for each problem, keeping
// what the caller already had there. With validate off the single fields are not checked, but
// checkRow still runs.
bool Page::ValidateRow(int row, SaveRecord& record, wxString& message, bool validate)
{
    bool valid = true;
    record.row = row;
    record.id = IsValidRow(row) ? grid->GetCellValue(row, KEY_COLUMN) : wxString();
    record.saveStatus.clear();
    // A stamp column index outside the grid gives an empty stamp instead of a failed cell read.
    record.generated = IsValidCell(row, generatedColumnIndex) ? grid->GetCellValue(row, generatedColumnIndex) : "";
    record.updated = IsValidCell(row, updatedColumnIndex) ? grid->GetCellValue(row, updatedColumnIndex) : "";
    for (const auto& [index, column] : columnTable)
    {
        if (!column.isField)
            continue;
        wxString value = GetTrimmedCellValue(row, index);
        // A field with a default takes it also where the row shows a stored NULL, which no editor can type.
        if (value.empty() || (!column.defaultValue.empty() && value == STORED_NULL_TEXT))
            value = column.defaultValue;
        // Converted before the checks, so they judge the text that would be saved and not the text
        // as typed. A default value passes through the same conversion.
        value = StoredForm(column.columnName, value);
        const wxString problem = validate ? FieldProblem(value, column, checkField) : wxString();
        if (!problem.empty())
        {
            message += wxString::Format(_("(Row: %s, Col: \"%s\"): %s"), FormatInt(row),
                                        Translated(columnFields[static_cast<size_t>(index)].gridLabel), problem) +
                       "\n";
            valid = false;
            // The failed field stays out of record.values, while the loop goes on so that the user
            // sees the problems of all fields at once.
            continue;
        }
        record.values[column.columnName] = value;
    }
    // Skipped once a field has failed, because the values would then have gaps that checkRow is
    // not prepared for.
    if (valid && checkRow)
    {
        const auto [columnName, problem] = checkRow(record.values);
        if (!problem.empty())
        {
            message +=
                wxString::Format(_("(Row: %s, Col: \"%s\"): %s"), FormatInt(row), LabelOf(columnName), problem) + "\n";
            valid = false;
        }
    }
    record.newUpdated.clear();
    record.loaded.clear();
    // A row without an ID is not stored yet, so it has no earlier version and its loaded map stays
    // empty.
    if (!record.id.empty())
        RecordLoadedVersion(record);
    return valid;
}

void Page::RecordLoadedVersion(SaveRecord& record) const
{
    for (const auto& [index, column] : columnTable)
    {
        // Taken from the row's base and not from its cells, which may already hold the user's
        // edits. Other columns are left out, so a difference in them cannot count as a conflict.
        if (column.isField || index == generatedColumnIndex || index == updatedColumnIndex)
            record.loaded[column.columnName] = rowTable->GetBaseValue(record.row, index);
    }
}

// Collects the rows whose state is marked writtenBySave, limited to onlyRows when that is given.
// Invalid rows are put into records too, so the caller must look at the return value before
// writing anything.
bool Page::CollectRowsForSave(std::vector<SaveRecord>& records, wxString& errorText, bool markErrors,
                              const std::vector<int>* onlyRows)
{
    records.clear();
    bool allValid = true;
    static const std::vector<std::string> pendingTags = RowStateTable::Utf8TagsWhere(&RowState::writtenBySave);
    // Runs from the last row to the first: pending rows 2, 5 and 7 give records in the order 7, 5,
    // 2, and errorText lists their problems in that order.
    for (int row = grid->GetNumberRows() - 1; row >= 0; --row)
    {
        if (!StageIsOneOf(row, pendingTags) ||
            (onlyRows && std::find(onlyRows->begin(), onlyRows->end(), row) == onlyRows->end()))
            continue;
        SaveRecord record;
        wxString message;
        if (!ValidateRow(row, record, message, true))
        {
            if (markErrors)
                SetRowStatus(row, STATUS_ERROR, message);
            allValid = false;
        }
        errorText += message;
        records.push_back(std::move(record));
    }
    return allValid;
}

void Page::OnSave(wxCommandEvent&)
{
    SaveRows(nullptr);
}

// A single invalid row stops the whole save before anything is written. Once validation has
// passed, each row is written on its own, so one may fail or conflict while the others are saved.
// A null onlyRows means every pending row.
void Page::SaveRows(const std::vector<int>* onlyRows)
{
    // What Save writes is in the database and what it marks is new ground, so no step before it can be undone.
    history->Clear();
    std::vector<SaveRecord> records;
    wxString errorText;
    if (!CollectRowsForSave(records, errorText, true, onlyRows))
    {
        const std::vector<int> failedRows = RowsThatFailedValidation(records);
        ReportStatus(
            wxString::Format(wxPLURAL("Nothing saved: %s row has errors, see the marked rows.",
                                      "Nothing saved: %s rows have errors, see the marked rows.", failedRows.size()),
                             FormatCount(failedRows.size())));
        MessageBoxes::ShowError(_("One or more rows have errors. Data not saved:\n\n") + errorText,
                                _("Error saving data"));
        SelectListedRows(failedRows);
        return;
    }
    if (records.empty())
    {
        ReportStatus(_("Nothing to save."));
        return;
    }

    RowWriter writer(*dataStore, Description());
    // ValidateRow left saveStatus empty, and the steps below depend on Classify to fill it in. Its
    // outcomes are shown at once, so a row rejected here is marked even if the user cancels the
    // questions that follow.
    for (const SaveOutcome& outcome : writer.Classify(records))
        ApplySaveOutcome(outcome);
    // All questions are asked before the first write, so Cancel or a failed count leaves every row
    // unwritten.
    if (!OfferValuesAlong(records))
    {
        ReportStatus(_("Nothing saved."));
        return;
    }
    for (auto& record : records)
    {
        // Records with another status were settled by Classify and must not reach Write.
        if (record.saveStatus == STATUS_NEW || record.saveStatus == STATUS_MODIFIED)
            ApplySaveOutcome(writer.Write(record));
    }
    ReportSaved(records);
    ShowSaveErrors(records);
    ShowWriteConflicts(records);
}

// Asks, for each modified record, whether rows of other tables that name the entry by its old
// value should follow the change. Returns false when the user cancels or a count fails, which
// makes SaveRows stop.
bool Page::OfferValuesAlong(std::vector<SaveRecord>& records)
{
    for (SaveRecord& record : records)
    {
        if (record.saveStatus != STATUS_MODIFIED)
            continue;
        for (const NamedBy& named : namedBy)
        {
            const wxString from = ValueOr(record.loaded, named.column);
            const wxString to = ValueOr(record.values, named.column);
            size_t count = 0;
            // With "A" loaded and "B" typed the question is asked. An unchanged value needs no
            // follow-up, and an empty old value names no entry that other rows could refer to.
            if (from == to || from.empty())
                continue;
            if (!CountNamingRows(named, from, count))
                return false;
            if (count == 0)
                continue;
            const wxString question = wxString::Format(
                wxGetTranslation(named.question.one, named.question.many, static_cast<unsigned>(count)),
                FormatCount(count), from);
            switch (MessageBoxes::AskOrCancel(question, wxGetTranslation(named.caption), wxICON_QUESTION,
                                              MessageBoxes::DefaultAnswer::Yes))
            {
            case MessageBoxes::Answer::Yes:
                // Nothing is written yet: the change travels with the record and is carried out
                // together with its write.
                record.along.push_back({named.otherTable, named.otherColumn, from, to, named.otherUpdatedColumn});
                break;
            case MessageBoxes::Answer::No:
                break;
            case MessageBoxes::Answer::Cancel:
                // Changes accepted earlier in the loop are dropped as well, since they exist only
                // in the records that SaveRows then gives up.
                return false;
            }
        }
    }
    return true;
}

// The return value tells only whether the query ran. A count of 0 is a success, so the caller
// moves on to the next relation instead of ending the save.
bool Page::CountNamingRows(const NamedBy& named, const wxString& value, size_t& count)
{
    QueryResult rows;
    if (!dataStore->ExecuteOrReport("SELECT COUNT(*) AS naming_rows FROM " + named.otherTable + " WHERE " +
                                        named.otherColumn + " = " + SqlLiteral(value),
                                    rows))
        return false;
    unsigned long number = 0;
    if (!rows.empty())
        ValueOr(rows.front(), "naming_rows").ToULong(&number);
    count = number;
    return true;
}

std::vector<int> Page::RowsThatFailedValidation(const std::vector<SaveRecord>& records) const
{
    // A row that failed lacks the values of the fields that failed.
    const auto fieldCount = static_cast<size_t>(std::count_if(
        columnTable.begin(), columnTable.end(), [](const auto& column) { return column.second.isField; }));
    std::vector<int> rows;
    for (const auto& record : records)
    {
        if (record.values.size() < fieldCount)
            rows.push_back(record.row);
    }
    return rows;
}

void Page::ShowSaveErrors(const std::vector<SaveRecord>& records)
{
    const std::vector<int> rows = RowsEndedIn(records, STATUS_ERROR);
    if (rows.empty())
        return;
    wxString list;
    // The reason is read back from the grid, where ApplySaveOutcome has put it, so this must run
    // after the outcomes are shown.
    for (const int row : rows)
        list += "\n" + wxString::Format(_("(Row: %s)"), FormatInt(row)) + " " + grid->GetCellValue(row, MESSAGE_COLUMN);
    MessageBoxes::Inform(_("These rows were not saved:\n") + list, _("Error"));
}

void Page::ShowWriteConflicts(const std::vector<SaveRecord>& records)
{
    const std::vector<int> rows = RowsEndedIn(records, STATUS_OBSOLETE);
    if (rows.empty())
        return;
    wxString list;
    for (const int row : rows)
        list += wxString::Format(_("(Row: %s) Double-click its ID to compare and choose."), FormatInt(row)) + "\n";
    // Without it a yellow row is easily taken for a saved one.
    MessageBoxes::Warn(wxGetTranslation(words.changedMeanwhile) + list, _("Write conflict"));
    SelectListedRows(rows);
}

void Page::ReportSaved(const std::vector<SaveRecord>& records) const
{
    // Counts by the stage the grid shows now, so it is called after all outcomes are applied. With
    // 5 records and 3 of them saved, the added sentence gives 2.
    const auto saved = static_cast<size_t>(std::count_if(records.begin(), records.end(),
                                                         [this](const SaveRecord& record)
                                                         { return GetStage(record.row) == STATUS_SAVED; }));
    wxString status = TranslatePlural(words.saved, saved, FormatCount(saved));
    if (saved < records.size())
        status += " " + wxString::Format(_("%s not saved, see the marked rows."), FormatCount(records.size() - saved));
    ReportStatus(status);
}

TableDescription Page::Description() const
{
    // The values are matched by position, so their order must follow the members of
    // TableDescription. A stamp column that is not in columnTable goes in as an empty name.
    TableDescription description{
        tableName,        keyColumnName,      ColumnNameAt(generatedColumnIndex), ColumnNameAt(updatedColumnIndex),
        duplicateColumns, words.storedNotRead};
    description.refusesDuplicates = refusesDuplicates;
    description.parentTotalColumn = parentTotalColumn;
    description.duplicateOf = words.duplicateOf;
    for (const auto& [index, column] : columnTable)
    {
        // The total column is named only when this page has it; otherwise the description keeps
        // its initial value.
        if (column.columnName == COLUMN_TOTAL)
            description.totalColumn = COLUMN_TOTAL;
        if (column.isField)
            description.fieldLabels[column.columnName] = LabelOf(column.columnName);
    }
    for (const OwnedRows& owned : ownedRows)
        description.ownedRows.emplace_back(owned.table, owned.column);
    return description;
}

wxString Page::LabelOf(const wxString& columnName) const
{
    for (const ColumnField& field : columnFields)
    {
        if (field.columnName == columnName)
            return Translated(field.gridLabel);
    }
    // A column without a label is reported by its own name, so an error message still says where
    // the problem is.
    return columnName;
}

// Only columns listed in numberColumns are converted; other text comes back as typed. Saving, cell
// edits and search conditions share this method, so a typed number is looked up in the same form
// in which it is stored.
wxString Page::StoredForm(const wxString& columnName, const wxString& typed) const
{
    if (std::find(numberColumns.begin(), numberColumns.end(), columnName) == numberColumns.end())
        return typed;
    return NumberInput::Desktop().Stored(typed);
}

// Puts an edited cell into its stored form and tells whether the edit counts as a change. Text
// already in that form counts without a look at oldValue; only converted text is compared with it.
bool Page::TakeStoredForm(int row, int column, const wxString& oldValue)
{
    if (!IsValidCell(row, column))
        return true;
    const wxString typed = grid->GetCellValue(row, column);
    const wxString stored = StoredForm(ColumnNameAt(column), typed);
    if (stored == typed)
        return true;
    grid->SetCellValue(row, column, stored);
    // "24,90" typed over a stored "24.90" changes nothing.
    return stored != oldValue;
}

wxString Page::ColumnNameAt(int index) const
{
    const auto column = columnTable.find(index);
    return column == columnTable.end() ? wxString() : column->second.columnName;
}

void Page::ApplySaveOutcome(const SaveOutcome& outcome)
{
    switch (outcome.result)
    {
    case SaveOutcome::Result::Unchanged:
        return;
    case SaveOutcome::Result::Rejected:
        SetRowStatus(outcome.row, outcome.status, outcome.message);
        return;
    case SaveOutcome::Result::Saved:
        // A Saved outcome must carry its stored record, as it is dereferenced unchecked.
        // ShowStoredRecord leaves the stage as it was, so the new status is set afterwards.
        ShowStoredRecord(outcome.row, *outcome.stored, true);
        SetRowStatus(outcome.row, outcome.status, wxString());
        return;
    case SaveOutcome::Result::SavedUnread:
        KeepUnreadWrite(outcome);
        return;
    }
}

void Page::KeepUnreadWrite(const SaveOutcome& outcome)
{
    // The row keeps what was typed and takes the key and stamps that were stored, so that saving it again
    // updates the same quote instead of inserting it a second time.
    SetCellValueChecked(outcome.row, KEY_COLUMN, outcome.id);
    SetCellValueChecked(outcome.row, generatedColumnIndex, outcome.generated);
    SetCellValueChecked(outcome.row, updatedColumnIndex, outcome.updated);
    SetRowStatus(outcome.row, outcome.status, outcome.message);
    // What was written is the version the next save compares with.
    rowTable->DropBase(outcome.row);
    // Must follow DropBase, which would discard the bases set here. They come from the written
    // values and not from the cells, because the two can differ: ValidateRow puts a default in
    // place of an empty field.
    for (const auto& [index, column] : columnTable)
    {
        if (column.isField)
            rowTable->SetBaseValue(outcome.row, index, ValueOr(outcome.values, column.columnName));
    }
}

bool Page::ReloadRow(const SearchCriteria& conditions, int row, const wxString& table, const wxString& key, bool clear)
{
    QueryResult rows;
    // An empty table or key stands for the page's own. A failed query and one without a match both
    // give false and leave the row as it is; of several records only the first is shown.
    if (!SelectRecords(table.empty() ? tableName : table, key.empty() ? keyColumnName : key, conditions, rows) ||
        rows.empty())
        return false;
    // Cleared only once the stored copy is at hand, so a failed read never leaves the row blank.
    ShowStoredRecord(row, rows.front(), clear);
    return true;
}

void Page::ShowStoredRecord(int row, const QueryRow& record, bool clear)
{
    if (clear && IsValidRow(row))
    {
        // Clears every cell from FIRST_VALUE_COLUMN on, including columns missing from
        // columnTable, which SetRowValues would not touch.
        for (int column = FIRST_VALUE_COLUMN; column < grid->GetNumberCols(); ++column)
            grid->SetCellValue(row, column, wxString());
    }
    SetRowValues(row, record, GetStage(row), wxString(), false, clear);
    // What the row shows now is the version it is compared with when it is next saved.
    rowTable->DropBase(row);
    RowValuesChanged(row);
}

// True with no rows means that nothing matched, which is why ReloadRow also tests for an empty
// result.
bool Page::SelectRecords(const wxString& table, const wxString& key, const SearchCriteria& conditions,
                         QueryResult& rows)
{
    return dataStore->ExecuteOrReport(dataStore->BuildSelect(table, key, conditions), rows);
}

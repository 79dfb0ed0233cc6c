// Saving: validate every pending row, compare stored time stamps, then insert or update row by row.
#include "pages/Page.h"

#include "constants/GeneralConstants.h"
#include "data/SqlError.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"
#include "data/UniqueInsert.h"
#include "pages/PageGridTable.h"
#include "pages/RowStateTable.h"
#include "ui/MessageBoxes.h"

namespace
{
const wxString MSG_ID_NOT_FOUND = "ID not found in database.";
const wxString MSG_NO_KEY_RETURNED = "The entry was inserted, but the database returned no ID for it.";
const wxString MSG_NOT_READ_BACK = "Saved, but it could not be read back: search again to see it.";
const wxString MSG_NOT_SAVED = "Not saved: ";

// A stored value compared as Execute renders it, so a NULL (shown as "NULL") still matches. Plain SQL, so that it
// reads the same on every engine.
wxString StoredValueCondition(const wxString& column, const wxString& value)
{
    return "COALESCE(" + column + ", 'NULL') = " + SqlLiteral(value);
}

// What keeps a field's value from being saved, or empty text when nothing does.
wxString FieldProblem(const wxString& value, const PageColumn& column, const FieldCheck& check)
{
    if (value.empty() && !column.canBeEmpty)
        return "Field must not be empty.";
    if (value.length() > FIELD_MAX_LENGTH)
        return "Field is longer than " + FormatCount(FIELD_MAX_LENGTH) + " characters.";
    if (!value.empty() && check)
        return check(column.columnName, value);
    return wxString();
}
} // namespace

wxString Page::StoredNotRead() const
{
    return "The stored " + entryNoun + " could not be read, so nothing was saved.";
}

bool Page::IsDeletedMeanwhile(int row) const
{
    return GetStage(row) == STATUS_ERROR && IsValidRow(row) && grid->GetCellValue(row, MESSAGE_COLUMN) == MSG_ID_NOT_FOUND &&
           !GetTrimmedCellValue(row, KEY_COLUMN).empty();
}

bool Page::IsSavedButNotReadBack(int row) const
{
    return GetStage(row) == STATUS_ERROR && IsValidRow(row) &&
           grid->GetCellValue(row, MESSAGE_COLUMN) == MSG_NOT_READ_BACK &&
           !GetTrimmedCellValue(row, KEY_COLUMN).empty();
}

bool Page::ValidateRow(int row, SaveRecord& record, wxString& message, bool validate)
{
    bool valid = true;
    record.row = row;
    record.id = IsValidRow(row) ? grid->GetCellValue(row, KEY_COLUMN) : wxString();
    record.saveStatus.clear();
    record.generated = IsValidCell(row, generatedColumnIndex) ? grid->GetCellValue(row, generatedColumnIndex) : "";
    record.updated = IsValidCell(row, updatedColumnIndex) ? grid->GetCellValue(row, updatedColumnIndex) : "";
    for (const auto& [index, column] : columnTable)
    {
        if (!column.isField)
            continue;
        wxString value = GetTrimmedCellValue(row, index);
        if (value.empty())
            value = column.defaultValue;
        const wxString problem = validate ? FieldProblem(value, column, checkField) : wxString();
        if (!problem.empty())
        {
            message += "(Row: " + FormatInt(row) + ", Col: \"" + column.columnName + "\"): " + problem + "\n";
            valid = false;
            continue;
        }
        record.values[column.columnName] = value;
    }
    record.newUpdated.clear();
    record.loaded.clear();
    if (!record.id.empty())
        RecordLoadedVersion(record);
    return valid;
}

void Page::RecordLoadedVersion(SaveRecord& record) const
{
    for (const auto& [index, column] : columnTable)
    {
        if (column.isField || index == generatedColumnIndex || index == updatedColumnIndex)
            record.loaded[column.columnName] = rowTable->GetBaseValue(record.row, index);
    }
}

bool Page::CollectRowsForSave(std::vector<SaveRecord>& records, wxString& errorText, bool markErrors)
{
    records.clear();
    bool allValid = true;
    static const std::vector<std::string> pendingTags = RowStateTable::Utf8TagsWhere(&RowState::writtenBySave);
    for (int row = grid->GetNumberRows() - 1; row >= 0; --row)
    {
        if (!StageIsOneOf(row, pendingTags))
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
    std::vector<SaveRecord> records;
    wxString errorText;
    if (!CollectRowsForSave(records, errorText, true))
    {
        const std::vector<int> failedRows = RowsThatFailedValidation(records);
        ReportStatus(_("Nothing saved:") + " " + FormatQuantity(failedRows.size(), _("row has"), _("rows have")) + " " +
                     _("errors, see the marked rows."));
        MessageBoxes::ShowError("One or more rows have errors. Data not saved:\n\n" + errorText, "Error saving data");
        SelectListedRows(failedRows);
        return;
    }
    if (records.empty())
    {
        ReportStatus(_("Nothing to save."));
        return;
    }

    ClassifyForSave(records);
    for (auto& record : records)
    {
        if (record.saveStatus == STATUS_NEW || record.saveStatus == STATUS_MODIFIED)
            WriteRecord(record);
    }
    ReportSaved(records);
    const bool anyError = std::any_of(records.begin(), records.end(),
                                      [](const SaveRecord& record) { return record.saveStatus == STATUS_ERROR; });
    if (anyError)
        MessageBoxes::Inform("One or more errors occurred.", "Error");
    ShowWriteConflicts(records);
}

std::vector<int> Page::RowsThatFailedValidation(const std::vector<SaveRecord>& records) const
{
    // A row that failed lacks the values of the fields that failed.
    const auto fieldCount = static_cast<size_t>(
        std::count_if(columnTable.begin(), columnTable.end(), [](const auto& column) { return column.second.isField; }));
    std::vector<int> rows;
    for (const auto& record : records)
    {
        if (record.values.size() < fieldCount)
            rows.push_back(record.row);
    }
    return rows;
}

void Page::ShowWriteConflicts(const std::vector<SaveRecord>& records)
{
    std::vector<int> rows;
    for (const auto& record : records)
    {
        if (record.saveStatus == STATUS_OBSOLETE)
            rows.push_back(record.row);
    }
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    wxString list;
    for (const int row : rows)
        list += "(Row: " + FormatInt(row) + ") Double-click its ID to compare and choose.\n";
    // Without it a yellow row is easily taken for a saved one.
    MessageBoxes::Warn("Another user changed these " + entriesNoun + " after you loaded them; they were not saved:\n" + list,
                       "Write conflict");
    SelectListedRows(rows);
}

void Page::ReportSaved(const std::vector<SaveRecord>& records) const
{
    const auto saved = static_cast<size_t>(std::count_if(records.begin(), records.end(),
                                                         [this](const SaveRecord& record)
                                                         { return GetStage(record.row) == STATUS_SAVED; }));
    wxString status =
        FormatQuantity(saved, wxGetTranslation(entryNoun), wxGetTranslation(entriesNoun)) + " " + _("saved.");
    if (saved < records.size())
        status += " " + FormatCount(records.size() - saved) + " " + _("not saved, see the marked rows.");
    ReportStatus(status);
}

void Page::ClassifyForSave(std::vector<SaveRecord>& records)
{
    wxString keys;
    for (const auto& record : records)
    {
        if (!record.id.empty())
            keys += (keys.empty() ? "" : ", ") + record.id;
    }
    QueryResult stored;
    bool storedUnread = false;
    if (!keys.empty())
    {
        if (!dataStore->ExecuteOrReport("SELECT * FROM " + tableName + " WHERE " + keyColumnName + " IN (" + keys + ")",
                                        stored))
        {
            stored.clear();
            storedUnread = true;
        }
    }
    for (auto& record : records)
    {
        if (record.id.empty())
        {
            record.saveStatus = STATUS_NEW;
            continue;
        }
        if (storedUnread)
        {
            // Without the stored copy there is no telling whether someone changed it, so nothing is written.
            record.saveStatus = STATUS_ERROR;
            SetRowStatus(record.row, STATUS_ERROR, StoredNotRead());
            continue;
        }
        const auto match = std::find_if(stored.begin(), stored.end(),
                                        [&](const QueryRow& row)
                                        {
                                            const auto key = row.find(keyColumnName);
                                            return key != row.end() && key->second == record.id;
                                        });
        if (match == stored.end())
        {
            record.saveStatus = STATUS_ERROR;
            SetRowStatus(record.row, STATUS_ERROR, MSG_ID_NOT_FOUND);
        }
        else if (StoredVersionMatches(record, *match))
            record.saveStatus = STATUS_MODIFIED;
        else
        {
            record.saveStatus = STATUS_OBSOLETE;
            SetRowStatus(record.row, STATUS_OBSOLETE, MSG_CHANGED_MEANWHILE);
        }
    }
}

// Time stamps have a resolution of one second, so the loaded field values are compared as well: a change stored
// within the same second as the row's stamp still shows.
bool Page::StoredVersionMatches(const SaveRecord& record, const QueryRow& stored) const
{
    return std::all_of(record.loaded.begin(), record.loaded.end(),
                       [&stored](const auto& loaded) { return ValueOr(stored, loaded.first) == loaded.second; });
}

void Page::WriteRecord(SaveRecord& record)
{
    if (record.saveStatus == STATUS_NEW)
    {
        InsertRecord(record);
        return;
    }
    record.values[COLUMN_DATETIME_UPDATED] = DataStore::CurrentTimestamp();
    const wxString statement = BuildUpdateStatement(record);
    QueryResult rows;
    if (!dataStore->ExecuteOrReport(statement, rows))
        return;
    wxString error;
    if (ValueOr(rows.empty() ? QueryRow() : rows.front(), SQL_CHANGED_ROWS) != "1")
    {
        // The stored version changed between the read-back and the write: nothing was overwritten. Whether it is
        // gone or was changed only a check can tell; a check that fails tells neither.
        const wxString check =
            "SELECT " + keyColumnName + " FROM " + tableName + " WHERE " + keyColumnName + " = " + record.id;
        if (!dataStore->Execute(check, rows, error))
        {
            ShowSqlError(error, check);
            record.saveStatus = STATUS_ERROR;
            SetRowStatus(record.row, STATUS_ERROR, StoredNotRead());
            return;
        }
        const bool gone = rows.empty();
        record.saveStatus = gone ? STATUS_ERROR : STATUS_OBSOLETE;
        SetRowStatus(record.row, record.saveStatus, gone ? MSG_ID_NOT_FOUND : MSG_CHANGED_MEANWHILE);
        return;
    }
    FinishWrite(record);
}

void Page::FinishWrite(SaveRecord& record)
{
    if (!ReloadRow(KeyCondition(record.id), record.row, tableName, keyColumnName, true))
    {
        KeepUnreadWrite(record);
        return;
    }
    SetRowStatus(record.row, STATUS_SAVED, wxString());
}

void Page::KeepUnreadWrite(SaveRecord& record)
{
    // The row keeps what was typed and takes the key and stamps that were stored, so that saving it again
    // updates the same quote instead of inserting it a second time.
    const bool inserted = !record.newUpdated.empty();
    SetCellValueChecked(record.row, KEY_COLUMN, record.id);
    SetCellValueChecked(record.row, generatedColumnIndex, record.generated);
    SetCellValueChecked(record.row, updatedColumnIndex,
                        inserted ? record.newUpdated : record.values[COLUMN_DATETIME_UPDATED]);
    record.saveStatus = STATUS_ERROR;
    SetRowStatus(record.row, STATUS_ERROR, MSG_NOT_READ_BACK);
    // What was written is the version the next save compares with.
    rowTable->DropBase(record.row);
    for (const auto& [index, column] : columnTable)
    {
        if (column.isField)
            rowTable->SetBaseValue(record.row, index, ValueOr(record.values, column.columnName));
    }
}

wxString Page::BuildUpdateStatement(const SaveRecord& record) const
{
    wxString assignments;
    for (const auto& [column, value] : record.values)
    {
        if (column == keyColumnName)
            continue;
        assignments += (assignments.empty() ? "" : ", ") + column + " = " + SqlLiteral(value);
    }
    // The write only happens while the database still holds the version the row was loaded with.
    return dataStore->Engine().CountChanges("UPDATE " + tableName + " SET " + assignments + " WHERE " +
                                            UnchangedSinceLoad(record));
}

wxString Page::UnchangedSinceLoad(const SaveRecord& record) const
{
    wxString conditions = keyColumnName + " = " + record.id;
    for (const auto& [column, value] : record.loaded)
        conditions += " AND " + StoredValueCondition(column, value);
    return conditions;
}

void Page::InsertRecord(SaveRecord& record)
{
    record.generated = DataStore::CurrentTimestamp();
    record.newUpdated = DataStore::CurrentTimestamp();
    UniqueInsert::Values compared = record.values;
    compared.erase(keyColumnName);
    UniqueInsert::Values written = {{COLUMN_DATETIME_GENERATED, record.generated},
                                    {COLUMN_DATETIME_UPDATED, record.newUpdated}};
    // Fields that do not tell entries apart (a price's amount) are written but not compared.
    for (auto field = compared.begin(); !duplicateColumns.empty() && field != compared.end();)
    {
        if (std::find(duplicateColumns.begin(), duplicateColumns.end(), field->first) != duplicateColumns.end())
            ++field;
        else
        {
            written.insert(*field);
            field = compared.erase(field);
        }
    }
    const InsertOutcome outcome = UniqueInsert::Run(*dataStore, tableName, keyColumnName, compared, written);
    wxString problem;
    if (outcome.kind == InsertOutcome::Kind::FAILED)
    {
        // The check and the insert failed together, so nothing was stored without being checked.
        ShowSqlError(outcome.error, outcome.statement);
        problem = MSG_NOT_SAVED + outcome.error.BeforeFirst('\n');
    }
    else if (outcome.kind == InsertOutcome::Kind::DUPLICATE)
        problem =
            "Data already exists in database (ID: " + outcome.key + "): \n\n" + UniqueInsert::Conditions(compared);
    else if (outcome.key.empty())
        problem = MSG_NO_KEY_RETURNED;
    if (!problem.empty())
    {
        record.saveStatus = STATUS_ERROR;
        SetRowStatus(record.row, STATUS_ERROR, problem);
        return;
    }
    record.id = outcome.key;
    FinishWrite(record);
}

bool Page::ReloadRow(const SearchCriteria& conditions, int row, const wxString& table, const wxString& key, bool clear)
{
    QueryResult rows;
    if (!SelectRecords(table.empty() ? tableName : table, key.empty() ? keyColumnName : key, conditions, rows) ||
        rows.empty())
        return false;
    // Cleared only once the stored copy is at hand, so a failed read never leaves the row blank.
    if (clear && IsValidRow(row))
    {
        for (int column = FIRST_VALUE_COLUMN; column < grid->GetNumberCols(); ++column)
            grid->SetCellValue(row, column, wxString());
    }
    SetRowValues(row, rows.front(), GetStage(row), wxString(), false, clear);
    // What the row shows now is the version it is compared with when it is next saved.
    rowTable->DropBase(row);
    return true;
}

bool Page::SelectRecords(const wxString& table, const wxString& key, const SearchCriteria& conditions,
                         QueryResult& rows)
{
    return dataStore->ExecuteOrReport(dataStore->BuildSelect(table, key, conditions), rows);
}

SearchCriteria Page::KeyCondition(const wxString& id) const
{
    return {{keyColumnName, SearchCriterion{id, true, false}}};
}

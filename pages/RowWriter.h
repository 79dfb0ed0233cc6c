// Saving records without the grid: which records may be written, the duplicate check, the insert, the update against
// the version the row was loaded with, the check that it changed something, and the read-back.
#pragma once

#include "constants/TableDescription.h"
#include "data/QueryResult.h"
#include "pages/PageTypes.h"

#include <wx/string.h>

#include <map>
#include <optional>
#include <vector>

class DataStore;

/// What became of one record of a save, for the page to show in its row.
struct SaveOutcome
{
    enum class Result
    {
        Unchanged,   // nothing to show: the record goes on to be written, or its statement failed and was reported
        Rejected,    // not written; the row takes status and message
        Saved,       // written and read back: the row shows stored and takes status
        SavedUnread, // written, but the read-back failed: the row keeps its values with the key and stamps written
    };

    int row = -1;
    Result result = Result::Unchanged;
    wxString status;
    wxString message;
    wxString id;
    /// The record as the database holds it after the write.
    std::optional<QueryRow> stored;
    /// For SavedUnread: the time stamps written and the field values written, by column name.
    wxString generated;
    wxString updated;
    std::map<wxString, wxString> values;
};

class RowWriter
{
public:
    RowWriter(DataStore& store, const TableDescription& table);

    /// Reads the stored versions of the records that have a key, in one statement, and decides for each record
    /// whether it is written: a new record is inserted, a stored one only while the database holds the version it
    /// was loaded with. Sets each record's saveStatus; the outcomes are the records' rows that change now.
    std::vector<SaveOutcome> Classify(std::vector<SaveRecord>& records);
    /// Writes one record that Classify marked new or modified and reads it back.
    SaveOutcome Write(SaveRecord& record);
    /// The condition that selects the record with the key.
    SearchCriteria KeyCondition(const wxString& id) const;
    /// The condition that holds while the database has the record as the row loaded it (key, fields and stamps), so
    /// that a write or delete under it never touches another user's newer version.
    wxString UnchangedSinceLoad(const SaveRecord& record) const;
    /// The statement text that deletes the record's entry, with the rows of other tables it owns, only while the
    /// database holds the version the row was loaded with, all in one transaction; it returns the number of entries
    /// deleted under SQL_CHANGED_ROWS.
    wxString GuardedDelete(const SaveRecord& record) const;
    /// How many rows each owned table holds for each key: counts[i] for the table's ownedRows[i], by key, keys
    /// without rows left out. False, after the error was shown, when they could not be read.
    bool CountOwnedRows(const std::vector<wxString>& ids, std::vector<std::map<wxString, size_t>>& counts);
    /// The statement text that deletes the record only in the version it was loaded with and returns how many rows it
    /// deleted under SQL_CHANGED_ROWS, with what follows from the delete in the same transaction.
    wxString DeleteStatement(const SaveRecord& record) const;

    static const wxString MSG_ID_NOT_FOUND;
    static const wxString MSG_NO_KEY_RETURNED;
    /// The message of a record whose stored copy could not be read before its write; the quotes' wording.
    static const wxString MSG_STORED_NOT_READ;
    /// The same message in the words of the table's entries.
    wxString StoredNotRead() const;
    static const wxString MSG_NOT_READ_BACK;
    static const wxString MSG_NOT_SAVED;

private:
    bool StoredVersionMatches(const SaveRecord& record, const QueryRow& stored) const;
    SaveOutcome Reject(SaveRecord& record, const wxString& status, const wxString& message) const;
    /// The fields a new entry shares with a stored one, as a message names them: Name: "Door", Customer: "Ann".
    wxString SharedFields(const std::map<wxString, wxString>& compared) const;
    /// Inserts a new record unless an equal one is stored, in one step no other writer can come between.
    SaveOutcome Insert(SaveRecord& record);
    SaveOutcome Update(SaveRecord& record);
    /// The outcome of an update that changed no row: the stored record was deleted or changed meanwhile.
    SaveOutcome NotUpdated(SaveRecord& record);
    wxString BuildUpdateStatement(const SaveRecord& record) const;
    /// The statements that recompute the Total of the quote the record is a line of, ending with ";"; empty when the
    /// table's entries belong to no quote.
    wxString ParentTotalStatement(const SaveRecord& record) const;
    /// The statements that give the rows of other tables the record's new values with its write, ending with ";";
    /// empty when there are none.
    wxString ValuesAlong(const SaveRecord& record) const;
    /// The write with the parent quote's new Total and the record's values along in one transaction; the write alone
    /// when there is neither.
    wxString WithParentTotal(const wxString& write, const SaveRecord& record) const;
    SaveOutcome ReadBack(SaveRecord& record);

    DataStore& dataStore;
    TableDescription table;
};

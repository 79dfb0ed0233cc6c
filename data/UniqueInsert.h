// Inserting a row unless a stored row has the same values, as one step that no other user can come between, together
// with what follows from the insert.
#pragma once

#include <wx/string.h>

#include <map>

class DataStore;

/// What became of one insert.
struct InsertOutcome
{
    enum class Kind
    {
        INSERTED,  // key holds the new key
        DUPLICATE, // nothing inserted; key holds the key of the stored row with the same values
        FAILED     // nothing inserted; error holds the engine's error text
    };
    Kind kind = Kind::FAILED;
    wxString key;
    wxString error;
    /// The statement text that ran.
    wxString statement;
};

/// What an insert does beyond storing the row.
struct InsertOptions
{
    /// Nothing is inserted when a stored row equals every compared value; without it the compared values are simply
    /// written.
    bool refuseDuplicates = true;
    /// Statements (each ending with ";") that run right after the insert, inside its transaction.
    wxString followUp = {};
};

class UniqueInsert
{
public:
    using Values = std::map<wxString, wxString>;

    /// Inserts compared and written into table (the key left to the database) unless a stored row equals every
    /// value of compared. Check and insert run in one transaction that first takes the engine's write lock, so
    /// two users saving the same row at once store it once; when anything fails, nothing is inserted.
    static InsertOutcome Run(DataStore& store, const wxString& table, const wxString& keyColumn, const Values& compared,
                             const Values& written, const InsertOptions& options = {});
    /// The equality conditions on every value of compared, joined by AND, as the check uses them.
    static wxString Conditions(const Values& compared);
};

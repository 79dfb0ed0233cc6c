// Combining quotes of one customer into one, without the grid: the first stays the quote, each other becomes further
// positions of it and is deleted as a quote, in one transaction that runs only while every quote is stored as loaded.
#pragma once

#include "constants/TableDescription.h"
#include "pages/PageTypes.h"
#include "pages/RowWriter.h"

#include <wx/string.h>

#include <vector>

class DataStore;

/// What became of a combine.
struct CombineOutcome
{
    enum class Result
    {
        Combined, // the first quote holds the others as positions; they are deleted as quotes
        Changed,  // nothing changed: another user changed or deleted some of the quotes meanwhile
        Failed,   // nothing changed: the statement failed, and its error was shown
    };
    Result result = Result::Failed;
    /// For Changed: each quote the database no longer holds as loaded, as a save shows it in its row.
    std::vector<SaveOutcome> changed;
};

class QuoteCombiner
{
public:
    QuoteCombiner(DataStore& store, const TableDescription& quotes);

    /// Why the quotes (each with its key, field values and loaded version) cannot be combined, in the user's
    /// language: fewer than two, or of more than one customer. Empty when they can.
    static wxString Refusal(const std::vector<SaveRecord>& quotes);
    /// Appends to the first quote, for each other quote in turn, a position made of its own line (its name as the
    /// description, its material, size, quantity and unit price) and then copies of its further positions, numbered on
    /// from the first quote's last; deletes the others with their positions, stamps the first and recomputes its
    /// Total. All of it or, when any quote is not stored as loaded or a statement fails, nothing.
    CombineOutcome Combine(const std::vector<SaveRecord>& quotes);
    /// The statement text of Combine, with stamp (a time stamp) as the time of the change.
    wxString Statement(const std::vector<SaveRecord>& quotes, const wxString& stamp) const;

private:
    /// The first statement: it sets the first quote's update stamp to mark only while every quote is stored as
    /// loaded, so that the statements after it can tell by the mark whether to go ahead.
    wxString MarkFirstWhileAsLoaded(const std::vector<SaveRecord>& quotes, const wxString& mark) const;
    /// The statements that append each other quote's line and positions to the first, where goAhead holds.
    wxString CopyOthers(const std::vector<SaveRecord>& quotes, const wxString& goAhead, const wxString& now) const;

    DataStore& dataStore;
    TableDescription table;
};

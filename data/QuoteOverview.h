// Reads the quotes overview from the database: the engine groups and sums, only the per-month rows travel.
#pragma once

#include "data/OverviewFigures.h"
#include "data/SearchCriterion.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class DataStore;

class QuoteOverview
{
public:
    /// The months the overview covers at most, the current one included.
    static constexpr int MONTHS_SHOWN = 12;
    /// The customers the overview lists at most.
    static constexpr int TOP_CUSTOMERS = 10;

    /// Reads the figures of the quotes that meet the conditions (the page's search fields) and were generated in the
    /// last MONTHS_SHOWN months up to today's; the months start at the first of them that has a quote. A sent quote
    /// generated before its validDays ran out by today counts as expired. False with the error text on failure.
    static bool Read(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today, long validDays,
                     OverviewFigures& figures, wxString& error);

private:
    /// What every overview statement reads: the table as the statements name it, the condition (the period's months
    /// and the search fields) and the values of its parameters, the statement's own ones first.
    struct Selection
    {
        wxString table;
        wxString condition;
        std::vector<wxString> parameters;
    };

    static Selection Select(const DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                            std::vector<wxString> parameters);
    static bool ReadMonths(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today, long validDays,
                           OverviewFigures& figures, wxString& error);
    static bool ReadExpiredInMonth(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                                   const wxString& validFrom, OverviewMonth& month, wxString& error);
    static bool ReadTopCustomers(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                                 OverviewFigures& figures, wxString& error);
};

// The overview's two grouped statements, each with its values as parameters so it reads the same on both engines.
#include "data/QuoteOverview.h"

#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "data/DataStore.h"
#include "data/QuoteValidity.h"

#include <cmath>
#include <map>

namespace
{
const wxString DAY_FORMAT = "%Y/%m/%d";

wxDateTime FirstDayOfMonth(const wxDateTime& day, int monthsLater)
{
    wxDateTime first(1, day.GetMonth(), day.GetYear());
    return first.Add(wxDateSpan::Months(monthsLater));
}

long LongOf(const QueryRow& row, const wxString& column)
{
    long value = 0;
    return ValueOr(row, column).ToLong(&value) ? value : 0;
}

long long CentsOf(const QueryRow& row, const wxString& column)
{
    double value = 0;
    return ValueOr(row, column).ToCDouble(&value) ? std::llround(value * 100.0) : 0;
}

/// Year and month of a "YYYY/MM" text; false for other text.
bool ParseMonth(const wxString& text, int& year, int& month)
{
    long y = 0;
    long m = 0;
    if (text.length() != 7 || text[4] != '/' || !text.Left(4).ToLong(&y) || !text.Mid(5).ToLong(&m) || m < 1 || m > 12)
        return false;
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    return true;
}

/// Month number counted from year 0, so that months compare and step as integers.
int MonthIndex(int year, int month)
{
    return year * 12 + month - 1;
}
} // namespace

bool QuoteOverview::Read(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today, long validDays,
                         OverviewFigures& figures, wxString& error)
{
    figures = OverviewFigures();
    return ReadMonths(store, conditions, today, validDays, figures, error) &&
           ReadTopCustomers(store, conditions, today, figures, error);
}

QuoteOverview::Selection QuoteOverview::Select(const DataStore& store, const SearchCriteria& conditions,
                                               const wxDateTime& today, std::vector<wxString> parameters)
{
    Selection selection;
    selection.parameters = std::move(parameters);
    selection.parameters.push_back(FirstDayOfMonth(today, 1 - MONTHS_SHOWN).Format(DAY_FORMAT));
    const wxString from = wxString::Format("$%zu", selection.parameters.size());
    selection.parameters.push_back(FirstDayOfMonth(today, 1).Format(DAY_FORMAT));
    const wxString until = wxString::Format("$%zu", selection.parameters.size());
    selection.condition =
        COLUMN_DATETIME_GENERATED + " >= " + from + " AND " + COLUMN_DATETIME_GENERATED + " < " + until;
    wxString search;
    store.BuildWhereWithParameters(search, conditions, selection.parameters);
    selection.condition += DataStore::PrefixIfNotEmpty(" AND ", search);
    return selection;
}

bool QuoteOverview::ReadMonths(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                               long validDays, OverviewFigures& figures, wxString& error)
{
    // Draft, empty and unknown statuses count as open; the answer is the bar's stacking position.
    const wxString answer = "CASE WHEN " + COLUMN_STATUS + " = $1 THEN 0 WHEN " + COLUMN_STATUS + " = $2 OR (" +
                            COLUMN_STATUS + " = $3 AND " + COLUMN_DATETIME_GENERATED + " < $4) THEN 2 ELSE 1 END";
    const wxString month = "substr(" + COLUMN_DATETIME_GENERATED + ", 1, 7)";
    const wxString value = store.Engine().NumericValue(COLUMN_PRICE);
    const Selection selection = Select(store, conditions, today,
                                       {QUOTE_STATUS_ACCEPTED, QUOTE_STATUS_DECLINED, QUOTE_STATUS_SENT,
                                        QuoteValidity::ValidFromDay(today, validDays)});
    const wxString statement = "SELECT " + month + " AS month, " + answer + " AS answer, COUNT(*) AS n, COUNT(" +
                               value + ") AS priced, SUM(" + value + ") AS total FROM " + TABLE_QUOTES + " WHERE " +
                               selection.condition + " GROUP BY 1, 2";
    QueryResult rows;
    if (!store.ExecuteWithParameters(statement, selection.parameters, rows, error))
        return false;

    const int last = MonthIndex(today.GetYear(), today.GetMonth() + 1);
    int first = last;
    std::map<int, OverviewMonth> byMonth;
    for (const QueryRow& row : rows)
    {
        int year = 0;
        int monthNumber = 0;
        const long group = LongOf(row, "answer");
        if (!ParseMonth(ValueOr(row, "month"), year, monthNumber) || group < 0 ||
            group >= static_cast<long>(QUOTE_ANSWER_COUNT))
            continue;
        const int index = MonthIndex(year, monthNumber);
        if (index > last || index <= last - MONTHS_SHOWN)
            continue;
        first = std::min(first, index);
        OverviewAmount& amount = byMonth[index].answers[static_cast<size_t>(group)];
        amount.quotes += LongOf(row, "n");
        amount.priced += LongOf(row, "priced");
        amount.cents += CentsOf(row, "total");
    }
    for (int index = first; index <= last; ++index)
    {
        OverviewMonth entry = byMonth[index];
        entry.year = index / 12;
        entry.month = index % 12 + 1;
        figures.months.push_back(entry);
    }
    return true;
}

bool QuoteOverview::ReadTopCustomers(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                                     OverviewFigures& figures, wxString& error)
{
    const wxString value = store.Engine().NumericValue(COLUMN_PRICE);
    const Selection selection = Select(store, conditions, today, {QUOTE_STATUS_ACCEPTED});
    const wxString statement = "SELECT " + COLUMN_CUSTOMER + ", COUNT(*) AS n, COALESCE(SUM(" + value +
                               "), 0) AS total FROM " + TABLE_QUOTES + " WHERE " + COLUMN_STATUS + " = $1 AND " +
                               selection.condition + " GROUP BY " + COLUMN_CUSTOMER + " ORDER BY total DESC, n DESC, " +
                               COLUMN_CUSTOMER + wxString::Format(" LIMIT %d", TOP_CUSTOMERS);
    QueryResult rows;
    if (!store.ExecuteWithParameters(statement, selection.parameters, rows, error))
        return false;
    for (const QueryRow& row : rows)
        figures.topCustomers.push_back(
            OverviewCustomer{ValueOr(row, COLUMN_CUSTOMER), LongOf(row, "n"), CentsOf(row, "total")});
    return true;
}

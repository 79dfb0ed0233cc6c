// The overview's grouped statements, each with its values as parameters so it reads the same on both engines. They
// group by the stored status and leave the answer to the code: a sent quote has expired when its month lies before the
// month validity ends in, and only that one month needs a look at the stamps themselves.
#include "data/QuoteOverview.h"

#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "data/DataStore.h"
#include "data/DatabaseEngine.h"
#include "data/DatabaseSchema.h"
#include "data/QuoteValidity.h"

#include <cmath>
#include <map>

namespace
{
const wxString MONTH_FORMAT = "%Y/%m";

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

/// The quotes of a grouped row: its priced ones counted, or all or none of them when the row is a group of the
/// numeric test (see ReadMonths).
OverviewAmount AmountOf(const QueryRow& row)
{
    const long quotes = LongOf(row, "n");
    const auto test = row.find("numeric_total");
    const long priced = test == row.end() ? LongOf(row, "priced")
                                          : (test->second == "t" || test->second == "1" ? quotes : 0);
    return OverviewAmount{quotes, priced, CentsOf(row, "amount_sum")};
}

/// The answer a month's quotes of one stored status count as; sent ones of the month validity ends in count as open
/// until ReadExpiredInMonth moves the expired ones.
QuoteAnswer AnswerOf(const wxString& status, int month, int validFromMonth)
{
    if (status == QUOTE_STATUS_ACCEPTED)
        return QuoteAnswer::ACCEPTED;
    if (status == QUOTE_STATUS_DECLINED || (status == QUOTE_STATUS_SENT && month < validFromMonth))
        return QuoteAnswer::DECLINED_OR_EXPIRED;
    return QuoteAnswer::OPEN;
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
    // Without search fields the overview index answers every statement; with them most rows are read anyway.
    selection.table = conditions.empty() ? TABLE_QUOTES : store.Engine().TableWithoutIndex(TABLE_QUOTES);
    selection.parameters = std::move(parameters);
    selection.parameters.push_back(FirstDayOfMonth(today, 1 - MONTHS_SHOWN).Format(MONTH_FORMAT));
    const wxString from = wxString::Format("$%zu", selection.parameters.size());
    selection.parameters.push_back(FirstDayOfMonth(today, 1).Format(MONTH_FORMAT));
    const wxString until = wxString::Format("$%zu", selection.parameters.size());
    const wxString month = DatabaseSchema::GeneratedMonth();
    selection.condition = month + " >= " + from + " AND " + month + " < " + until;
    wxString search;
    store.BuildWhereWithParameters(search, conditions, selection.parameters);
    selection.condition += DataStore::PrefixIfNotEmpty(" AND ", search);
    return selection;
}

bool QuoteOverview::ReadMonths(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                               long validDays, OverviewFigures& figures, wxString& error)
{
    const DatabaseEngine& engine = store.Engine();
    const wxString value = engine.NumericValue(COLUMN_TOTAL);
    // Month first and then status, the overview index's order. An engine that hashes groups tests each total once
    // when the test is a group of its own, where the sum finds it again; one that sorts would sort every row for it.
    const bool hashing = engine.GroupsByHashing();
    const wxString priced =
        hashing ? engine.NumericTest(COLUMN_TOTAL) + " AS numeric_total" : "COUNT(" + value + ") AS priced";
    const Selection selection = Select(store, conditions, today, {});
    const wxString statement = "SELECT " + DatabaseSchema::GeneratedMonth() + " AS month, " + COLUMN_STATUS + ", " +
                               priced + ", COUNT(*) AS n, SUM(" + value + ") AS amount_sum FROM " + selection.table +
                               " WHERE " + selection.condition + " GROUP BY 1, 2" + (hashing ? ", 3" : "");
    QueryResult rows;
    if (!store.ExecuteWithParameters(statement, selection.parameters, rows, error))
        return false;

    const wxString validFrom = QuoteValidity::ValidFromDay(today, validDays);
    int validFromYear = 0;
    int validFromMonthNumber = 0;
    ParseMonth(validFrom.Left(7), validFromYear, validFromMonthNumber);
    const int validFromMonth = MonthIndex(validFromYear, validFromMonthNumber);
    const int last = MonthIndex(today.GetYear(), today.GetMonth() + 1);
    int first = last;
    std::map<int, OverviewMonth> byMonth;
    bool sentInValidFromMonth = false;
    for (const QueryRow& row : rows)
    {
        int year = 0;
        int monthNumber = 0;
        if (!ParseMonth(ValueOr(row, "month"), year, monthNumber))
            continue;
        const int index = MonthIndex(year, monthNumber);
        if (index > last || index <= last - MONTHS_SHOWN)
            continue;
        first = std::min(first, index);
        const wxString status = ValueOr(row, COLUMN_STATUS);
        byMonth[index].answers[static_cast<size_t>(AnswerOf(status, index, validFromMonth))].Add(AmountOf(row));
        sentInValidFromMonth = sentInValidFromMonth || (index == validFromMonth && status == QUOTE_STATUS_SENT);
    }
    if (sentInValidFromMonth &&
        !ReadExpiredInMonth(store, conditions, today, validFrom, byMonth[validFromMonth], error))
        return false;
    for (int index = first; index <= last; ++index)
    {
        OverviewMonth entry = byMonth[index];
        entry.year = index / 12;
        entry.month = index % 12 + 1;
        figures.months.push_back(entry);
    }
    return true;
}

// Moves the sent quotes of the month validity ends in that were generated before its first valid day from open to
// expired. Only that month's sent quotes are read, through the overview index.
bool QuoteOverview::ReadExpiredInMonth(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                                       const wxString& validFrom, OverviewMonth& month, wxString& error)
{
    const wxString value = store.Engine().NumericValue(COLUMN_TOTAL);
    const Selection selection = Select(store, conditions, today, {QUOTE_STATUS_SENT, validFrom.Left(7), validFrom});
    const wxString statement = "SELECT COUNT(*) AS n, COUNT(" + value + ") AS priced, SUM(" + value +
                               ") AS amount_sum FROM " + selection.table + " WHERE " + COLUMN_STATUS + " = $1 AND " +
                               DatabaseSchema::GeneratedMonth() + " = $2 AND " + COLUMN_DATETIME_GENERATED +
                               " < $3 AND " + selection.condition;
    QueryResult rows;
    if (!store.ExecuteWithParameters(statement, selection.parameters, rows, error))
        return false;
    if (rows.empty())
        return true;
    const OverviewAmount expired = AmountOf(rows.front());
    month.answers[static_cast<size_t>(QuoteAnswer::OPEN)].Subtract(expired);
    month.answers[static_cast<size_t>(QuoteAnswer::DECLINED_OR_EXPIRED)].Add(expired);
    return true;
}

bool QuoteOverview::ReadTopCustomers(DataStore& store, const SearchCriteria& conditions, const wxDateTime& today,
                                     OverviewFigures& figures, wxString& error)
{
    const wxString value = store.Engine().NumericValue(COLUMN_TOTAL);
    const Selection selection = Select(store, conditions, today, {QUOTE_STATUS_ACCEPTED});
    const wxString statement = "SELECT " + COLUMN_CUSTOMER + ", COUNT(*) AS n, COALESCE(SUM(" + value +
                               "), 0) AS amount_sum FROM " + selection.table + " WHERE " + COLUMN_STATUS + " = $1 AND " +
                               selection.condition + " GROUP BY " + COLUMN_CUSTOMER + " ORDER BY amount_sum DESC, n DESC, " +
                               COLUMN_CUSTOMER + wxString::Format(" LIMIT %d", TOP_CUSTOMERS);
    QueryResult rows;
    if (!store.ExecuteWithParameters(statement, selection.parameters, rows, error))
        return false;
    for (const QueryRow& row : rows)
        figures.topCustomers.push_back(
            OverviewCustomer{ValueOr(row, COLUMN_CUSTOMER), LongOf(row, "n"), CentsOf(row, "amount_sum")});
    return true;
}

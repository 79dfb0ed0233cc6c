// The positions of several quotes in one statement: the keys go in as parameters, so the statement reads the same
// on either engine, and the position numbers, stored as text, are put in order here.
#include "data/QuotePositionReader.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"

#include <algorithm>

namespace
{
wxString TextOf(const QueryRow& row, const wxString& column)
{
    const wxString value = ValueOr(row, column);
    return value == "NULL" ? wxString() : value;
}

// Position numbers compare as numbers, so that position 10 comes after position 9.
bool PositionBefore(const QuotePositionReader::Position& a, const QuotePositionReader::Position& b)
{
    long long first = 0;
    long long second = 0;
    if (a.position.ToLongLong(&first) && b.position.ToLongLong(&second))
        return first < second;
    return a.position < b.position;
}
} // namespace

wxString QuotePositionReader::Statement(size_t count)
{
    wxString keys;
    for (size_t number = 1; number <= count; ++number)
        keys += wxString::Format(number == 1 ? "$%zu" : ", $%zu", number);
    return "SELECT " + COLUMN_POSITION_QUOTE + ", " + COLUMN_POSITION + ", " + COLUMN_DESCRIPTION + ", " +
           COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_QUANTITY + ", " + COLUMN_PRICE + " FROM " +
           TABLE_POSITIONS + " WHERE " + COLUMN_POSITION_QUOTE + " IN (" + keys + ") ORDER BY " + COLUMN_POSID;
}

bool QuotePositionReader::Read(DataStore& store, const std::vector<wxString>& quoteKeys, PositionsByQuote& positions,
                               wxString& error)
{
    positions.clear();
    for (size_t first = 0; first < quoteKeys.size(); first += KEYS_PER_STATEMENT)
    {
        const size_t count = std::min(KEYS_PER_STATEMENT, quoteKeys.size() - first);
        const std::vector<wxString> keys(quoteKeys.begin() + static_cast<std::ptrdiff_t>(first),
                                         quoteKeys.begin() + static_cast<std::ptrdiff_t>(first + count));
        QueryResult rows;
        if (!store.ExecuteWithParameters(Statement(count), keys, rows, error))
            return false;
        for (const QueryRow& row : rows)
            positions[TextOf(row, COLUMN_POSITION_QUOTE)].push_back(
                Position{TextOf(row, COLUMN_POSITION), TextOf(row, COLUMN_DESCRIPTION), TextOf(row, COLUMN_MATERIAL),
                         TextOf(row, COLUMN_SIZE), TextOf(row, COLUMN_QUANTITY), TextOf(row, COLUMN_PRICE)});
    }
    for (auto& [key, list] : positions)
        std::stable_sort(list.begin(), list.end(), PositionBefore);
    return true;
}

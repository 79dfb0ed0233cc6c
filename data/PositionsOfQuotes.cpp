// One statement for all the quotes, whose rows are taken as they arrive: a big export keeps only the columns it lists.
#include "data/PositionsOfQuotes.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/RowSink.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"

namespace
{
// The columns read, in the order the sink takes them.
const std::vector<wxString>& ReadColumns()
{
    // AddRow reads the values by their place in this list, so a change of order or length must be
    // made there too.
    static const std::vector<wxString> columns = {COLUMN_POSITION_QUOTE, COLUMN_POSITION, COLUMN_DESCRIPTION,
                                                  COLUMN_MATERIAL,       COLUMN_SIZE,     COLUMN_QUANTITY,
                                                  COLUMN_PRICE};
    return columns;
}

class PositionSink : public RowSink
{
public:
    explicit PositionSink(PositionsOfQuotes::ByQuote& target) : positions(target) {}

    void AddRow(int count, char** values, char**) override
    {
        // The last value read is values[6], so a shorter row is skipped rather than read past its
        // end.
        if (count < static_cast<int>(ReadColumns().size()))
            return;
        // The first row of a quote creates its entry; appending keeps the order of the SELECT.
        positions[Text(values[0])].push_back(PositionLine{Text(values[1]), Text(values[2]), Text(values[3]),
                                                          Text(values[4]), Text(values[5]), Text(values[6])});
    }

private:
    static wxString Text(const char* value) { return value ? FromUtf8Lenient(value) : wxString(); }

    PositionsOfQuotes::ByQuote& positions;
};
} // namespace

bool PositionsOfQuotes::Read(DataStore& store, const std::vector<wxString>& quoteKeys, ByQuote& positions,
                             wxString& error)
{
    // Cleared before the early return, so a call without keys leaves no positions of an earlier
    // read.
    positions.clear();
    wxString keys;
    for (const wxString& key : quoteKeys)
        keys += (keys.empty() ? "" : ", ") + SqlLiteral(key);
    // An IN list without entries is not valid standard SQL, so no statement is sent.
    if (keys.empty())
        return true;
    wxString columns;
    for (const wxString& column : ReadColumns())
        columns += (columns.empty() ? "" : ", ") + column;
    // Ordering by the numeric value puts position 10 after 2, where text order would put it first;
    // the row's key settles equal numbers.
    const wxString statement = "SELECT " + columns + " FROM " + TABLE_POSITIONS + " WHERE " + COLUMN_POSITION_QUOTE +
                               " IN (" + keys + ") ORDER BY " + COLUMN_POSITION_QUOTE + ", " +
                               store.Engine().NumericValue(COLUMN_POSITION) + ", " + COLUMN_POSID;
    PositionSink sink(positions);
    return store.ExecuteInto(statement, sink, error);
}

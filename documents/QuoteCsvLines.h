// The lines of quotes as a CSV export lists them: one record per position, each with its quote's ID.
#pragma once

#include "data/QueryResult.h"
#include "data/QuotePositionReader.h"

#include <wx/string.h>

#include <vector>

class QuoteCsvLines
{
public:
    using Record = std::vector<wxString>;

    /// ID, Name, Customer, Position, Description, Material, Size, Qty, Unit price, Amount, Total, Status, Generated,
    /// Updated.
    static Record Header();
    /// Appends the quote's own line as position 1 (described by its Name) and then its further positions. quote maps
    /// the Quotes columns to the values shown; the quote's ID, Name, Customer, Total, Status and stamps repeat on
    /// every line. Amount is quantity times unit price, empty when either is no number or a further position has no
    /// quantity (the database counts it for nothing).
    static void Append(const QueryRow& quote, const std::vector<QuotePositionReader::Position>& further,
                       std::vector<Record>& records);
};

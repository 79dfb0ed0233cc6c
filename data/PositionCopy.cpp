// Copying lines into a quote's further positions: the columns a position is written with, and its numbering.
#include "data/PositionCopy.h"

#include "constants/GeneralConstants.h"
#include "data/DatabaseEngine.h"

namespace
{
/// The columns both copies write, in the order their SELECT lists the values.
wxString InsertInto()
{
    return "INSERT INTO " + TABLE_POSITIONS + " (" + COLUMN_POSITION_QUOTE + ", " + COLUMN_POSITION + ", " +
           COLUMN_DESCRIPTION + ", " + COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_QUANTITY + ", " +
           COLUMN_PRICE + ", " + COLUMN_STATUS + ", " + COLUMN_DATETIME_GENERATED + ", " + COLUMN_DATETIME_UPDATED +
           ") SELECT ";
}

/// A position number of the table's row as a number, for its order; NULL for a text that is none.
wxString PositionNumber(const DatabaseEngine& engine, const wxString& table)
{
    return engine.NumericValue(table + "." + COLUMN_POSITION);
}
} // namespace

wxString PositionCopy::QuoteLine(const DatabaseEngine& engine, const wxString& targetKey, const wxString& sourceKey,
                                 const wxString& condition, const wxString& stamp)
{
    // A position has no stage of its own; the quote's stays with the quote.
    return InsertInto() + targetKey + ", CAST(" + LastPosition(engine, targetKey) + " + 1 AS TEXT), " + COLUMN_NAME +
           ", " + COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_QUANTITY + ", " + COLUMN_PRICE + ", NULL, " +
           stamp + ", " + stamp + " FROM " + TABLE_QUOTES + " WHERE " + TABLE_QUOTES + "." + COLUMN_QID + " = " +
           sourceKey + " AND " + condition + ";";
}

wxString PositionCopy::Positions(const wxString& targetKey, const wxString& position, const wxString& condition,
                                 const wxString& stamp)
{
    return InsertInto() + targetKey + ", " + position + ", " + COLUMN_DESCRIPTION + ", " + COLUMN_MATERIAL + ", " +
           COLUMN_SIZE + ", " + COLUMN_QUANTITY + ", " + COLUMN_PRICE + ", " + COLUMN_STATUS + ", " + stamp + ", " +
           stamp + " FROM " + TABLE_POSITIONS + " WHERE " + condition + ";";
}

wxString PositionCopy::NumberedAfterLast(const DatabaseEngine& engine, const wxString& targetKey)
{
    // The key breaks ties, so positions that share a number keep the order in which they were written.
    return "CAST(" + LastPosition(engine, targetKey) + " + ROW_NUMBER() OVER (ORDER BY " +
           PositionNumber(engine, TABLE_POSITIONS) + ", " + TABLE_POSITIONS + "." + COLUMN_POSID + ") AS TEXT)";
}

wxString PositionCopy::LastPosition(const DatabaseEngine& engine, const wxString& quoteKey)
{
    const wxString last = "last_position";
    return "(SELECT COALESCE(CAST(MAX(" + PositionNumber(engine, last) + ") AS INTEGER), 1) FROM " + TABLE_POSITIONS +
           " " + last + " WHERE " + last + "." + COLUMN_POSITION_QUOTE + " = " + quoteKey + ")";
}

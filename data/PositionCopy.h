// The statements that give a quote further positions copied from another quote: its own line, or its positions.
#pragma once

#include <wx/string.h>

class DatabaseEngine;

class PositionCopy
{
public:
    /// An INSERT that appends the own line of the quote with the key sourceKey (SQL), where the condition holds, as
    /// the next further position of the quote with the key targetKey (SQL): its Name as the description, its material,
    /// size, quantity and unit price; both stamps set to stamp (SQL).
    static wxString QuoteLine(const DatabaseEngine& engine, const wxString& targetKey, const wxString& sourceKey,
                              const wxString& condition, const wxString& stamp);
    /// An INSERT of a copy of every further position that meets the condition (SQL on QuotePositions, named in full)
    /// as a further position of the quote with the key targetKey (SQL), numbered by position (SQL on the copied row,
    /// as text); both stamps set to stamp (SQL).
    static wxString Positions(const wxString& targetKey, const wxString& position, const wxString& condition,
                              const wxString& stamp);
    /// The position numbers of copies of the positions that Positions copies, in their order, after the current
    /// last position of the quote with the key targetKey (SQL), as text.
    static wxString NumberedAfterLast(const DatabaseEngine& engine, const wxString& targetKey);
    /// The number of the last position of the quote with the key (SQL), as an SQL integer: 1, its own line, when it
    /// has no further positions.
    static wxString LastPosition(const DatabaseEngine& engine, const wxString& quoteKey);
};

// The further positions of many quotes at once, read in one statement, for what lists every line of the quotes.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class DataStore;

/// One further position as stored; a stored NULL reads as empty text.
struct PositionLine
{
    wxString position;
    wxString description;
    wxString material;
    wxString size;
    wxString quantity;
    wxString price;
};

class PositionsOfQuotes
{
public:
    /// The positions by the key of their quote, each quote's in the order of their position numbers.
    using ByQuote = std::map<wxString, std::vector<PositionLine>>;

    /// Reads the further positions of the quotes with these keys in one statement; false with the error text when it
    /// fails. Quotes without positions have no entry.
    static bool Read(DataStore& store, const std::vector<wxString>& quoteKeys, ByQuote& positions, wxString& error);
};

// Reads the further positions of quotes, for the documents made of them.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class DataStore;

class QuotePositionReader
{
public:
    /// Quotes read in one statement at most; the engines limit the values one statement may take.
    static constexpr size_t KEYS_PER_STATEMENT = 1000;

    /// One stored position as text, SQL NULL read as empty text.
    struct Position
    {
        wxString position;
        wxString description;
        wxString material;
        wxString size;
        wxString quantity;
        wxString price;
    };
    /// The positions of each quote key, in the order of their position numbers.
    using PositionsByQuote = std::map<wxString, std::vector<Position>>;

    /// Reads the positions of every quote whose key is listed, with one statement for up to KEYS_PER_STATEMENT
    /// keys; a quote without positions has no entry. False with the error text when a statement fails.
    static bool Read(DataStore& store, const std::vector<wxString>& quoteKeys, PositionsByQuote& positions,
                     wxString& error);

private:
    /// The statement for count keys, each a parameter.
    static wxString Statement(size_t count);
};

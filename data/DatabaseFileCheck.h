// Checks of a database file on its own, outside the data store: is it whole, is it a quote database, how many quotes.
#pragma once

#include <wx/string.h>

class DatabaseFileCheck
{
public:
    /// The engine's quick check of the file (pages and records readable, without comparing indexes); false with the
    /// problems found, one a line, when it fails.
    static bool QuickCheck(const wxString& path, wxString& problem);
    /// Whether the file may replace the quote database: it passes the engine's full integrity check and holds the
    /// Quotes table; false with the reason otherwise.
    static bool CheckRestorable(const wxString& path, wxString& reason);
    /// Number of quotes in the file; -1 when they cannot be counted.
    static long CountQuotes(const wxString& path);
};

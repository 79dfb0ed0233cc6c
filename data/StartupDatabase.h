// The database file the program opens at start-up: whether it holds the quote tables, and creating them.
#pragma once

#include <wx/string.h>

class DataStore;

class StartupDatabase
{
public:
    enum class State
    {
        NotAFile,           // the store works on a server, or its path is unusable
        Missing,            // no file at the path
        WithoutQuotesTable, // a file without the Quotes table (an empty file, say)
        Ready,              // the Quotes table is there
        Unreadable          // the file could not be read as a database; its error shows when it is used
    };

    /// Looks at the store's database file without changing it.
    static State Inspect(DataStore& store);
    /// Creates the tables the file lacks and records the schema version, as tessaly-init does for a new file; returns
    /// the error texts run together, empty on success.
    static wxString CreateTables(DataStore& store);
};

// The statements that create and remove the database schema, composed from the shared names.
#pragma once

#include <wx/string.h>

#include <vector>

class DataStore;

class DatabaseSchema
{
public:
    static wxString CreateDatabaseTable();
    static wxString CreateQuotesTable();
    static wxString InsertVersion();
    static wxString DropTables();
    /// The three setup statements in the order they run.
    static std::vector<wxString> SetupStatements();
    /// Runs every setup statement, each on its own; returns their error texts run together (empty on success).
    static wxString RunSetup(DataStore& store);
};

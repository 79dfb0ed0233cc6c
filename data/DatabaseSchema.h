// The statements that create and remove the database schema, composed from the shared names.
#pragma once

#include <wx/string.h>

#include <vector>

class DataStore;
class DatabaseEngine;

class DatabaseSchema
{
public:
    static wxString CreateDatabaseTable(const DatabaseEngine& engine);
    static wxString CreateQuotesTable(const DatabaseEngine& engine);
    /// The index on the fields a duplicate check compares, so that the check does not read every quote.
    static wxString CreateFieldIndex();
    /// Records the schema version unless the Database table already holds a row.
    static wxString InsertVersion(const DatabaseEngine& engine);
    /// The Quotes columns other than the key, in table order.
    static const std::vector<wxString>& QuotesTextColumns();
    /// Every column name of both tables.
    static std::vector<wxString> ColumnNames();
    static wxString DropTables();
    /// The setup statements in the order they run, in the engine's form.
    static std::vector<wxString> SetupStatements(const DatabaseEngine& engine);
    /// Runs every setup statement, each on its own; returns their error texts run together (empty on success).
    static wxString RunSetup(DataStore& store);
    /// Creates the field index on a Quotes table that lacks it (one made before the index existed). Quietly
    /// leaves it out when there is no Quotes table or no right to create it; true when the index is there.
    static bool AddMissingIndex(DataStore& store);
};

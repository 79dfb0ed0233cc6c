// The statements that create and remove the database schema, composed from the shared names.
#pragma once

#include <wx/string.h>

#include <vector>

class DataStore;
class DatabaseEngine;

/// One table of the schema: its name, its integer key and its other columns (all TEXT), in table order.
struct SchemaTable
{
    wxString name;
    wxString key;
    std::vector<wxString> textColumns;

    /// The key followed by the other columns.
    std::vector<wxString> AllColumns() const;
};

class DatabaseSchema
{
public:
    static wxString CreateDatabaseTable(const DatabaseEngine& engine);
    static wxString CreateQuotesTable(const DatabaseEngine& engine);
    /// The index on the fields a duplicate check compares, so that the check does not read every quote.
    static wxString CreateFieldIndex();
    /// The month of a quote's generation stamp ("YYYY/MM") as an SQL expression, written as the overview index
    /// holds it: a statement that groups or selects by this very text can be answered from that index.
    static wxString GeneratedMonth();
    /// The index in the order the overview groups by (month, status), holding the price and customer it sums, so
    /// that the overview reads the index alone and needs no sort of every quote.
    static wxString CreateOverviewIndex();
    /// Creates the Prices table and fills it with the starting price list, as one statement text, so that the
    /// prices are written only when the table was created by it.
    static wxString CreateSeededPricesTable(const DatabaseEngine& engine);
    static wxString CreateCustomersTable(const DatabaseEngine& engine);
    /// Records the schema version unless the Database table already holds a row.
    static wxString InsertVersion(const DatabaseEngine& engine);
    /// The Quotes columns other than the key, in table order.
    static const std::vector<wxString>& QuotesTextColumns();
    /// The tables that hold the shop's data (Quotes, Prices, Customers), in the order they are created.
    static const std::vector<SchemaTable>& DataTables();
    /// Every column name of every table.
    static std::vector<wxString> ColumnNames();
    static wxString DropTables();
    /// The statement creating one table in the engine's form.
    static wxString CreateTable(const DatabaseEngine& engine, const SchemaTable& table);
    /// The setup statements in the order they run, in the engine's form; without startingPrices the Prices table
    /// is created empty.
    static std::vector<wxString> SetupStatements(const DatabaseEngine& engine, bool startingPrices = true);
    /// Runs every setup statement, each on its own; returns their error texts run together (empty on success).
    static wxString RunSetup(DataStore& store);
    /// Creates the field and overview indexes on a Quotes table that lacks them (one made before they existed).
    /// Quietly leaves one out when there is no Quotes table or no right to create it; true when both are there.
    static bool AddMissingIndex(DataStore& store);
    /// On a database that has Quotes, creates the Prices (with the starting prices) and Customers tables that
    /// are missing, and then records the current schema version; Quotes is not touched. Quietly does nothing
    /// when there is no Quotes table or the database cannot be reached. True when a table was created.
    static bool AddMissingTables(DataStore& store);
};

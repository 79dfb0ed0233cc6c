// The statements that create and remove the database schema, composed from the shared names.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class DataStore;
class DatabaseEngine;

/// One table of the schema: its name, its integer key, the keys of other tables it holds (INTEGER, right after the
/// key) and its other columns (TEXT), in table order.
struct SchemaTable
{
    wxString name;
    wxString key;
    std::vector<wxString> textColumns;
    std::vector<wxString> integerColumns = {};
    /// Text columns with the value a row gets when an INSERT leaves them out, as SQL.
    std::map<wxString, wxString> defaults = {};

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
    /// The index in the order the overview groups by (month, status), holding the total and customer it sums, so
    /// that the overview reads the index alone and needs no sort of every quote.
    static wxString CreateOverviewIndex();
    /// Creates the Prices table and fills it with the starting price list, as one statement text, so that the
    /// prices are written only when the table was created by it.
    static wxString CreateSeededPricesTable(const DatabaseEngine& engine);
    static wxString CreateCustomersTable(const DatabaseEngine& engine);
    static wxString CreatePositionsTable(const DatabaseEngine& engine);
    /// The shop's settings: one row per key, the value as text.
    static wxString CreateSettingsTable(const DatabaseEngine& engine);
    /// The index by which a quote's positions are found.
    static wxString CreatePositionsIndex();
    /// The statement that sets Total of the quotes meeting the condition (SQL on Quotes' columns) from their own
    /// Quantity x Price and their positions', each line rounded to the cent; part of every write of a quote or of
    /// its positions, in the same transaction.
    static wxString RecomputeQuoteTotals(const DatabaseEngine& engine, const wxString& quoteCondition);
    /// The Total of the Quotes row being written, as SQL text of two decimals, when its own line has this quantity and
    /// price (SQL expressions) and its positions are those stored.
    static wxString QuoteTotal(const DatabaseEngine& engine, const wxString& quantity, const wxString& price);
    /// Records the schema version unless the Database table already holds a row.
    static wxString InsertVersion(const DatabaseEngine& engine);
    /// The Quotes columns other than the key, in table order.
    static const std::vector<wxString>& QuotesTextColumns();
    /// The tables that hold the shop's data (Quotes, Prices, Customers, QuotePositions, Settings), in the order they
    /// are created.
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
    /// Creates the field and overview indexes on a Quotes table, and the positions' index, where they are missing (a
    /// database made before they existed). Quietly leaves one out when its table is missing or there is no right to
    /// create it; true when all are there.
    static bool AddMissingIndex(DataStore& store);
    /// Drops the overview's older index, which covered the prices, where it is there; quietly keeps it when that fails.
    static void DropReplacedIndex(DataStore& store);
    /// On a database that has Quotes, creates the Prices (with the starting prices), Customers, QuotePositions and
    /// Settings tables that are missing, gives Quotes the Quantity ("1") and Total (its price) of a quote of several positions
    /// when it lacks them, keeping every stored value, and then records the current schema version. Quietly does
    /// nothing when there is no Quotes table or the database cannot be reached. True when anything was added.
    static bool AddMissingTables(DataStore& store);
    /// The statement text that gives an older Quotes table its Quantity and Total columns in one transaction.
    static wxString AddQuantityAndTotal(const DatabaseEngine& engine);
    /// The statements that add the Quantity and Total columns to Quotes; onlyWhereMissing adds each only where it is
    /// not there yet, which only the server's dialect understands.
    static wxString AddQuantityAndTotalColumns(bool onlyWhereMissing);
};

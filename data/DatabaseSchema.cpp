// Schema statement texts and the setup sequence shared by the main window and the working-directory tool.
#include "data/DatabaseSchema.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/SqlText.h"

#include <algorithm>
#include <utility>

namespace
{
// Shared by CreateDatabaseTable and ColumnNames, so the created table and the list of names cannot
// drift apart.
const std::vector<wxString>& DatabaseTextColumns()
{
    static const std::vector<wxString> columns = {COLUMN_VERSION, COLUMN_STATUS, COLUMN_DATETIME_GENERATED,
                                                  COLUMN_DATETIME_UPDATED};
    return columns;
}

const SchemaTable& QuotesTable()
{
    // The fields are name, key, text columns, integer columns and defaults, in that order. A
    // default is a piece of SQL and brings its own quotes: "'1'" makes a quote inserted without a
    // quantity count once.
    static const SchemaTable table{TABLE_QUOTES,
                                   COLUMN_QID,
                                   {COLUMN_NAME, COLUMN_CUSTOMER, COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_PRICE,
                                    COLUMN_STATUS, COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED,
                                    // Last, where an older file gets them.
                                    COLUMN_QUANTITY, COLUMN_TOTAL},
                                   {},
                                   {{COLUMN_QUANTITY, "'1'"}}};
    return table;
}

const SchemaTable& PositionsTable()
{
    // The one integer column holds the key of the quote a position belongs to; QuoteTotal joins on
    // it. It is a plain column without a foreign key, so the database itself neither checks that
    // the quote exists nor removes positions along with it.
    static const SchemaTable table{TABLE_POSITIONS,
                                   COLUMN_POSID,
                                   {COLUMN_POSITION, COLUMN_DESCRIPTION, COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_QUANTITY,
                                    COLUMN_PRICE, COLUMN_STATUS, COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED},
                                   {COLUMN_POSITION_QUOTE},
                                   {{COLUMN_QUANTITY, "'1'"}}};
    return table;
}

const SchemaTable& PricesTable()
{
    static const SchemaTable table{TABLE_PRICES,
                                   COLUMN_PID,
                                   {COLUMN_MATERIAL, COLUMN_SIZE, COLUMN_PRICE, COLUMN_STATUS,
                                    COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED}};
    return table;
}

const SchemaTable& CustomersTable()
{
    static const SchemaTable table{TABLE_CUSTOMERS,
                                   COLUMN_CID,
                                   {COLUMN_NAME, COLUMN_ADDRESS, COLUMN_EMAIL, COLUMN_PHONE, COLUMN_STATUS,
                                    COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED}};
    return table;
}

const SchemaTable& SettingsTable()
{
    static const SchemaTable table{TABLE_SETTINGS,
                                   COLUMN_SETID,
                                   {COLUMN_SETTING, COLUMN_SETTING_VALUE, COLUMN_DATETIME_UPDATED},
                                   {},
                                   {{COLUMN_SETTING_VALUE, "''"}}};
    return table;
}

} // namespace

// Builds the key first, then the integer columns, then the text columns, the same order as
// AllColumns. There is no IF NOT EXISTS: on a table that exists the statement fails, and
// CreateSeededPricesTable depends on that failure to keep its INSERT from running.
wxString DatabaseSchema::CreateTable(const DatabaseEngine& engine, const SchemaTable& table)
{
    wxString statement = "CREATE TABLE " + table.name + " (" + table.key + " " + engine.KeyColumnType();
    for (const wxString& column : table.integerColumns)
        statement += ", " + column + " INTEGER NOT NULL";
    for (const wxString& column : table.textColumns)
    {
        statement += ", " + column + " TEXT";
        const auto found = table.defaults.find(column);
        // The default goes into the statement as it stands, without quoting, so it must already be
        // valid SQL.
        if (found != table.defaults.end())
            statement += " DEFAULT " + found->second;
    }
    return statement + ");";
}

namespace
{
wxString InsertStartingPrices()
{
    // Taken once, so all starting prices carry the same moment, both as generated and as updated.
    const wxString stamp = SqlLiteral(DataStore::CurrentTimestamp());
    wxString values;
    // Each entry becomes one group in parentheses, with a comma before all but the first. The list
    // needs at least one entry, since VALUES with nothing after it is not valid SQL.
    for (const auto& entry : STARTING_PRICES)
        values += wxString(values.empty() ? "" : ", ") + "(" + SqlLiteral(entry.material) + ", " +
                  SqlLiteral(entry.size) + ", " + SqlLiteral(entry.price) + ", " + stamp + ", " + stamp + ")";
    return "INSERT INTO " + TABLE_PRICES + " (" + COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_PRICE + ", " +
           COLUMN_DATETIME_GENERATED + ", " + COLUMN_DATETIME_UPDATED + ") VALUES " + values + ";";
}

// True when a statement reading the table runs, that is, the table exists.
bool TableReadable(DataStore& store, const wxString& table)
{
    QueryResult rows;
    wxString error;
    // The condition is never true, so no row is read however large the table is, yet the engine
    // must still resolve the table's name. Any other failure, such as a database that cannot be
    // opened, also gives false.
    return store.Execute("SELECT * FROM " + table + " WHERE 1 = 0", rows, error);
}

bool ColumnReadable(DataStore& store, const wxString& table, const wxString& column)
{
    QueryResult rows;
    wxString error;
    // The column name stands without quotes on purpose to be kept: SQLite can take an unknown name
    // in double quotes for a text value, and the test would then pass for a missing column.
    return store.Execute("SELECT " + column + " FROM " + table + " WHERE 1 = 0", rows, error);
}
} // namespace

std::vector<wxString> SchemaTable::AllColumns() const
{
    std::vector<wxString> columns = {key};
    columns.insert(columns.end(), integerColumns.begin(), integerColumns.end());
    columns.insert(columns.end(), textColumns.begin(), textColumns.end());
    return columns;
}

wxString DatabaseSchema::CreateDatabaseTable(const DatabaseEngine& engine)
{
    // Described here rather than in DataTables, so code that walks DataTables does not meet the
    // version table.
    return CreateTable(engine, SchemaTable{TABLE_DATABASE, COLUMN_DBID, DatabaseTextColumns()});
}

wxString DatabaseSchema::CreateQuotesTable(const DatabaseEngine& engine)
{
    return CreateTable(engine, QuotesTable());
}

wxString DatabaseSchema::CreateSeededPricesTable(const DatabaseEngine& engine)
{
    // Both engines stop a statement text at its first failure, so a table that already exists gets no prices.
    return CreateTable(engine, PricesTable()) + " " + InsertStartingPrices();
}

wxString DatabaseSchema::CreateCustomersTable(const DatabaseEngine& engine)
{
    return CreateTable(engine, CustomersTable());
}

wxString DatabaseSchema::CreatePositionsTable(const DatabaseEngine& engine)
{
    return CreateTable(engine, PositionsTable());
}

wxString DatabaseSchema::CreateSettingsTable(const DatabaseEngine& engine)
{
    return CreateTable(engine, SettingsTable());
}

wxString DatabaseSchema::CreatePositionsIndex()
{
    // QuoteTotal looks up the positions of one quote at a time; this index spares it a read of the
    // whole table for each quote.
    return "CREATE INDEX IF NOT EXISTS " + INDEX_POSITIONS_QUOTE + " ON " + TABLE_POSITIONS + " (" +
           COLUMN_POSITION_QUOTE + ");";
}

// Quantity and price are SQL expressions, not values. The result works only inside a statement on
// the Quotes table under its own name, because the inner SELECT refers to that row's key. Example:
// a quote of 2 x 10.00 with positions 3 x 1.50 and 1 x -5.00 gives 20.00 + 4.50 - 5.00, the text
// "19.50".
wxString DatabaseSchema::QuoteTotal(const DatabaseEngine& engine, const wxString& quantity, const wxString& price)
{
    // The alias P keeps the position's quantity and price apart from the quote's columns of the
    // same names. SUM passes over positions whose amount is NULL, so one without a readable price
    // adds nothing.
    const wxString positions = "(SELECT SUM(" + engine.LineAmount("P." + COLUMN_QUANTITY, "P." + COLUMN_PRICE) +
                               ") FROM " + TABLE_POSITIONS + " P WHERE P." + COLUMN_POSITION_QUOTE + " = " +
                               TABLE_QUOTES + "." + COLUMN_QID + ")";
    // SUM gives NULL for a quote without positions, which COALESCE turns into 0. The quote's own
    // line has no such fallback: if its quantity or price is no number, the whole total is NULL,
    // whatever its positions add up to.
    return engine.CentsText(engine.LineAmount(quantity, price) + " + COALESCE(" + positions + ", 0)");
}

// The condition is put in as SQL and may not be blank; "1 = 1" recomputes every quote.
wxString DatabaseSchema::RecomputeQuoteTotals(const DatabaseEngine& engine, const wxString& quoteCondition)
{
    return "UPDATE " + TABLE_QUOTES + " SET " + COLUMN_TOTAL + " = " +
           QuoteTotal(engine, TABLE_QUOTES + "." + COLUMN_QUANTITY, TABLE_QUOTES + "." + COLUMN_PRICE) + " WHERE " +
           quoteCondition + ";";
}

const std::vector<wxString>& DatabaseSchema::QuotesTextColumns()
{
    return QuotesTable().textColumns;
}

const std::vector<SchemaTable>& DatabaseSchema::DataTables()
{
    // The tables are copied into this list on the first call, and later calls return the same
    // list.
    static const std::vector<SchemaTable> tables = {QuotesTable(), PricesTable(), CustomersTable(), PositionsTable(),
                                                    SettingsTable()};
    return tables;
}

// Lists each name once, where it first appears: the status column, for instance, belongs to
// several tables but comes from the version table's columns, which are put in first because
// DataTables leaves that table out.
std::vector<wxString> DatabaseSchema::ColumnNames()
{
    std::vector<wxString> names = {COLUMN_DBID};
    names.insert(names.end(), DatabaseTextColumns().begin(), DatabaseTextColumns().end());
    for (const auto& table : DataTables())
    {
        for (const auto& column : table.AllColumns())
        {
            if (std::find(names.begin(), names.end(), column) == names.end())
                names.push_back(column);
        }
    }
    return names;
}

wxString DatabaseSchema::CreateFieldIndex()
{
    return "CREATE INDEX IF NOT EXISTS " + INDEX_QUOTES_FIELDS + " ON " + TABLE_QUOTES + " (" + COLUMN_NAME + ", " +
           COLUMN_CUSTOMER + ", " + COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_PRICE + ");";
}

wxString DatabaseSchema::GeneratedMonth()
{
    // Timestamps are text in the form yyyy/mm/dd hh:mm:ss, so the first seven characters are
    // yyyy/mm, which also sorts by time. The overview index is built on this very expression; a
    // query has to use the same one for the index to serve it.
    return "substr(" + COLUMN_DATETIME_GENERATED + ", 1, 7)";
}

wxString DatabaseSchema::CreateOverviewIndex()
{
    // The expression in parentheses, as the server requires; the file's engine takes it either way.
    return "CREATE INDEX IF NOT EXISTS " + INDEX_QUOTES_OVERVIEW + " ON " + TABLE_QUOTES + " ((" + GeneratedMonth() +
           "), " + COLUMN_STATUS + ", " + COLUMN_TOTAL + ", " + COLUMN_CUSTOMER + ");";
}

wxString DatabaseSchema::InsertVersion(const DatabaseEngine& engine)
{
    // Only a table without a version row gets one, so running setup again adds no second row.
    return "INSERT INTO " + TABLE_DATABASE + " (" + COLUMN_VERSION + ") SELECT " + DATABASE_VERSION +
           " WHERE NOT EXISTS (SELECT * FROM " + TABLE_DATABASE + ")" + engine.ReturnNewKey(COLUMN_DBID) + ";";
}

wxString DatabaseSchema::DropTables()
{
    // Expects all six tables: the text stops at its first failure, so a missing table leaves those
    // named after it in place. The indexes go with their tables.
    return "DROP TABLE " + TABLE_DATABASE + ";" + "DROP TABLE " + TABLE_QUOTES + ";" + "DROP TABLE " + TABLE_PRICES +
           ";" + "DROP TABLE " + TABLE_CUSTOMERS + ";" + "DROP TABLE " + TABLE_POSITIONS + ";" + "DROP TABLE " +
           TABLE_SETTINGS + ";";
}

// Each index comes after the table it is built on, and the version row after the table that holds
// it. Without starting prices the Prices table is still created, only empty.
std::vector<wxString> DatabaseSchema::SetupStatements(const DatabaseEngine& engine, bool startingPrices)
{
    return {CreateDatabaseTable(engine),
            CreateQuotesTable(engine),
            CreateFieldIndex(),
            CreateOverviewIndex(),
            startingPrices ? CreateSeededPricesTable(engine) : CreateTable(engine, PricesTable()),
            CreateCustomersTable(engine),
            CreatePositionsTable(engine),
            CreatePositionsIndex(),
            CreateSettingsTable(engine),
            InsertVersion(engine)};
}

wxString DatabaseSchema::RunSetup(DataStore& store)
{
    wxString errors;
    QueryResult rows;
    wxString error;
    // Runs the statements one by one and goes on after a failure, so a partly set up database gets
    // what it lacks. Tables that exist already add their error to the result; empty text means
    // that every statement succeeded.
    for (const auto& statement : SetupStatements(store.Engine()))
    {
        if (!store.Execute(statement, rows, error))
            errors += error;
    }
    return errors;
}

wxString DatabaseSchema::AddQuantityAndTotalColumns(bool onlyWhereMissing)
{
    // With the flag false, the text fails if a column is already there, which is what makes a
    // second upgrade in AddQuantityAndTotal stop. Quotes already stored get the quantity '1' from
    // the default, while their total stays NULL until it is computed.
    const wxString add = " ADD COLUMN " + wxString(onlyWhereMissing ? "IF NOT EXISTS " : "");
    return "ALTER TABLE " + TABLE_QUOTES + add + COLUMN_QUANTITY + " TEXT DEFAULT '1'; ALTER TABLE " + TABLE_QUOTES +
           add + COLUMN_TOTAL + " TEXT;";
}

wxString DatabaseSchema::AddQuantityAndTotal(const DatabaseEngine& engine)
{
    // One transaction: a second PC upgrading at the same time fails on its ALTER and changes nothing.
    return "BEGIN; " + AddQuantityAndTotalColumns(false) + " " + RecomputeQuoteTotals(engine, "1 = 1") + " COMMIT;";
}

// True when at least one step changed the database; false when nothing was missing, when the steps
// failed, or when there is no Quotes table. A failed step does not keep the later ones from being
// tried.
bool DatabaseSchema::AddMissingTables(DataStore& store)
{
    // Without a readable Quotes table there is no quote database to complete; creating one is left
    // to RunSetup.
    if (!TableReadable(store, TABLE_QUOTES))
        return false;
    QueryResult rows;
    wxString error;
    bool created = false;
    // The call stands before "|| created" so that it always runs; the other way round, an earlier
    // success would skip it.
    if (!TableReadable(store, TABLE_PRICES))
        created = store.Execute(CreateSeededPricesTable(store.Engine()), rows, error) || created;
    if (!TableReadable(store, TABLE_CUSTOMERS))
        created = store.Execute(CreateCustomersTable(store.Engine()), rows, error) || created;
    if (!TableReadable(store, TABLE_POSITIONS))
        created = store.Execute(CreatePositionsTable(store.Engine()), rows, error) || created;
    if (!TableReadable(store, TABLE_SETTINGS))
        created = store.Execute(CreateSettingsTable(store.Engine()), rows, error) || created;
    // Testing the total alone is enough, since both columns are added in one transaction. This has
    // to follow the creation of the Positions table, which the recomputation of the totals reads.
    if (!ColumnReadable(store, TABLE_QUOTES, COLUMN_TOTAL))
        created = store.Execute(AddQuantityAndTotal(store.Engine()), rows, error) || created;
    // No WHERE is needed, as InsertVersion lets the table have only one row. The version goes into
    // the text unquoted, as it does there.
    if (created)
        store.Execute("UPDATE " + TABLE_DATABASE + " SET " + COLUMN_VERSION + " = " + DATABASE_VERSION, rows, error);
    return created;
}

// True only when all three indexes are there at the end, whether found or just created.
bool DatabaseSchema::AddMissingIndex(DataStore& store)
{
    const std::pair<wxString, wxString> indexes[] = {{INDEX_QUOTES_FIELDS, CreateFieldIndex()},
                                                     {INDEX_QUOTES_OVERVIEW, CreateOverviewIndex()},
                                                     {INDEX_POSITIONS_QUOTE, CreatePositionsIndex()}};
    bool allThere = true;
    for (const auto& [name, create] : indexes)
    {
        QueryResult rows;
        wxString error;
        // Checked first: creating it, even with IF NOT EXISTS, needs a right that a shop's PCs may lack on a server.
        const bool there = store.Execute(store.Engine().FindIndex(name), rows, error) &&
                           (!rows.empty() || store.Execute(create, rows, error));
        // The lookup and creation have already run by this point, so one index that cannot be made
        // does not stop the attempt at the next.
        allThere = allThere && there;
    }
    // Waits for all three indexes, not only the overview's; until then the former index stays, and
    // a later call tries again.
    if (allThere)
        DropReplacedIndex(store);
    return allThere;
}

void DatabaseSchema::DropReplacedIndex(DataStore& store)
{
    // Only once its successor is there, so that the overview is never left without one; a server account without the
    // right to drop it keeps it, which costs only disk space and the upkeep on writes.
    QueryResult rows;
    wxString error;
    // Looked up first, so a database that no longer has it runs no DROP. The outcome of the DROP
    // is not passed on, and AddMissingIndex returns true either way.
    if (store.Execute(store.Engine().FindIndex(INDEX_QUOTES_OVERVIEW_OF_PRICES), rows, error) && !rows.empty())
        store.Execute("DROP INDEX " + INDEX_QUOTES_OVERVIEW_OF_PRICES, rows, error);
}

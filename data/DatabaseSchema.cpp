// Schema statement texts and the setup sequence shared by the main window and the working-directory tool.
#include "data/DatabaseSchema.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"

namespace
{
const std::vector<wxString>& DatabaseTextColumns()
{
    static const std::vector<wxString> columns = {COLUMN_VERSION, COLUMN_STATUS, COLUMN_DATETIME_GENERATED,
                                                  COLUMN_DATETIME_UPDATED};
    return columns;
}

wxString CreateTable(const DatabaseEngine& engine, const wxString& table, const wxString& key,
                     const std::vector<wxString>& textColumns)
{
    wxString statement = "CREATE TABLE " + table + " (" + key + " " + engine.KeyColumnType() + ", ";
    for (size_t i = 0; i + 1 < textColumns.size(); ++i)
        statement += textColumns[i] + " TEXT, ";
    return statement + textColumns.back() + " TEXT);";
}
} // namespace

wxString DatabaseSchema::CreateDatabaseTable(const DatabaseEngine& engine)
{
    return CreateTable(engine, TABLE_DATABASE, COLUMN_DBID, DatabaseTextColumns());
}

wxString DatabaseSchema::CreateQuotesTable(const DatabaseEngine& engine)
{
    return CreateTable(engine, TABLE_QUOTES, COLUMN_QID, QuotesTextColumns());
}

const std::vector<wxString>& DatabaseSchema::QuotesTextColumns()
{
    static const std::vector<wxString> columns = {
        COLUMN_NAME,  COLUMN_CUSTOMER, COLUMN_MATERIAL,           COLUMN_SIZE,
        COLUMN_PRICE, COLUMN_STATUS,   COLUMN_DATETIME_GENERATED, COLUMN_DATETIME_UPDATED};
    return columns;
}

std::vector<wxString> DatabaseSchema::ColumnNames()
{
    std::vector<wxString> names = {COLUMN_DBID, COLUMN_QID};
    names.insert(names.end(), DatabaseTextColumns().begin(), DatabaseTextColumns().end());
    names.insert(names.end(), QuotesTextColumns().begin(), QuotesTextColumns().end());
    return names;
}

wxString DatabaseSchema::CreateFieldIndex()
{
    return "CREATE INDEX IF NOT EXISTS " + INDEX_QUOTES_FIELDS + " ON " + TABLE_QUOTES + " (" + COLUMN_NAME + ", " +
           COLUMN_CUSTOMER + ", " + COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_PRICE + ");";
}

wxString DatabaseSchema::InsertVersion(const DatabaseEngine& engine)
{
    // Only a table without a version row gets one, so running setup again adds no second row.
    return "INSERT INTO " + TABLE_DATABASE + " (" + COLUMN_VERSION + ") SELECT " + DATABASE_VERSION +
           " WHERE NOT EXISTS (SELECT * FROM " + TABLE_DATABASE + ")" + engine.ReturnNewKey(COLUMN_DBID) + ";";
}

wxString DatabaseSchema::DropTables()
{
    return "DROP TABLE " + TABLE_DATABASE + ";" + "DROP TABLE " + TABLE_QUOTES + ";";
}

std::vector<wxString> DatabaseSchema::SetupStatements(const DatabaseEngine& engine)
{
    return {CreateDatabaseTable(engine), CreateQuotesTable(engine), CreateFieldIndex(), InsertVersion(engine)};
}

wxString DatabaseSchema::RunSetup(DataStore& store)
{
    wxString errors;
    QueryResult rows;
    wxString error;
    for (const auto& statement : SetupStatements(store.Engine()))
    {
        if (!store.Execute(statement, rows, error))
            errors += error;
    }
    return errors;
}

bool DatabaseSchema::AddMissingIndex(DataStore& store)
{
    QueryResult rows;
    wxString error;
    // Checked first: creating it, even with IF NOT EXISTS, needs a right that a shop's PCs may lack on a server.
    if (!store.Execute(store.Engine().FindIndex(INDEX_QUOTES_FIELDS), rows, error))
        return false;
    return !rows.empty() || store.Execute(CreateFieldIndex(), rows, error);
}

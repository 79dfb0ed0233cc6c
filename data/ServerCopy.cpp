// The copy runs as one statement text, which a server runs as one transaction: it lands whole or not at all.
#include "data/ServerCopy.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/RowSink.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
const size_t ROWS_PER_INSERT = 1000;

// Turns each stored quote into a row of VALUES, NULL kept as NULL, every other value as a text literal.
class InsertBuilder : public RowSink
{
public:
    explicit InsertBuilder(const std::vector<wxString>& quoteColumns) : columns(quoteColumns)
    {
        for (const auto& column : columns)
            columnNames.push_back(column.utf8_string());
    }

    void AddRow(int count, char** values, char** names) override
    {
        wxString tuple;
        for (const auto& column : columnNames)
        {
            const char* value = nullptr;
            for (int i = 0; i < count; ++i)
            {
                if (column == names[i])
                    value = values[i];
            }
            tuple += (tuple.empty() ? "(" : ", ") + (value ? SqlLiteral(FromUtf8Lenient(value)) : wxString("NULL"));
        }
        if (rowsInStatement == ROWS_PER_INSERT)
            Finish();
        text += (rowsInStatement == 0 ? Head() : wxString(", ")) + tuple + ")";
        ++rowsInStatement;
        ++rows;
    }

    /// The INSERT statements for every row added, each closed by a semicolon.
    wxString Statements()
    {
        Finish();
        return text;
    }

    size_t Rows() const { return rows; }

private:
    wxString Head() const
    {
        wxString list;
        for (const auto& column : columns)
            list += (list.empty() ? "" : ", ") + column;
        return "INSERT INTO " + TABLE_QUOTES + " (" + list + ") VALUES ";
    }

    void Finish()
    {
        if (rowsInStatement > 0)
            text += "; ";
        rowsInStatement = 0;
    }

    std::vector<wxString> columns;
    // The same names in the engine's encoding, compared with every row's column names.
    std::vector<std::string> columnNames;
    wxString text;
    size_t rowsInStatement = 0;
    size_t rows = 0;
};

// The number of quotes the target holds; creates the schema first when it has no Quotes table.
bool PrepareTarget(DataStore& target, long& quotes, wxString& message)
{
    QueryResult rows;
    wxString error;
    if (!target.Execute("SELECT COUNT(*) AS n FROM " + TABLE_QUOTES, rows, error))
    {
        const wxString errors = DatabaseSchema::RunSetup(target);
        if (!errors.empty())
        {
            message = "cannot create the tables on the server: " + errors;
            return false;
        }
        quotes = 0;
        return true;
    }
    rows.at(0).at("n").ToLong(&quotes);
    return true;
}
} // namespace

bool ServerCopy::Run(DataStore& source, DataStore& target, wxString& message)
{
    std::vector<wxString> columns = {COLUMN_QID};
    columns.insert(columns.end(), DatabaseSchema::QuotesTextColumns().begin(),
                   DatabaseSchema::QuotesTextColumns().end());
    InsertBuilder builder(columns);
    const wxString read = "SELECT * FROM " + TABLE_QUOTES + " ORDER BY " + COLUMN_QID;
    if (!source.ExecuteInto(read, builder, message))
        return false;
    long existing = 0;
    if (!PrepareTarget(target, existing, message))
        return false;
    if (existing > 0)
    {
        message = wxString::Format("the server database already holds %ld quotes; nothing was copied.", existing);
        return false;
    }
    QueryResult rows;
    const wxString copy = builder.Statements() + target.Engine().ContinueKeysAfterHighest(TABLE_QUOTES, COLUMN_QID);
    if (!target.Execute(copy, rows, message))
    {
        // The statement is long; the error text names the failure at its start.
        message = message.BeforeFirst('\n') + " (nothing was copied)";
        return false;
    }
    message = wxString::Format("copied %zu quotes to the server.", builder.Rows());
    return true;
}

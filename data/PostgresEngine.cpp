// PostgreSQL statement execution and dialect.
#include "data/PostgresEngine.h"

#include "constants/GeneralConstants.h"
#include "data/DatabaseSchema.h"
#include "data/RowSink.h"
#include "data/SqlText.h"
#include "data/TextUtil.h"

#include <libpq-fe.h>
#include <wx/translation.h>

#include <vector>

namespace
{

std::string LowerCase(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A statement that starts a COPY cannot be served here; end it so the connection stays usable.
void EndCopy(pg_conn* handle, ExecStatusType status)
{
    if (status == PGRES_COPY_IN)
        PQputCopyEnd(handle, "COPY is not supported here");
    else
    {
        char* buffer = nullptr;
        while (PQgetCopyData(handle, &buffer, 0) > 0)
            PQfreemem(buffer);
    }
}
} // namespace

PostgresEngine::PostgresEngine(const ServerSetting& serverSetting) : setting(serverSetting)
{
    for (const auto& name : DatabaseSchema::ColumnNames())
        programNames[LowerCase(name.utf8_string())] = name.utf8_string();
}

PostgresEngine::~PostgresEngine() = default;

bool PostgresEngine::Run(const wxString& statement, RowSink& sink, wxString& error)
{
    return RunWithParameters(statement, {}, sink, error);
}

bool PostgresEngine::RunWithParameters(const wxString& statement, const std::vector<wxString>& parameters,
                                       RowSink& sink, wxString& error)
{
    error.clear();
    if (!setting.IsValid())
    {
        error = wxString::Format(_("Can't open database: %s"),
                                 _("the DatabaseServer setting is not a valid connection string."));
        return false;
    }
    bool fresh = false;
    // Typed text goes into statements as standard literals; they are sent only while the session reads them so.
    if (!connection || !connection->IsOpen() || !connection->ReadsStandardStrings())
    {
        if (!Connect(error))
            return false;
        fresh = true;
    }
    const std::string text = statement.utf8_string();
    std::vector<std::string> values;
    for (const wxString& parameter : parameters)
        values.push_back(parameter.utf8_string());
    std::string failure;
    bool delivered = false;
    Outcome outcome = RunOnce(text, values, sink, failure, delivered);
    // A connection that broke while idle (server restart, network drop) is opened again once; a statement that
    // already handed over rows is not repeated.
    if (outcome == Outcome::CONNECTION_LOST && !fresh && !delivered)
    {
        if (!Connect(error))
            return false;
        failure.clear();
        outcome = RunOnce(text, values, sink, failure, delivered);
    }
    if (outcome == Outcome::DONE)
        return true;
    error =
        wxString::Format(_("SQL error: %s"), FromUtf8Lenient(failure.c_str())) + "\n\n" + _("Query:") + " " + statement;
    return false;
}

bool PostgresEngine::Connect(wxString& error)
{
    connection = std::make_unique<PostgresConnection>(setting);
    if (!connection->IsOpen())
    {
        error = wxString::Format(_("Can't open database: %s"), FromUtf8Lenient(connection->ErrorMessage().c_str()));
        connection.reset();
        return false;
    }
    return true;
}

bool PostgresEngine::Send(const std::string& statement, const std::vector<std::string>& parameters)
{
    pg_conn* handle = connection->Handle();
    // Without parameters a text may hold several statements, which only the simple protocol runs.
    if (parameters.empty())
        return PQsendQuery(handle, statement.c_str());
    std::vector<const char*> values;
    for (const std::string& parameter : parameters)
        values.push_back(parameter.c_str());
    return PQsendQueryParams(handle, statement.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                             nullptr, nullptr, 0);
}

PostgresEngine::Outcome PostgresEngine::RunOnce(const std::string& statement,
                                                const std::vector<std::string>& parameters, RowSink& sink,
                                                std::string& failure, bool& delivered)
{
    pg_conn* handle = connection->Handle();
    if (!Send(statement, parameters))
    {
        failure = connection->ErrorMessage();
        return connection->IsOpen() ? Outcome::FAILED : Outcome::CONNECTION_LOST;
    }
    // Every statement of the text has a result of its own; all of them are read so the connection is idle after.
    while (PostgresResult result{PQgetResult(handle)})
    {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_TUPLES_OK)
        {
            delivered = delivered || PQntuples(result.get()) > 0;
            DeliverRows(result.get(), sink);
        }
        else if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT)
            EndCopy(handle, status);
        else if (status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY && failure.empty())
            failure = PostgresFailureText(result.get());
    }
    if (failure.empty())
        return Outcome::DONE;
    return connection->IsOpen() ? Outcome::FAILED : Outcome::CONNECTION_LOST;
}

void PostgresEngine::DeliverRows(pg_result* result, RowSink& sink) const
{
    const int columns = PQnfields(result);
    std::vector<char*> names(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        names[static_cast<size_t>(column)] = const_cast<char*>(ProgramName(PQfname(result, column)));
    std::vector<char*> values(static_cast<size_t>(columns));
    const int rows = PQntuples(result);
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
            values[static_cast<size_t>(column)] =
                PQgetisnull(result, row, column) ? nullptr : PQgetvalue(result, row, column);
        sink.AddRow(columns, values.data(), names.data());
    }
}

const char* PostgresEngine::ProgramName(const char* name) const
{
    const auto found = programNames.find(name);
    return found == programNames.end() ? name : found->second.c_str();
}

wxString PostgresEngine::ServerLocation()
{
    if (!connection || !connection->IsOpen() || !connection->ReadsStandardStrings())
    {
        wxString ignored;
        if (!setting.IsValid() || !Connect(ignored))
            return "(" + setting.Display() + ")";
    }
    return FromUtf8Lenient(connection->Location().c_str());
}

wxString PostgresEngine::KeyColumnType() const
{
    // BY DEFAULT rather than ALWAYS, so that copying a database file keeps its keys.
    return "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
}

wxString PostgresEngine::MatchCondition(const wxString& column, const wxString& pattern) const
{
    // ILIKE ignores case as SQLite's LIKE does; without an escape character a backslash matches itself there too.
    return column + " ILIKE " + pattern + " ESCAPE ''";
}

wxString PostgresEngine::NumericValue(const wxString& column) const
{
    return "CASE WHEN " + NumericTest(column) + " THEN CAST(" + column + " AS DOUBLE PRECISION) END";
}

wxString PostgresEngine::NumericTest(const wxString& column) const
{
    // The texts SQLite's tessaly_decimal() takes: ASCII digits, at most one point, with digits on both sides.
    return column + " ~ '^[0-9]+(\\.[0-9]+)?$'";
}

wxString PostgresEngine::LineAmount(const wxString& quantity, const wxString& price) const
{
    // NUMERIC multiplies decimals exactly, and its ROUND goes half away from zero.
    return "ROUND(CAST(CASE WHEN " + NumericTest(quantity) + " THEN " + quantity + " END AS NUMERIC) * CAST(CASE WHEN " +
           price + " ~ '^-?[0-9]+(\\.[0-9]+)?$' THEN " + price + " END AS NUMERIC), 2)";
}

wxString PostgresEngine::CentsText(const wxString& expression) const
{
    // A rounded NUMERIC keeps its two decimals as text.
    return "CAST(ROUND(" + expression + ", 2) AS TEXT)";
}

wxString PostgresEngine::ReturnNewKey(const wxString& keyColumn) const
{
    return " RETURNING " + keyColumn + " AS \"" + SQL_LAST_INSERT_ROWID + "\"";
}

wxString PostgresEngine::CountChanges(const wxString& update) const
{
    return "WITH changed AS (" + update + " RETURNING 1) SELECT COUNT(*) AS \"" + SQL_CHANGED_ROWS + "\" FROM changed";
}

wxString PostgresEngine::ContinueKeysAfterHighest(const wxString& table, const wxString& keyColumn) const
{
    // The column argument is taken as written, so it is given in the lower case the server stored it in.
    return "SELECT setval(pg_get_serial_sequence(" + SqlLiteral(table) + ", " + SqlLiteral(keyColumn.Lower()) +
           "), COALESCE(MAX(" + keyColumn + "), 0) + 1, false) FROM " + table;
}

wxString PostgresEngine::TableWithoutIndex(const wxString& table) const
{
    // The server weighs a scan against an index by the statistics it keeps.
    return table;
}

wxString PostgresEngine::FindIndex(const wxString& index) const
{
    // Looked up on the search path, as the statements name their tables.
    return "SELECT 1 AS found WHERE to_regclass(" + SqlLiteral(index) + ") IS NOT NULL";
}

wxString PostgresEngine::BeginSerialized(const wxString& table) const
{
    // A text of several statements already runs as one transaction, undone as a whole when one fails (an explicit
    // BEGIN would leave the session in a failed transaction instead). The lock mode conflicts with itself and with
    // writes, not with reads, and is held until the text ends; each later statement sees what was committed before.
    return "LOCK TABLE " + table + " IN SHARE ROW EXCLUSIVE MODE; ";
}

// The server's identity keys never repeat, also after the highest row was deleted.
wxString PostgresEngine::PrepareKeyReservation() const
{
    return wxString();
}

// Keys written by other means (a restore with pg_restore, an older copy) leave the sequence behind them. The number
// drawn here is given back at once, as the next one; the table's lock from BeginSerialized, which every insert takes
// too, keeps other inserts out meanwhile.
wxString PostgresEngine::KeepKeysAbove(const wxString& table, const wxString& keyColumn, const wxString& highest) const
{
    const wxString sequence =
        "pg_get_serial_sequence(" + SqlLiteral(table) + ", " + SqlLiteral(keyColumn.Lower()) + ")";
    return "SELECT setval(" + sequence + ", GREATEST(nextval(" + sequence + "), COALESCE(" + highest +
           ", 0) + 1), false)";
}

wxString PostgresEngine::ReserveNewKey(const wxString&, const wxString&) const
{
    return wxString();
}

wxString PostgresEngine::ReservedKey(const wxString&) const
{
    return wxString();
}

wxString PostgresEngine::InsertedKey(const wxString& table, const wxString& keyColumn) const
{
    // The session's own last number of the key's sequence, whatever other sessions drew meanwhile.
    return "currval(pg_get_serial_sequence(" + SqlLiteral(table) + ", " + SqlLiteral(keyColumn.Lower()) + "))";
}

wxString PostgresEngine::EndSerialized() const
{
    return wxString();
}

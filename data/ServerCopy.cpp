// The copy streams the file's rows into one COPY on one server transaction: it lands whole or not at all, and
// memory stays flat whatever the number of quotes.
#include "data/ServerCopy.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/PostgresConnection.h"
#include "data/PostgresEngine.h"
#include "data/SqlText.h"
#include "data/SqliteConnection.h"
#include "data/TextUtil.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <wx/translation.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Rows go to the server in chunks of about this size.
const size_t CHUNK_BYTES = 256 * 1024;
// Values listed by name at most; the rest are counted.
const size_t LISTED_PROBLEMS = 20;

struct StatementDeleter
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

wxString ColumnList(const std::vector<wxString>& columns)
{
    wxString list;
    for (const auto& column : columns)
        list += (list.empty() ? "" : ", ") + column;
    return list;
}

// Appends a value in COPY's text format, where a backslash starts an escape and tab and line break separate.
void AppendCopyValue(std::string& line, const char* data, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const char c = data[i];
        if (c == '\\')
            line += "\\\\";
        else if (c == '\t')
            line += "\\t";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
}

// What keeps a value from being stored on the server as it is, or empty text when nothing does.
wxString ValueProblem(const char* data, size_t length)
{
    const bool hasNul = std::memchr(data, 0, length) != nullptr;
    const bool valid = IsValidUtf8(data, length);
    if (hasNul && !valid)
        return _("not valid UTF-8 and holds a NUL byte");
    if (hasNul)
        return _("holds a NUL byte");
    return valid ? wxString() : wxString(_("not valid UTF-8"));
}

// The server side of the copy: one connection, one transaction, one COPY fed in chunks.
class ServerSide
{
public:
    explicit ServerSide(const ServerSetting& setting) : connection(setting), dialect(setting) {}

    bool Connected(wxString& message) const
    {
        if (connection.IsOpen())
            return true;
        message = wxString::Format(_("cannot connect to the server: %s"), ConnectionError());
        return false;
    }

    /// Opens the transaction, creates the tables the server lacks, and locks out other writers; rows is the number
    /// each table of DataTables() already holds.
    bool Prepare(std::vector<long>& rows, wxString& message)
    {
        // A big file takes longer than any one statement of the program may.
        if (!Run("BEGIN; SET LOCAL statement_timeout = 0", message) || !CreateMissingTables(message))
            return false;
        wxString tables;
        for (const auto& table : DatabaseSchema::DataTables())
            tables += (tables.empty() ? "" : ", ") + table.name;
        if (!Run("LOCK TABLE " + tables + " IN EXCLUSIVE MODE", message))
            return false;
        for (const auto& table : DatabaseSchema::DataTables())
        {
            QueryOrFail("SELECT COUNT(*) FROM " + table.name, message);
            rows.push_back(0);
            lastValue.ToLong(&rows.back());
        }
        return message.empty();
    }

    bool StartCopy(const SchemaTable& table, wxString& message)
    {
        return Run("COPY " + table.name + " (" + ColumnList(table.AllColumns()) + ") FROM STDIN", message);
    }

    /// Queues a row line; sends when a chunk is full.
    bool Put(const std::string& line)
    {
        chunk += line;
        return chunk.size() < CHUNK_BYTES || Flush();
    }

    /// Ends the COPY, abandoning it with reason when that is not empty; false with message when it failed.
    bool EndCopy(const char* reason, wxString& message)
    {
        if (!reason && !Flush())
            reason = "the rows could not be sent";
        pg_conn* handle = connection.Handle();
        if (PQputCopyEnd(handle, reason) != 1)
            return Fail(connection.ErrorMessage(), message);
        bool ok = true;
        while (PostgresResult result{PQgetResult(handle)})
        {
            if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && ok)
            {
                ok = false;
                Fail(PostgresFailureText(result.get()), message);
            }
        }
        return ok && !reason;
    }

    wxString ConnectionError() const { return FromUtf8Lenient(connection.ErrorMessage().c_str()); }

    /// Deletes every row of the table inside the transaction.
    bool Empty(const SchemaTable& table, wxString& message) { return Run("DELETE FROM " + table.name, message); }

    bool Commit(wxString& message)
    {
        for (const auto& table : DatabaseSchema::DataTables())
        {
            if (!Run(dialect.ContinueKeysAfterHighest(table.name, table.key), message))
                return false;
        }
        return Run("COMMIT", message);
    }

    // The planner's statistics of the filled tables at once rather than at the server's next automatic round, so
    // that the first overview and searches are planned for the rows that are there. Nothing depends on it.
    void Analyze()
    {
        wxString ignored;
        for (const auto& table : DatabaseSchema::DataTables())
            Run("ANALYZE " + table.name, ignored);
    }

private:
    bool Flush()
    {
        const bool sent =
            chunk.empty() || PQputCopyData(connection.Handle(), chunk.data(), static_cast<int>(chunk.size())) == 1;
        chunk.clear();
        return sent;
    }

    // The whole schema on a server without Quotes; on one made by an older version, the tables and columns it lacks.
    // No starting prices: the file's own price list is copied.
    bool CreateMissingTables(wxString& message)
    {
        // Before any table is created, when Quotes being there means an older server's.
        std::vector<wxString> statements = {DatabaseSchema::AddQuantityAndTotalColumns(true)};
        for (const auto& table : DatabaseSchema::DataTables())
        {
            QueryOrFail("SELECT to_regclass(" + SqlLiteral(table.name) + ") IS NULL", message);
            if (!message.empty())
                return false;
            if (lastValue != "t")
                continue;
            if (table.name == TABLE_QUOTES)
            {
                statements = DatabaseSchema::SetupStatements(dialect, false);
                break;
            }
            statements.push_back(DatabaseSchema::CreateTable(dialect, table));
            if (table.name == TABLE_POSITIONS)
                statements.push_back(DatabaseSchema::CreatePositionsIndex());
        }
        for (const auto& statement : statements)
        {
            if (!Run(statement, message))
            {
                message = "cannot create the tables on the server: " + message;
                return false;
            }
        }
        return true;
    }

    bool Run(const wxString& statement, wxString& message)
    {
        std::string failure;
        PostgresResult result = connection.Exec(statement.utf8_string(), failure);
        return result || Fail(failure, message);
    }

    // Runs a query of one value, kept in lastValue; message is set when it failed.
    void QueryOrFail(const wxString& statement, wxString& message)
    {
        std::string failure;
        PostgresResult result = connection.Exec(statement.utf8_string(), failure);
        if (!result)
            Fail(failure, message);
        else
            lastValue = PQntuples(result.get()) > 0 ? wxString::FromUTF8(PQgetvalue(result.get(), 0, 0)) : "";
    }

    static bool Fail(const std::string& failure, wxString& message)
    {
        message = FromUtf8Lenient(failure.c_str());
        return false;
    }

    PostgresConnection connection;
    PostgresEngine dialect; // for the server's forms of the schema statements; never connects
    std::string chunk;
    wxString lastValue;
};

// The values that could not be stored as they are, as lines "Quotes ID 17, Name: not valid UTF-8".
class ProblemList
{
public:
    void Add(const wxString& table, sqlite3_int64 id, const wxString& column, const wxString& problem)
    {
        if (count++ < LISTED_PROBLEMS)
            lines +=
                "\n" + table + wxString::Format(" ID %lld, ", static_cast<long long>(id)) + column + ": " + problem;
    }

    size_t Count() const { return count; }

    wxString Lines() const
    {
        if (count <= LISTED_PROBLEMS)
            return lines;
        return lines + "\n" + wxString::Format(_("... and %s more"), FormatCount(count - LISTED_PROBLEMS));
    }

private:
    wxString lines;
    size_t count = 0;
};

// Reads the file's quotes in key order and feeds them to the server; stops sending at the first value that
// cannot be stored unless replaceInvalid is set, but reads on so that every such value is listed.
bool StreamRows(sqlite3_stmt* read, const SchemaTable& table, bool replaceInvalid, ServerSide& server,
                ProblemList& problems, size_t& rows, wxString& message)
{
    const std::vector<wxString> columns = table.AllColumns();
    std::string line;
    bool sending = true;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(read)) == SQLITE_ROW)
    {
        line.clear();
        for (int column = 0; column < static_cast<int>(columns.size()); ++column)
        {
            if (column > 0)
                line += '\t';
            if (sqlite3_column_type(read, column) == SQLITE_NULL)
            {
                line += "\\N";
                continue;
            }
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(read, column));
            const size_t length = static_cast<size_t>(sqlite3_column_bytes(read, column));
            const wxString problem = ValueProblem(data, length);
            if (problem.empty())
                AppendCopyValue(line, data, length);
            else
            {
                problems.Add(table.name, sqlite3_column_int64(read, 0), columns[static_cast<size_t>(column)], problem);
                const std::string repaired = RepairUtf8(data, length);
                AppendCopyValue(line, repaired.data(), repaired.size());
            }
        }
        line += '\n';
        sending = sending && (replaceInvalid || problems.Count() == 0);
        if (sending && !server.Put(line))
        {
            message = wxString::Format(_("cannot send the rows of %s to the server: %s"), table.name,
                                       server.ConnectionError());
            return false;
        }
        ++rows;
    }
    if (step != SQLITE_DONE && step != SQLITE_ROW)
        message =
            wxString::Format(_("cannot read the file: %s"), FromUtf8Lenient(sqlite3_errmsg(sqlite3_db_handle(read))));
    return step == SQLITE_DONE;
}

bool OpenSource(const wxString& sourceFile, std::unique_ptr<SqliteConnection>& source, SqliteStatement& read,
                const SchemaTable& table, wxString& message)
{
    if (!source)
        source = std::make_unique<SqliteConnection>(sourceFile.utf8_string());
    sqlite3_stmt* statement = nullptr;
    const std::string text =
        ("SELECT " + ColumnList(table.AllColumns()) + " FROM " + table.name + " ORDER BY " + table.key).utf8_string();
    if (!source->IsOpen() || sqlite3_prepare_v2(source->Handle(), text.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        message =
            wxString::Format(_("cannot read %s: %s"), sourceFile, FromUtf8Lenient(source->ErrorMessage().c_str()));
        return false;
    }
    read.reset(statement);
    return true;
}

// Whether the file's table holds a row; false with message when it cannot be read.
bool SourceHasRows(const wxString& sourceFile, std::unique_ptr<SqliteConnection>& source, const SchemaTable& table,
                   bool& hasRows, wxString& message)
{
    SqliteStatement read;
    if (!OpenSource(sourceFile, source, read, table, message))
        return false;
    const int step = sqlite3_step(read.get());
    hasRows = step == SQLITE_ROW;
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

// The shop's settings a PC may have stored on the server already give way to the file's, when the file has any.
bool MakeRoomForSettings(const wxString& sourceFile, std::unique_ptr<SqliteConnection>& source,
                         const SchemaTable& table, ServerSide& server, wxString& message)
{
    bool hasRows = false;
    if (!SourceHasRows(sourceFile, source, table, hasRows, message))
        return false;
    return !hasRows || server.Empty(table, message);
}

// Streams one table of the file into the server's COPY; false with message when the copy cannot go on. Values
// that cannot be stored stop the sending but not the reading, so that all of them are listed.
bool CopyTable(const wxString& sourceFile, std::unique_ptr<SqliteConnection>& source, const SchemaTable& table,
               bool replaceInvalid, ServerSide& server, ProblemList& problems, size_t& rows, wxString& message)
{
    SqliteStatement read;
    if (!OpenSource(sourceFile, source, read, table, message) || !server.StartCopy(table, message))
        return false;
    const bool readAll = StreamRows(read.get(), table, replaceInvalid, server, problems, rows, message);
    const bool refused = problems.Count() > 0 && !replaceInvalid;
    const char* abandon = !readAll ? "the file could not be read" : refused ? "values that cannot be stored" : nullptr;
    wxString copyMessage;
    if (!server.EndCopy(abandon, copyMessage) && !abandon)
    {
        message = copyMessage + " " + _("(nothing was copied)");
        return false;
    }
    return readAll;
}
} // namespace

bool ServerCopy::Run(const wxString& sourceFile, const ServerSetting& setting, bool replaceInvalid, wxString& message)
{
    message.clear();
    // Leaving this function without COMMIT closes the connection, and the server undoes everything.
    ServerSide server(setting);
    if (!server.Connected(message))
        return false;
    std::vector<long> existing;
    if (!server.Prepare(existing, message))
        return false;
    const auto& tables = DatabaseSchema::DataTables();
    for (size_t i = 0; i < tables.size(); ++i)
    {
        if (existing[i] > 0 && tables[i].name != TABLE_SETTINGS)
        {
            message = wxString::Format(_("the server database already holds %ld %s; nothing was copied."), existing[i],
                                       tables[i].name.Lower());
            return false;
        }
    }
    // A file made by an older version gets its price list and customers table first, as opening it would.
    DataStore(sourceFile).CompleteSchema();
    std::unique_ptr<SqliteConnection> source;
    ProblemList problems;
    std::vector<size_t> copied;
    for (const auto& table : tables)
    {
        copied.push_back(0);
        if (table.name == TABLE_SETTINGS && !MakeRoomForSettings(sourceFile, source, table, server, message))
            return false;
        if (!CopyTable(sourceFile, source, table, replaceInvalid, server, problems, copied.back(), message))
            return false;
        // The server has abandoned the transaction; what was found so far is reported below.
        if (problems.Count() > 0 && !replaceInvalid)
            break;
    }
    if (problems.Count() > 0 && !replaceInvalid)
    {
        message = wxString::Format(_("%s values cannot be stored on the server as they are; nothing was copied:"),
                                   FormatCount(problems.Count())) +
                  problems.Lines() + "\n" +
                  _("Run again with --replace-invalid to copy them with U+FFFD in place of each bad byte.");
        return false;
    }
    if (!server.Commit(message))
    {
        message += " " + _("(nothing was copied)");
        return false;
    }
    server.Analyze();
    message = wxString::Format(_("copied %zu quotes, %zu prices and %zu customers to the server."), copied[0],
                               copied[1], copied[2]);
    if (copied[3] > 0)
        message += " " + wxString::Format(_("The quotes' %zu further positions came with them."), copied[3]);
    if (copied[4] > 0)
        message += " " + _("The shop details came with them.");
    if (problems.Count() > 0)
        message += " " +
                   wxString::Format(_("%s values were changed, U+FFFD in place of each bad byte:"),
                                    FormatCount(problems.Count())) +
                   problems.Lines();
    return true;
}

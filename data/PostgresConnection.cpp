// RAII wrapper of a libpq connection handle, with the session settings every statement relies on.
#include "data/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstring>
#include <vector>

namespace
{
// Set in the session itself, the value outranks the server's configuration: a later ALTER SYSTEM and reload
// cannot turn backslashes in this connection's literals into escapes.
const char FIX_STANDARD_STRINGS[] = "SET standard_conforming_strings = on";
// A statement that runs this long is cancelled with an error instead of freezing the window.
const char DEFAULT_STATEMENT_TIMEOUT[] = "; SET statement_timeout = '30s'";

std::string Trimmed(std::string message)
{
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}
} // namespace

PostgresConnection::PostgresConnection(const ServerSetting& setting)
{
    const ServerSetting::Parameters parameters = setting.ConnectParameters();
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : parameters)
    {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    handle = PQconnectdbParams(keywords.data(), values.data(), 0);
    if (handle && PQstatus(handle) == CONNECTION_OK)
        FixSessionSettings(setting.SetsStatementTimeout());
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(handle);
}

void PostgresConnection::FixSessionSettings(bool ownStatementTimeout)
{
    std::string statements = FIX_STANDARD_STRINGS;
    if (!ownStatementTimeout)
        statements += DEFAULT_STATEMENT_TIMEOUT;
    if (Exec(statements, sessionFailure) && !ReadsStandardStrings())
        sessionFailure = "the server does not keep standard_conforming_strings on for this session";
}

bool PostgresConnection::IsOpen() const
{
    return handle && PQstatus(handle) == CONNECTION_OK && sessionFailure.empty();
}

bool PostgresConnection::ReadsStandardStrings() const
{
    // The server reports every change of this setting to the client, so the value here is always current.
    const char* value = handle ? PQparameterStatus(handle, "standard_conforming_strings") : nullptr;
    return value && std::strcmp(value, "on") == 0;
}

std::string PostgresConnection::ErrorMessage() const
{
    if (!handle)
        return "out of memory";
    if (!sessionFailure.empty() && PQstatus(handle) == CONNECTION_OK)
        return sessionFailure;
    return Trimmed(PQerrorMessage(handle));
}

std::string PostgresConnection::Location() const
{
    const char* host = handle ? PQhost(handle) : nullptr;
    const char* database = handle ? PQdb(handle) : nullptr;
    return std::string(host ? host : "") + "/" + (database ? database : "");
}

PostgresResult PostgresConnection::Exec(const std::string& statement, std::string& failure)
{
    PostgresResult result(PQexec(handle, statement.c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN)
        return result;
    failure = result ? PostgresFailureText(result.get()) : ErrorMessage();
    return nullptr;
}

std::string PostgresFailureText(const pg_result* result)
{
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    return Trimmed(primary ? primary : PQresultErrorMessage(result));
}

void PostgresResultDeleter::operator()(pg_result* result) const
{
    PQclear(result);
}

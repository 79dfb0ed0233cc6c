// RAII wrapper of a libpq connection handle.
#include "data/PostgresConnection.h"

#include <libpq-fe.h>

#include <vector>

PostgresConnection::PostgresConnection(const ServerSetting::Parameters& parameters)
{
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
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(handle);
}

bool PostgresConnection::IsOk() const
{
    return handle && PQstatus(handle) == CONNECTION_OK;
}

std::string PostgresConnection::ErrorMessage() const
{
    if (!handle)
        return "out of memory";
    std::string message = PQerrorMessage(handle);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

void PostgresResultDeleter::operator()(pg_result* result) const
{
    PQclear(result);
}

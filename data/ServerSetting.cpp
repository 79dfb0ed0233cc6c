// Parsing of a PostgreSQL connection setting by libpq itself, so quoting and services work as in psql.
#include "data/ServerSetting.h"

#include <libpq-fe.h>

#include <memory>

namespace
{
const char PASSWORD_KEYWORD[] = "password";
const char TIMEOUT_KEYWORD[] = "connect_timeout";
// An unreachable server gives an error after this many seconds instead of a window that hangs.
const char DEFAULT_CONNECT_TIMEOUT[] = "5";

struct OptionsDeleter
{
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// A value in the quoting libpq reads back: single quotes when it is empty or holds blanks, quotes or backslashes.
std::string Quoted(const std::string& value)
{
    if (!value.empty() && value.find_first_of(" \t\n'\\") == std::string::npos)
        return value;
    std::string quoted = "'";
    for (const char c : value)
    {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}
} // namespace

ServerSetting::ServerSetting(const wxString& connectionString)
{
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsDeleter> options(PQconninfoParse(connectionString.utf8_str(), &error));
    // libpq's parse message may quote part of the text, which could be a password: it is not passed on.
    PQfreemem(error);
    if (!options)
    {
        hadPassword = connectionString.Lower().Contains(PASSWORD_KEYWORD);
        return;
    }
    valid = true;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
    {
        if (!option->val)
            continue;
        if (std::string(option->keyword) == PASSWORD_KEYWORD)
            hadPassword = true;
        else
            given.emplace_back(option->keyword, option->val);
    }
}

ServerSetting::Parameters ServerSetting::ConnectParameters() const
{
    Parameters parameters = given;
    bool hasTimeout = false;
    for (const auto& [keyword, value] : given)
        hasTimeout = hasTimeout || keyword == TIMEOUT_KEYWORD;
    if (!hasTimeout)
        parameters.emplace_back(TIMEOUT_KEYWORD, DEFAULT_CONNECT_TIMEOUT);
    parameters.emplace_back("client_encoding", "UTF8");
    parameters.emplace_back("fallback_application_name", "tessaly");
    return parameters;
}

wxString ServerSetting::Display() const
{
    if (!valid)
        return "(not a valid connection setting)";
    std::string text;
    for (const auto& [keyword, value] : given)
        text += (text.empty() ? "" : " ") + keyword + "=" + Quoted(value);
    return wxString::FromUTF8(text);
}

// Parsing of a PostgreSQL connection setting by libpq itself, so quoting and services work as in psql.
#include "data/ServerSetting.h"

#include <libpq-fe.h>
#include <wx/translation.h>

#include <algorithm>
#include <memory>

namespace
{
const char PASSWORD_KEYWORD[] = "password";
// libpq marks the keywords whose values must never be shown with this display character.
const char SECRET_DISPLAY = '*';

// An unreachable server gives an error after a few seconds instead of a window that hangs, and a TCP link that
// dies under a waiting statement is noticed after about 25 seconds (10 idle, then 3 probes 5 seconds apart).
const ServerSetting::Parameters DEFAULT_PARAMETERS = {{"connect_timeout", "5"},
                                                      {"keepalives", "1"},
                                                      {"keepalives_idle", "10"},
                                                      {"keepalives_interval", "5"},
                                                      {"keepalives_count", "3"}};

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
        // Any secret keyword contains this word; which one it was cannot be told from a text libpq cannot read.
        if (connectionString.Lower().Contains(PASSWORD_KEYWORD))
            droppedSecrets.emplace_back(PASSWORD_KEYWORD);
        return;
    }
    valid = true;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
    {
        if (!option->val)
            continue;
        if (option->dispchar && option->dispchar[0] == SECRET_DISPLAY)
            droppedSecrets.emplace_back(option->keyword);
        else
            given.emplace_back(option->keyword, option->val);
    }
}

wxString ServerSetting::SecretAdvice(const std::string& keyword)
{
    if (keyword == PASSWORD_KEYWORD)
        return _("The DatabaseServer setting in config.ini holds a password. Passwords do not belong in config.ini: "
                 "put it in ~/.pgpass or in the PostgreSQL service file. Connecting without it.");
    // sslpassword, the passphrase of the client key, is the one other such keyword libpq knows today.
    return wxString::Format(_("The DatabaseServer setting in config.ini holds %s, which must stay private.\nPut it in "
                              "the PostgreSQL service file (~/.pg_service.conf, readable only by you) instead. "
                              "Connecting without it."),
                            wxString::FromUTF8(keyword));
}

ServerSetting::Parameters ServerSetting::ConnectParameters() const
{
    Parameters parameters = given;
    for (const auto& [keyword, value] : DEFAULT_PARAMETERS)
    {
        const bool set =
            std::any_of(given.begin(), given.end(), [&](const auto& entry) { return entry.first == keyword; });
        if (!set)
            parameters.emplace_back(keyword, value);
    }
    parameters.emplace_back("client_encoding", "UTF8");
    parameters.emplace_back("fallback_application_name", "tessaly");
    return parameters;
}

bool ServerSetting::SetsStatementTimeout() const
{
    return std::any_of(given.begin(), given.end(),
                       [](const auto& entry) {
                           return entry.first == "options" &&
                                  entry.second.find("statement_timeout") != std::string::npos;
                       });
}

wxString ServerSetting::Display() const
{
    if (!valid)
        return _("(not a valid connection setting)");
    std::string text;
    for (const auto& [keyword, value] : given)
        text += (text.empty() ? "" : " ") + keyword + "=" + Quoted(value);
    return wxString::FromUTF8(text);
}

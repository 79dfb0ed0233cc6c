// A PostgreSQL connection setting (libpq keyword/value form) with every secret taken out of it.
#pragma once

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

class ServerSetting
{
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// Parses a connection string such as "host=office-pc dbname=tessaly user=quotes" or "service=shop".
    explicit ServerSetting(const wxString& connectionString);

    /// False when the text is not a connection string libpq understands.
    bool IsValid() const { return valid; }
    /// The secret keywords the text named (password, sslpassword, ...); they have been dropped and are never
    /// used or shown.
    const std::vector<std::string>& DroppedSecrets() const { return droppedSecrets; }
    bool HadSecret() const { return !droppedSecrets.empty(); }
    /// What to tell the user about a dropped secret keyword: where it belongs instead of config.ini.
    static wxString SecretAdvice(const std::string& keyword);
    /// The keywords and values to connect with: those of the text without secrets, a connect timeout and TCP
    /// keepalives unless the text sets them, and UTF-8 as the client encoding.
    Parameters ConnectParameters() const;
    /// True when the text sets the session's statement timeout itself (in its options).
    bool SetsStatementTimeout() const;
    /// The setting as keyword=value pairs without secrets, safe to show.
    wxString Display() const;

private:
    Parameters given; // as parsed, secrets left out
    bool valid = false;
    std::vector<std::string> droppedSecrets;
};

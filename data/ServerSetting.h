// A PostgreSQL connection setting (libpq keyword/value form) with any password taken out of it.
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
    /// True when the text named a password; it has been dropped and is never used or shown.
    bool HadPassword() const { return hadPassword; }
    /// The keywords and values to connect with: those of the text without the password, a connect timeout
    /// unless the text sets one, and UTF-8 as the client encoding.
    Parameters ConnectParameters() const;
    /// The setting as keyword=value pairs without the password, safe to show.
    wxString Display() const;

private:
    Parameters given; // as parsed, password left out
    bool valid = false;
    bool hadPassword = false;
};

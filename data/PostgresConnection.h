// Owns one libpq connection; it is closed when the object goes out of scope.
#pragma once

#include "data/ServerSetting.h"

#include <memory>
#include <string>

struct pg_conn;
struct pg_result;

/// Frees a libpq result when it goes out of scope.
struct PostgresResultDeleter
{
    void operator()(pg_result* result) const;
};
using PostgresResult = std::unique_ptr<pg_result, PostgresResultDeleter>;

/// The server's own message for a failed result, without the closing line break.
std::string PostgresFailureText(const pg_result* result);

class PostgresConnection
{
public:
    /// Connects with the setting's parameters (blocking at most for the connect timeout) and fixes the session's
    /// own settings: text literals read as standard SQL, and a statement timeout unless the setting sets one.
    explicit PostgresConnection(const ServerSetting& setting);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    /// True while the connection is open and usable; false once it failed or broke.
    bool IsOpen() const;
    /// True while the session reads a backslash in a text literal as a plain character, as the program's
    /// statements expect.
    bool ReadsStandardStrings() const;
    pg_conn* Handle() const { return handle; }
    /// libpq's message for the last failure on this connection, UTF-8, without the closing line break.
    std::string ErrorMessage() const;
    /// The server's host (or socket folder) and database name, as "host/dbname".
    std::string Location() const;

    /// Runs a statement text and hands back its last result; empty with failure set when it did not succeed.
    PostgresResult Exec(const std::string& statement, std::string& failure);

private:
    void FixSessionSettings(bool ownStatementTimeout);

    pg_conn* handle = nullptr;
    std::string sessionFailure; // why the session settings could not be fixed; empty when they were
};

// Owns one open SQLite connection; it is closed when the object goes out of scope.
#pragma once

#include <string>

struct sqlite3;

class SqliteConnection
{
public:
    /// Opens (creating if missing) the database file at a UTF-8 path.
    explicit SqliteConnection(const std::string& utf8Path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool IsOpen() const { return opened; }
    sqlite3* Handle() const { return handle; }
    /// The engine's message for the last failure on this connection, UTF-8.
    std::string ErrorMessage() const;

private:
    sqlite3* handle = nullptr;
    bool opened = false;
};

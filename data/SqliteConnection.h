// Owns one open SQLite connection; it is closed when the object goes out of scope.
#pragma once

#include <string>

struct sqlite3;

class SqliteConnection
{
public:
    enum class Mode
    {
        CREATE,    // read and write; a missing file is created empty
        EXISTING,  // read and write; a missing file is an error
        READ_ONLY  // read only; a missing file is an error
    };

    /// Opens the database file at a UTF-8 path (by default creating it when missing); its LIKE ignores letter case
    /// beyond A-Z too.
    explicit SqliteConnection(const std::string& utf8Path, Mode mode = Mode::CREATE);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// True when the file was opened.
    bool IsOpen() const { return opened; }
    sqlite3* Handle() const { return handle; }
    /// The engine's message for the last failure on this connection, UTF-8.
    std::string ErrorMessage() const;

private:
    sqlite3* handle = nullptr;
    bool opened = false;
};

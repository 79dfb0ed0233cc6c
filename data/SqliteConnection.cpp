// RAII wrapper of an SQLite connection handle.
#include "data/SqliteConnection.h"

#include "data/SqliteDecimal.h"
#include "data/SqliteMoney.h"
#include "data/SqliteUnicodeLike.h"

#include <sqlite3.h>

namespace
{
// Another instance may hold a write lock on the same file for a moment; wait rather than fail at once.
constexpr int BUSY_TIMEOUT_MS = 5000;

int OpenFlags(SqliteConnection::Mode mode)
{
    switch (mode)
    {
    case SqliteConnection::Mode::EXISTING:
        return SQLITE_OPEN_READWRITE;
    case SqliteConnection::Mode::READ_ONLY:
        return SQLITE_OPEN_READONLY;
    case SqliteConnection::Mode::CREATE:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}
} // namespace

SqliteConnection::SqliteConnection(const std::string& utf8Path, Mode mode)
{
    opened = sqlite3_open_v2(utf8Path.c_str(), &handle, OpenFlags(mode), nullptr) == SQLITE_OK;
    if (!opened)
        return;
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    SqliteUnicodeLike::Install(handle);
    SqliteDecimal::Install(handle);
    SqliteMoney::Install(handle);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(handle);
}

std::string SqliteConnection::ErrorMessage() const
{
    if (!handle)
        return "out of memory";
    return sqlite3_errmsg(handle);
}

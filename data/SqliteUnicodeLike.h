// SQLite's LIKE operator with Unicode case folding, so that "åsa" finds "Åsa" as it does on the server.
#pragma once

struct sqlite3;

class SqliteUnicodeLike
{
public:
    /// Replaces the connection's like() function, and so its LIKE operator: % matches any run of characters, _ any
    /// one character, ESCAPE is honoured, and letters compare by Unicode simple case folding instead of A-Z only.
    static void Install(sqlite3* connection);
};

// Times the SQLite command-line shell on the benchmark's database, the yardstick for the search targets.
#pragma once

#include <wx/string.h>

/// Median seconds `sqlite3 FILE STATEMENT > /dev/null` takes over repeat runs, after one untimed warm-up run;
/// negative when the shell is not on PATH or fails.
double TimeSqliteShell(const wxString& file, const wxString& statement, int repeat);
/// The same for `psql -d CONNECTION -c STATEMENT > /dev/null` on a PostgreSQL server.
double TimePsql(const wxString& connection, const wxString& statement, int repeat);

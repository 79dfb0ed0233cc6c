// Times the SQLite command-line shell on the benchmark's database, the yardstick for the search targets, and runs
// other programs with their time and peak memory.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

/// What one run of a child process took.
struct ChildRun
{
    bool ok = false;        // started and exited with status 0
    double seconds = 0;     // wall-clock time
    long peakKilobytes = 0; // the child's peak resident memory
};

/// Runs words[0] with the arguments that follow, its standard output sent to /dev/null, and measures it (the peak
/// memory with GNU time, /usr/bin/time).
ChildRun RunMeasured(const std::vector<std::string>& words);

/// Median seconds `sqlite3 FILE STATEMENT > /dev/null` takes over repeat runs, after one untimed warm-up run;
/// negative when the shell is not on PATH or fails.
double TimeSqliteShell(const wxString& file, const wxString& statement, int repeat);
/// The same for `psql -d CONNECTION -c STATEMENT > /dev/null` on a PostgreSQL server.
double TimePsql(const wxString& connection, const wxString& statement, int repeat);

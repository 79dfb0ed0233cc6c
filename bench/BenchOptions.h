// Command line of tessaly-bench: which database to work on, which scenarios to run, how often.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

struct BenchOptions
{
    /// Existing quote database to copy; empty when quotes are generated instead.
    wxString databaseFile;
    /// Number of quotes to generate when no database is given.
    long rows = 100000;
    /// Further positions generated for each quote, beside its own line, when no database is given.
    long positionsPerQuote = 3;
    /// Scenario names to run; empty runs every scenario and the memory measurement.
    std::vector<std::string> only;
    int repeat = 5;
    /// Run against a throwaway local PostgreSQL server holding the same quotes instead of the file.
    bool server = false;
    /// Time the copy of the quotes to a server (tessaly-init --copy-to-server) next to psql's \copy instead of
    /// running the scenarios.
    bool copyToServer = false;
    /// The running server's connection string, set once it has started.
    wxString serverConnection;

    bool Wants(const std::string& name) const;
};

/// Reads the arguments after the program name; false with a message on anything it does not understand.
bool ParseBenchOptions(const std::vector<std::string>& arguments, BenchOptions& options, std::string& error);

/// The usage text, one option per line.
std::string BenchUsage();

// A throwaway local PostgreSQL server for the benchmark, started and removed the same way as for the tests.
#pragma once

#include <wx/string.h>

class BenchServer
{
public:
    /// Starts a server whose state is kept in the folder stateDir; throws BenchError when it cannot start.
    explicit BenchServer(const wxString& stateDir);
    /// Stops the server and removes its folder.
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    const wxString& Connection() const { return connection; }

private:
    wxString state;
    wxString connection;
};

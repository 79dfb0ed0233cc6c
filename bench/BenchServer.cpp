// Runs the test harness's throwaway-server script.
#include "BenchServer.h"

#include "BenchError.h"

#include <wx/ffile.h>

#include <cstdlib>
#include <string>

namespace
{
bool RunScript(const char* command, const wxString& stateDir)
{
    // The script's own progress lines go to standard error, where the benchmark reports everything but results.
    const std::string line =
        std::string("'") + TESSALY_SERVER_SCRIPT + "' " + command + " '" + stateDir.utf8_string() + "' 1>&2";
    return std::system(line.c_str()) == 0;
}
} // namespace

BenchServer::BenchServer(const wxString& stateDir) : state(stateDir)
{
    Expect(RunScript("start", state), "cannot start a throwaway PostgreSQL server");
    wxString text;
    Expect(wxFFile(state + "/conninfo").ReadAll(&text), "the throwaway server left no connection string");
    connection = text.Trim(true).Trim(false);
}

BenchServer::~BenchServer()
{
    RunScript("stop", state);
}

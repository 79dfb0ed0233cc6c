// tessaly-bench: times the quotes page's user actions on a large quote database, one line per scenario.
#include "BenchDatabase.h"
#include "BenchError.h"
#include "BenchOptions.h"
#include "BenchServer.h"
#include "CopyBench.h"
#include "PageDriver.h"
#include "PriceProbe.h"
#include "ScenarioRunner.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include "constants/GeneralConstants.h"
#include "ui/MessageBoxes.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Runs the benchmark in one process. main parses the arguments, starts the toolkit by hand, and
// calls RunBench between the application's OnInit and OnExit. RunBench sets up a temporary folder,
// a config.ini and a quote database, then either times the copy to a server or hands the open page
// to ScenarioRunner. A failed Expect on the way is caught in RunBench and becomes exit code 1.
// Toolkit assertions only raise a shared counter, which turns an otherwise finished run into exit
// code 1 too.
class BenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        // Registered before PageDriver::Open loads the frame's icons, as wxImage needs a handler
        // for each format beyond BMP.
        wxInitAllImageHandlers();
        MessageBoxes::ShowDataLayerMessages();
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

namespace
{
const wxString DATABASE_FILE = "quotes.db";
int assertionCount = 0;

// A toolkit assertion would open a dialog nobody answers; report it and let the run fail at the end.
void ReportAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    ++assertionCount;
    std::fprintf(stderr, "tessaly-bench: toolkit assertion at %s:%d in %s: %s %s\n", file.utf8_string().c_str(), line,
                 function.utf8_string().c_str(), condition.utf8_string().c_str(), message.utf8_string().c_str());
}

// The program reads config.ini from its working directory; it names the working copy and keeps debug off,
// so the data store shows no message box.
void WriteConfig(const TempDir& dir, const wxString& databasePath)
{
    const wxString text = CONFIG_SECTION_APPLICATION + "\n" + CONFIG_KEY_DATABASE_PATH + ": " + databasePath + "\n" +
                          CONFIG_KEY_DEBUG + ": 0\n";
    dir.Write("config.ini", text.utf8_string());
}

void PrepareDatabase(const BenchOptions& options, const wxString& path, PageDriver& driver, MessageBoxRecorder& boxes)
{
    if (!options.databaseFile.empty())
    {
        // config.ini already names path, so the copy must be in place before Open creates the
        // program's data store.
        BenchDatabase::Copy(options.databaseFile, path);
        driver.Open();
        return;
    }
    BenchDatabase::Create(path);
    driver.Open();
    std::fprintf(stderr, "generating %ld quotes with %ld further positions each\n", options.rows,
                 options.positionsPerQuote);
    // The prices are probed through the open page, so Open has to come first.
    const std::vector<wxString> prices = ProbePrices(driver, boxes);
    BenchDatabase::Generate(path, options.rows, prices);
    // Inserts lines for the quotes already in the table, so it must follow Generate: 1000 quotes
    // with 3 positions get 3000 lines. It is called for 0 positions too, because it also sets the
    // totals.
    BenchDatabase::GeneratePositions(path, options.positionsPerQuote, prices);
}

// The same quotes on a throwaway server, and the program pointed at it.
void MoveToServer(const TempDir& dir, const wxString& path, const BenchServer& server, PageDriver& driver)
{
    std::fprintf(stderr, "copying the quotes to the server\n");
    BenchDatabase::MoveToServer(path, server.Connection());
    const wxString text = CONFIG_SECTION_APPLICATION + "\n" + CONFIG_KEY_DATABASE_SERVER + ": " + server.Connection() +
                          "\n" + CONFIG_KEY_DEBUG + ": 0\n";
    // Must be written before Open, which replaces the window and its data store.
    dir.Write("config.ini", text.utf8_string());
    driver.Open();
}

int RunBench(BenchOptions options)
{
    try
    {
        TempDir dir;
        const wxString path = dir.File(DATABASE_FILE);
        WriteConfig(dir, path);
        MessageBoxRecorder boxes;
        // Declared before the driver although it is filled later: locals are destroyed in reverse,
        // so the window closes while the server still runs, and dir, which holds the server's
        // state, goes last.
        std::unique_ptr<BenchServer> server;
        PageDriver driver;
        PrepareDatabase(options, path, driver, boxes);
        if (options.copyToServer)
        {
            BenchServer copyServer(dir.File("server"));
            CopyBench::Run(path, copyServer.Connection(), dir.Path());
            return assertionCount == 0 ? 0 : 1;
        }
        if (options.server)
        {
            server = std::make_unique<BenchServer>(dir.File("server"));
            // options is RunBench's own copy, so main's stays unchanged.
            options.serverConnection = server->Connection();
            MoveToServer(dir, path, *server, driver);
        }
        ScenarioRunner(options, path, driver, boxes).Run();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "tessaly-bench: %s\n", error.what());
        return 1;
    }
    return assertionCount == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help counts only as the sole argument; as an option beside others it is refused as unknown.
    // It is answered before the toolkit starts, so it needs no display.
    if (arguments == std::vector<std::string>{"--help"} || arguments == std::vector<std::string>{"-h"})
    {
        std::fputs(BenchUsage().c_str(), stdout);
        return 0;
    }
    BenchOptions options;
    std::string error;
    if (!ParseBenchOptions(arguments, options, error))
    {
        std::fprintf(stderr, "tessaly-bench: %s\n%s", error.c_str(), BenchUsage().c_str());
        return 2;
    }
    // The toolkit sees only the program name: the benchmark's options are not its business.
    int toolkitArgc = 1;
    // Ends in a null pointer as argv does; toolkitArgc is a variable because wxEntryStart takes it
    // by reference.
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
    {
        std::fprintf(stderr, "tessaly-bench: cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(ReportAssertion);
    // OnRun is not called, so there is no main loop: events are handled when PageDriver delivers
    // or pumps them.
    wxTheApp->CallOnInit();
    const int result = RunBench(options);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

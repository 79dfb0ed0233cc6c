// Runs the scenarios: untimed preparation, timed action, untimed verification, the median of the repetitions.
#include "ScenarioRunner.h"

#include "BenchDatabase.h"
#include "BenchError.h"
#include "ProcessStats.h"
#include "ScenarioNames.h"
#include "ShellTiming.h"
#include "Timing.h"
#include "UndoBench.h"
#include "support/MessageBoxRecorder.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"

#include <cmath>
#include <cstdio>

// Measures the main window with a table of scenarios, each split into prepare, act and verify, of
// which only act is timed. Run takes memory first, then the database shell's time, then the table
// in order, then undo, and prints the memory line last. Steps hand facts such as loaded rows and
// chosen keys to each other through member fields, so each relies on the steps before it in the
// same repetition. Quotes are counted once, here, so report lines keep the starting size even
// after scenarios add or delete some.
ScenarioRunner::ScenarioRunner(const BenchOptions& benchOptions, const wxString& path, PageDriver& pageDriver,
                               MessageBoxRecorder& recorder)
    : options(benchOptions), databasePath(path), driver(pageDriver), boxes(recorder)
{
    quoteCount = BenchDatabase::CountQuotes(databasePath);
    std::fprintf(stderr, "quotes=%ld positions=%ld\n", quoteCount, BenchDatabase::CountPositions(databasePath));
}

const std::vector<ScenarioRunner::Scenario>& ScenarioRunner::Scenarios()
{
    using R = ScenarioRunner;
    // Entries run in this order and leave their changes in the database, so the quotes that add,
    // edit and delete touch are what later scenarios load. Each name is held by reference and must
    // outlive the table.
    static const std::vector<Scenario> scenarios = {
        {SCENARIO_SEARCH_ALL, &R::PrepareNeutralSearch, &R::ActSearch, &R::VerifyAllLoaded, 0},
        {SCENARIO_SEARCH_FILTERED, &R::PrepareFilteredSearch, &R::ActSearch, &R::VerifyFiltered, 0},
        {SCENARIO_CLEAR, &R::PrepareLoaded, &R::ActClear, &R::VerifyEmpty, 0},
        {SCENARIO_ADD_SAVE, &R::PrepareLoaded, &R::ActAddSave, &R::VerifyAdded, 0},
        {SCENARIO_EDIT_SAVE, &R::PrepareSpreadRows, &R::ActEditSave, &R::VerifyEdited, 0},
        // The one box is the confirmation, answered Yes.
        {SCENARIO_DELETE, &R::PrepareSpreadRows, &R::ActDelete, &R::VerifyDeleted, 1},
        {SCENARIO_STARTUP, &R::PrepareStartup, &R::ActStartup, &R::VerifyStartup, 0},
        {SCENARIO_STARTUP_BACKUP, &R::PrepareStartupBackup, &R::ActStartup, &R::VerifyStartupBackup, 0},
        {SCENARIO_QUICK_CHECK, &R::PrepareNothing, &R::ActQuickCheck, &R::VerifyQuickCheck, 0},
        {SCENARIO_TOTALS, &R::PrepareLoaded, &R::ActTotals, &R::VerifyTotals, 0},
        {SCENARIO_SORT_PRICE, &R::PrepareLoaded, &R::ActSortByPrice, &R::VerifySortedByPrice, 0},
        {SCENARIO_SORT_NAME, &R::PrepareLoaded, &R::ActSortByName, &R::VerifySortedByName, 0},
        {SCENARIO_OVERVIEW, &R::PrepareOverview, &R::ActOverview, &R::VerifyOverview, 0},
        {SCENARIO_POSITIONS_CURSOR, &R::PreparePositionsCursor, &R::ActPositionsCursor, &R::VerifyPositionsCursor, 0},
    };
    return scenarios;
}

void ScenarioRunner::Run()
{
    // Memory first, while the heap holds nothing freed that a later load could reuse; its line comes last.
    if (options.Wants(SCENARIO_MEMORY))
        MeasureMemory();
    // Has to come before the loop, because the report of search_all divides by the time stored
    // here.
    if (options.Wants(SCENARIO_SEARCH_ALL))
        ReportShellTime();
    for (const auto& scenario : Scenarios())
    {
        if (options.Wants(scenario.name))
            Report(scenario.name, Time(scenario));
    }
    if (options.Wants(SCENARIO_UNDO))
    {
        LoadAll();
        UndoBench::Run(driver, boxes);
    }
    if (!options.Wants(SCENARIO_MEMORY))
        return;
    ProbeResponsiveness();
    std::printf("%s rows=%ld bytes_per_row=%.0f\n", SCENARIO_MEMORY.c_str(), quoteCount, bytesPerRow);
    std::fflush(stdout);
}

double ScenarioRunner::Time(const Scenario& scenario)
{
    std::vector<double> seconds;
    for (int repetition = 0; repetition < options.repeat; ++repetition)
    {
        (this->*scenario.prepare)(repetition);
        // Drops boxes recorded during preparation, so the count checked below covers the timed
        // action alone.
        boxes.Clear();
        seconds.push_back(SecondsTaken([&] { (this->*scenario.act)(repetition); }));
        // Checked before verify, so an unexpected box is reported with its own text rather than
        // through a wrong result that follows from it.
        ExpectBoxes(scenario);
        (this->*scenario.verify)(repetition);
    }
    return Median(seconds);
}

void ScenarioRunner::ExpectBoxes(const Scenario& scenario) const
{
    if (boxes.Count() == scenario.boxes)
        return;
    const wxString last = boxes.Count() ? boxes.Last().caption + ": " + boxes.Last().message : wxString("none");
    // The box's text is appended after formatting, so a percent sign in it is not read as a format
    // specifier.
    throw BenchError(wxString::Format("%s showed %zu message boxes instead of %zu; last: ", scenario.name,
                                      boxes.Count(), scenario.boxes) +
                     last);
}

void ScenarioRunner::Report(const std::string& name, double seconds) const
{
    std::printf("%s rows=%ld seconds=%.6f\n", name.c_str(), quoteCount, seconds);
    std::fflush(stdout);
    // A baseline that was not taken or failed leaves shellSeconds negative, and then no ratio is
    // printed. With 0.30 s for the page and 0.10 s for the shell the ratio is 3.00.
    if (name == SCENARIO_SEARCH_ALL && shellSeconds > 0)
        std::fprintf(stderr, "search_all/%s rows=%ld ratio=%.2f\n", ShellName(), quoteCount, seconds / shellSeconds);
}

void ScenarioRunner::ReportShellTime()
{
    // Default criteria give the statement of a search without filters, so the shell runs the
    // counterpart of what search_all asks of the page.
    const wxString statement = DataStore(databasePath).BuildSelect(TABLE_QUOTES, COLUMN_QID, SearchCriteria());
    shellSeconds = options.server ? TimePsql(options.serverConnection, statement, options.repeat)
                                  : TimeSqliteShell(databasePath, statement, options.repeat);
    if (shellSeconds < 0)
        std::fprintf(stderr, "%s unavailable: no comparison with the database shell\n", ShellName());
    else
        std::fprintf(stderr, "%s rows=%ld seconds=%.6f\n", ShellName(), quoteCount, shellSeconds);
}

const char* ScenarioRunner::ShellName() const
{
    return options.server ? "psql" : "sqlite3_shell";
}

void ScenarioRunner::MeasureMemory()
{
    EmptyGrid();
    // Trimming before both readings keeps freed but unreturned heap pages from blurring the
    // difference.
    ProcessStats::ReturnFreeMemory();
    const long before = ProcessStats::ResidentBytes();
    LoadAll();
    ProcessStats::ReturnFreeMemory();
    const long after = ProcessStats::ResidentBytes();
    Expect(before > 0 && after > 0, "cannot read the resident memory from /proc/self/status");
    // Growth of 90,000,000 bytes over 60,000 quotes gives 1500 per row; an empty database gives 0
    // instead of a division by zero.
    bytesPerRow = quoteCount > 0 ? std::round(static_cast<double>(after - before) / quoteCount) : 0;
}

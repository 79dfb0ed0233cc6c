// The timed scenarios and the memory measurement, each on the page as a user meets it.
#pragma once

#include "BenchOptions.h"
#include "PageDriver.h"

#include "data/DataStore.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class MessageBoxRecorder;

class ScenarioRunner
{
public:
    /// driver shows the open main window on the database at databasePath.
    ScenarioRunner(const BenchOptions& options, const wxString& databasePath, PageDriver& driver,
                   MessageBoxRecorder& boxes);

    /// Runs the chosen scenarios and prints their lines on standard output; comparisons go to standard error.
    void Run();

private:
    using Step = void (ScenarioRunner::*)(int repetition);
    struct Scenario
    {
        const std::string& name;
        Step prepare; // untimed: brings the page to where the user starts
        Step act;     // timed: what the user does, until the page is idle again
        Step verify;  // untimed: the page did what the user asked
        size_t boxes; // message boxes the action shows
    };

    static const std::vector<Scenario>& Scenarios();
    double Time(const Scenario& scenario);
    void ExpectBoxes(const Scenario& scenario) const;
    void Report(const std::string& name, double seconds) const;
    void ReportShellTime();
    /// The baseline's name in the report lines: the SQLite shell, or psql on a server.
    const char* ShellName() const;
    void MeasureMemory();
    void ProbeResponsiveness();

    // Page states a scenario starts from
    void EmptyGrid();
    void LoadAll();
    std::vector<int> SpreadRows(int count) const;

    // Scenario steps
    void PrepareNeutralSearch(int repetition);
    void PrepareFilteredSearch(int repetition);
    void PrepareLoaded(int repetition);
    void PrepareSpreadRows(int repetition);
    void PrepareStartup(int repetition);
    void PrepareStartupBackup(int repetition);
    void PrepareNothing(int repetition);
    void PrepareOverview(int repetition);
    void PreparePositionsCursor(int repetition);
    void ActSearch(int repetition);
    void ActClear(int repetition);
    void ActAddSave(int repetition);
    void ActEditSave(int repetition);
    void ActDelete(int repetition);
    void ActStartup(int repetition);
    void ActQuickCheck(int repetition);
    void ActTotals(int repetition);
    void ActSortByPrice(int repetition);
    void ActSortByName(int repetition);
    void ActOverview(int repetition);
    void ActPositionsCursor(int repetition);
    void VerifyAllLoaded(int repetition);
    void VerifyFiltered(int repetition);
    void VerifyEmpty(int repetition);
    void VerifyAdded(int repetition);
    void VerifyEdited(int repetition);
    void VerifyDeleted(int repetition);
    void VerifyStartup(int repetition);
    void VerifyStartupBackup(int repetition);
    void VerifyQuickCheck(int repetition);
    void VerifyTotals(int repetition);
    void VerifySortedByPrice(int repetition);
    void VerifySortedByName(int repetition);
    void VerifyOverview(int repetition);
    void VerifyPositionsCursor(int repetition);

    void ExpectStage(int row, const wxString& stage) const;
    wxString AddedName(int repetition, int index) const;
    static wxString EditedCustomer(int repetition);

    const BenchOptions& options;
    wxString databasePath;
    PageDriver& driver;
    MessageBoxRecorder& boxes;
    PageDriver startupDriver;
    long quoteCount = 0;
    long overviewQuotes = 0; // the quotes of the year the overview scenario looks at
    double shellSeconds = -1;
    double bytesPerRow = 0;
    // Facts prepare and act hand on to verify
    int loadedRows = 0;
    long storedBefore = 0;
    std::vector<int> chosenRows;
    bool checkPassed = false;
    wxString chosenKeys;
    wxString totalsText;
    std::unique_ptr<DataStore> positionsStore;
    wxString cursorKey;
    long cursorPositions = 0;
    QueryResult cursorRows;
};

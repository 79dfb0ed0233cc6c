// The names of the benchmark's scenarios, in the order they are reported.
#pragma once

#include <string>
#include <vector>

inline const std::string SCENARIO_SEARCH_ALL = "search_all";
inline const std::string SCENARIO_SEARCH_FILTERED = "search_filtered";
inline const std::string SCENARIO_CLEAR = "clear";
inline const std::string SCENARIO_ADD_SAVE = "add_save_10";
inline const std::string SCENARIO_EDIT_SAVE = "edit_save_100";
inline const std::string SCENARIO_DELETE = "delete_100";
inline const std::string SCENARIO_STARTUP = "startup";
/// Start-up on a day without a backup yet: the window, the check of the file and the day's backup.
inline const std::string SCENARIO_STARTUP_BACKUP = "startup_backup";
/// The check of the database file that every start runs, on its own.
inline const std::string SCENARIO_QUICK_CHECK = "quick_check";
/// A click on the Price label of every loaded quote: numbers sorted as numbers.
inline const std::string SCENARIO_SORT_PRICE = "sort_price";
/// A click on the Name label: texts sorted as the user's language sorts them.
inline const std::string SCENARIO_SORT_NAME = "sort_name";
/// Edits of 10,000 cells, all undone and compared with the grid as loaded, then redone; with the history's memory.
inline const std::string SCENARIO_UNDO = "undo_10000";
/// The sums of the quotes shown (count, open, accepted) that the status bar shows after every change of the rows.
inline const std::string SCENARIO_TOTALS = "totals";
/// Quotes > Overview... over every quote, with quotes of every status in the twelve months before the chosen day,
/// until its window is shown and painted.
inline const std::string SCENARIO_OVERVIEW = "overview";
/// The further positions of one quote read as the positions pane reads them when the cursor moves to the quote:
/// through the data layer, by the quote's key, in the order of their position numbers.
inline const std::string SCENARIO_POSITIONS_CURSOR = "positions_cursor";
/// Not timed: resident memory per quote loaded into the grid.
inline const std::string SCENARIO_MEMORY = "memory";

inline const std::vector<std::string> TIMED_SCENARIOS = {
    SCENARIO_SEARCH_ALL,  SCENARIO_SEARCH_FILTERED, SCENARIO_CLEAR,      SCENARIO_ADD_SAVE,
    SCENARIO_EDIT_SAVE,   SCENARIO_DELETE,          SCENARIO_STARTUP,    SCENARIO_STARTUP_BACKUP,
    SCENARIO_QUICK_CHECK, SCENARIO_TOTALS,          SCENARIO_SORT_PRICE, SCENARIO_SORT_NAME,
    SCENARIO_OVERVIEW,    SCENARIO_POSITIONS_CURSOR};

bool IsScenarioName(const std::string& name);
/// Every name, separated by ", ".
std::string ScenarioNameList();

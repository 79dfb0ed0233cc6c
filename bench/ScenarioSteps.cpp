// The steps of each scenario: how the page is prepared, what the user does, and what the result must be.
#include "ScenarioRunner.h"

#include "BenchDatabase.h"
#include "BenchError.h"
#include "support/MessageBoxRecorder.h"

#include "constants/QuotesColumns.h"
#include "data/DataStore.h"
#include "data/DatabaseBackups.h"
#include "data/DatabaseFileCheck.h"
#include "data/SqlText.h"
#include "data/TextCollator.h"
#include "data/TextUtil.h"

#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/utils.h>

#include <cstdio>

namespace
{
// The names add_save_10, edit_save_100 and delete_100, and some failure messages, spell out these
// two counts, so they have to change together.
const int ADDED_ROWS = 10;
const int CHOSEN_ROWS = 100;
// Digits have no upper or lower case, so the database's LIKE and the case-sensitive Contains in
// the verification agree on what matches.
const wxString FILTER_TEXT = "99";

int KeyColumn()
{
    return PageDriver::Column(COLUMN_QID);
}

// True when every key differs from the one before it in the direction the first two set.
bool StrictlyOrdered(const std::vector<long>& keys)
{
    // No or one key is in order by definition, and the next line needs two keys to read.
    if (keys.size() < 2)
        return true;
    // Either direction is accepted: 9, 7, 4 and 4, 7, 9 both pass. 9, 7, 8 fails at the 8, which
    // rises in a falling list, and 9, 7, 7 fails on the repeated key.
    const bool descending = keys[1] < keys[0];
    for (size_t index = 1; index < keys.size(); ++index)
    {
        if (keys[index] == keys[index - 1] || (keys[index] < keys[index - 1]) != descending)
            return false;
    }
    return true;
}
} // namespace

// Queues no answer for the question Clear asks about unsaved rows, so callers have to arrive with
// a grid whose rows are all saved.
void ScenarioRunner::EmptyGrid()
{
    if (driver.Rows() > 0)
    {
        driver.Click(wxID_CLEAR);
        driver.Settle();
    }
    Expect(driver.Rows() == 0, "Clear left rows in the grid");
}

void ScenarioRunner::LoadAll()
{
    EmptyGrid();
    // Reset goes before Find so that a filter left by an earlier scenario does not narrow the
    // search.
    driver.Click(wxID_RESET);
    driver.Click(wxID_FIND);
    driver.Settle();
    loadedRows = driver.Rows();
    // Compared with a fresh count, not with quoteCount, because the add and delete scenarios
    // change how many quotes are stored.
    Expect(loadedRows == BenchDatabase::CountQuotes(databasePath), "a neutral search did not load every quote");
}

// Rows evenly spread over the grid, as a user picks them while scrolling through.
std::vector<int> ScenarioRunner::SpreadRows(int count) const
{
    const int rows = driver.Rows();
    // Also keeps step at 1 or more, without which the same row would be chosen repeatedly.
    Expect(rows >= count, wxString::Format("the scenario needs at least %d quotes", count));
    std::vector<int> chosen;
    const int step = rows / count;
    for (int index = 0; index < count; ++index)
        chosen.push_back(index * step + step / 2);
    return chosen;
}

// A full grid must still scroll, take an edit and clear at once; reported on standard error only.
void ScenarioRunner::ProbeResponsiveness()
{
    LoadAll();
    // An empty grid has no last row to scroll to and no middle row to edit.
    if (loadedRows == 0)
        return;
    wxGrid& grid = driver.Grid();
    const int name = PageDriver::Column(COLUMN_NAME);
    const int customer = PageDriver::Column(COLUMN_CUSTOMER);
    const double scroll = driver.SecondsUntilIdle([&] { grid.MakeCellVisible(loadedRows - 1, name); });
    const double edit = driver.SecondsUntilIdle([&] { driver.Edit(loadedRows / 2, customer, "Bench probe"); });
    // The edited row is unsaved, so Clear asks first.
    boxes.QueueAnswer(wxID_YES);
    const double clear = driver.SecondsUntilIdle([&] { driver.Click(wxID_CLEAR); });
    std::fprintf(stderr,
                 "responsiveness rows=%d scroll_to_end_seconds=%.6f edit_cell_seconds=%.6f clear_seconds=%.6f\n",
                 loadedRows, scroll, edit, clear);
}

// Emptying and resetting happen here, so the timed action holds nothing but the search itself.
void ScenarioRunner::PrepareNeutralSearch(int)
{
    EmptyGrid();
    driver.Click(wxID_RESET);
    driver.Settle();
}

void ScenarioRunner::PrepareFilteredSearch(int)
{
    EmptyGrid();
    driver.Click(wxID_RESET);
    // Set after Reset, which would otherwise wipe the filter again.
    driver.SetSearchField(COLUMN_NAME, FILTER_TEXT);
    driver.Settle();
}

void ScenarioRunner::PrepareLoaded(int)
{
    LoadAll();
}

void ScenarioRunner::PrepareSpreadRows(int)
{
    LoadAll();
    // Keys are noted along with row numbers because a deletion shifts the rows: afterwards only
    // the keys still tell which quotes were meant. They are joined as "3, 8, 15", ready for an SQL
    // IN list.
    chosenRows = SpreadRows(CHOSEN_ROWS);
    chosenKeys.clear();
    for (const int row : chosenRows)
        chosenKeys += (chosenKeys.empty() ? "" : ", ") + driver.Cell(row, KeyColumn());
    // Counted anew in each repetition, since every round of the delete scenario leaves 100 quotes
    // fewer.
    storedBefore = BenchDatabase::CountQuotes(databasePath);
}

void ScenarioRunner::PrepareStartup(int)
{
    // A full grid in the other window would only add to the idle work the new window waits for.
    EmptyGrid();
    // This second driver has a window of its own, so the window used by the other scenarios stays
    // open while start-up is timed.
    startupDriver.Close();
}

void ScenarioRunner::PrepareStartupBackup(int repetition)
{
    PrepareStartup(repetition);
    // Without a backup of today the start makes one, as on the first start of a day.
    if (!options.server)
        wxFileName::Rmdir(DatabaseBackups(DataStore(databasePath)).Folder().Path(), wxPATH_RMDIR_RECURSIVE);
}

void ScenarioRunner::PrepareNothing(int) {}

// Serves both search scenarios; the search fields set during preparation decide what is found.
// Settle belongs to the timed part, so loading and painting count until the page is idle.
void ScenarioRunner::ActSearch(int)
{
    driver.Click(wxID_FIND);
    driver.Settle();
}

void ScenarioRunner::ActClear(int)
{
    driver.Click(wxID_CLEAR);
    driver.Settle();
}

void ScenarioRunner::ActAddSave(int repetition)
{
    // Add puts the new row at the top, so row 0 is the row just added in every pass. One Save at
    // the end stores all ten.
    for (int index = 0; index < ADDED_ROWS; ++index)
    {
        driver.Click(wxID_ADD);
        driver.Edit(0, PageDriver::Column(COLUMN_NAME), AddedName(repetition, index));
        driver.Edit(0, PageDriver::Column(COLUMN_CUSTOMER), wxString::Format("Bench customer %d", index));
        // The remainder wraps round to the start of the list, so a list with fewer entries than
        // ADDED_ROWS still yields a value for each row.
        driver.Edit(0, PageDriver::Column(COLUMN_MATERIAL), MATERIALS[index % MATERIALS.size()]);
        driver.Edit(0, PageDriver::Column(COLUMN_SIZE), SIZES[index % SIZES.size()]);
    }
    driver.Click(wxID_SAVE);
    driver.Settle();
}

void ScenarioRunner::ActEditSave(int repetition)
{
    for (const int row : chosenRows)
        driver.Edit(row, PageDriver::Column(COLUMN_CUSTOMER), EditedCustomer(repetition));
    driver.Click(wxID_SAVE);
    driver.Settle();
}

void ScenarioRunner::ActDelete(int)
{
    driver.SelectRows(chosenRows);
    // Queued before the click, because the confirmation is asked while the click is being handled.
    // It is the single box the scenario table allows for this action.
    boxes.QueueAnswer(wxID_YES);
    driver.Click(wxID_DELETE);
    driver.Settle();
}

void ScenarioRunner::ActStartup(int)
{
    // No Settle follows, because Open itself waits until the new window is idle.
    startupDriver.Open();
}

void ScenarioRunner::ActQuickCheck(int)
{
    wxString problem;
    // With a server there is no database file to check, so the step passes at once and its time
    // says nothing about a check.
    checkPassed = options.server || DatabaseFileCheck::QuickCheck(databasePath, problem);
}

void ScenarioRunner::ActTotals(int)
{
    // Kept in a field so that comparing the text stays outside the timed part.
    totalsText = driver.Totals();
}

void ScenarioRunner::VerifyTotals(int)
{
    // The space after the number makes the match exact: with 12 rows, a text starting "120 " would
    // otherwise pass.
    Expect(totalsText.StartsWith(FormatCount(static_cast<size_t>(driver.Rows())) + " "),
           "the totals do not count every quote: " + totalsText);
}

void ScenarioRunner::VerifyAllLoaded(int)
{
    Expect(driver.Rows() == BenchDatabase::CountQuotes(databasePath), "search_all did not load every quote");
    std::vector<long> keys;
    for (int row = 0; row < driver.Rows(); ++row)
    {
        long key = 0;
        // Keys are compared as numbers, since as text "10" would come before "9". An empty or
        // non-numeric cell fails here.
        Expect(driver.Cell(row, KeyColumn()).ToLong(&key), wxString::Format("row %d has no key", row));
        ExpectStage(row, STATUS_IDLE);
        keys.push_back(key);
    }
    Expect(StrictlyOrdered(keys), "search_all did not order the rows by key");
    // One cell stands for the colouring of the loaded rows; an empty database has no row 0 to look
    // at.
    if (!keys.empty())
        Expect(driver.Grid().GetCellBackgroundColour(0, KeyColumn()) == COLOUR_IDLE, "loaded rows are not coloured");
}

void ScenarioRunner::VerifyFiltered(int)
{
    const wxString condition = COLUMN_NAME + " LIKE " + SqlLiteral("%" + FILTER_TEXT + "%");
    // The count catches missing or surplus rows, and the loop below catches rows that do not
    // belong; neither check alone would show that the right quotes were loaded.
    Expect(driver.Rows() == BenchDatabase::CountQuotes(databasePath, condition),
           "search_filtered did not load every matching quote");
    for (int row = 0; row < driver.Rows(); ++row)
    {
        Expect(driver.Cell(row, PageDriver::Column(COLUMN_NAME)).Contains(FILTER_TEXT),
               wxString::Format("row %d does not match the filter", row));
        ExpectStage(row, STATUS_IDLE);
    }
}

void ScenarioRunner::VerifyEmpty(int)
{
    Expect(driver.Rows() == 0, "clear left rows in the grid");
}

void ScenarioRunner::VerifyAdded(int repetition)
{
    // Relies on loadedRows from the preparation of this repetition, because earlier repetitions
    // have already added their own quotes.
    Expect(driver.Rows() == loadedRows + ADDED_ROWS, "add_save_10 did not end with ten more rows");
    // With ten rows added, row 0 has to carry index 9 and row 9 index 0.
    for (int row = 0; row < ADDED_ROWS; ++row)
    {
        ExpectStage(row, STATUS_SAVED);
        // Each row went in at the top, so the last one added is first.
        Expect(driver.Cell(row, PageDriver::Column(COLUMN_NAME)) == AddedName(repetition, ADDED_ROWS - 1 - row),
               wxString::Format("added row %d lost its name", row));
        Expect(!driver.Cell(row, KeyColumn()).empty(), wxString::Format("added row %d got no key", row));
    }
    // The prefix ends in a hyphen, which keeps repetitions apart: the pattern for repetition 1
    // ends in "-1-%" and does not match a name containing "-10-".
    const wxString condition = COLUMN_NAME + " LIKE " + SqlLiteral(AddedName(repetition, -1) + "%");
    Expect(BenchDatabase::CountQuotes(databasePath, condition) == ADDED_ROWS, "the added quotes are not stored");
}

void ScenarioRunner::VerifyEdited(int repetition)
{
    // Uses the row numbers chosen before the edits, so it also requires that saving leaves the
    // rows where they were.
    for (const int row : chosenRows)
    {
        ExpectStage(row, STATUS_SAVED);
        Expect(driver.Cell(row, PageDriver::Column(COLUMN_CUSTOMER)) == EditedCustomer(repetition),
               wxString::Format("edited row %d lost its customer", row));
    }
    const wxString condition = COLUMN_CUSTOMER + " = " + SqlLiteral(EditedCustomer(repetition));
    Expect(BenchDatabase::CountQuotes(databasePath, condition) == CHOSEN_ROWS, "the edited customers are not stored");
}

void ScenarioRunner::VerifyDeleted(int)
{
    Expect(driver.Rows() == loadedRows - CHOSEN_ROWS, "delete_100 did not remove the rows from the grid");
    Expect(BenchDatabase::CountQuotes(databasePath) == storedBefore - CHOSEN_ROWS,
           "delete_100 did not remove the quotes from the database");
    // Taken with the count above, this pins down the result: exactly 100 quotes are gone and none
    // of the chosen keys is left, so no other quote was removed in place of a chosen one.
    Expect(BenchDatabase::CountQuotes(databasePath, COLUMN_QID + " IN (" + chosenKeys + ")") == 0,
           "delete_100 removed other quotes than the selected ones");
}

void ScenarioRunner::VerifyStartup(int)
{
    Expect(startupDriver.Rows() == 0, "the new main window starts with rows");
    // Closed outside the timed part, so that the next repetition again starts without this window.
    startupDriver.Close();
}

void ScenarioRunner::VerifyStartupBackup(int repetition)
{
    if (!options.server)
    {
        const auto newest = DatabaseBackups(DataStore(databasePath)).Folder().Newest();
        Expect(newest.has_value(), "the start made no backup");
        // Compares the number of quotes only, not their contents.
        Expect(DatabaseFileCheck::CountQuotes(newest->path) == BenchDatabase::CountQuotes(databasePath),
               "the day's backup does not hold every quote");
    }
    VerifyStartup(repetition);
}

void ScenarioRunner::VerifyQuickCheck(int)
{
    Expect(checkPassed, "the check of the database file failed");
}

// The generated quotes lie in 2020: the overview counts from the last day of that year, and the quotes get every
// status (once, untimed) so that every answer is summed.
void ScenarioRunner::PrepareOverview(int repetition)
{
    // The statuses stay in the database, so later repetitions find them already set.
    if (repetition == 0)
        BenchDatabase::SetStatuses(databasePath);
    // The scenarios before this one added quotes of today and deleted some of 2020.
    overviewQuotes = BenchDatabase::CountQuotes(databasePath, "DateTimeGenerated >= '2020/01/01' AND "
                                                              "DateTimeGenerated < '2021/01/01'");
    // A window left from the previous repetition is closed first, so each timed action opens a new
    // one.
    driver.CloseOverview();
    driver.SetSearchField(COLUMN_CUSTOMER, wxString());
    driver.Settle();
}

void ScenarioRunner::ActOverview(int)
{
    // From the last day of 2020, the twelve months looked at are the calendar year that the
    // preparation counted.
    driver.OpenOverview(wxDateTime(31, wxDateTime::Dec, 2020, 12, 0, 0));
    driver.Settle();
}

void ScenarioRunner::VerifyOverview(int)
{
    const long shown = driver.OverviewQuotes();
    // If no overview opened, shown is -1, which no count can equal, so that case fails here too.
    Expect(shown == overviewQuotes,
           wxString::Format("the overview counts %ld quotes instead of %ld", shown, overviewQuotes));
}

void ScenarioRunner::ExpectStage(int row, const wxString& stage) const
{
    Expect(driver.Cell(row, PageDriver::Column(COLUMN_STAGE)) == stage,
           wxString::Format("row %d is ", row) + driver.Cell(row, PageDriver::Column(COLUMN_STAGE)) + " instead of " +
               stage);
}

// Names unique to this process and repetition, so that the duplicate check never rejects them;
// index -1 gives the common prefix.
wxString ScenarioRunner::AddedName(int repetition, int index) const
{
    // Process 4711, repetition 2 and index 3 give "Bench quote 4711-2-3".
    const wxString prefix = wxString::Format("Bench quote %lu-%d-", wxGetProcessId(), repetition);
    return index < 0 ? prefix : prefix + wxString::Format("%d", index);
}

// The text changes with the repetition, so each round alters the cells again and the stored quotes
// of one round can be counted apart from those of another.
wxString ScenarioRunner::EditedCustomer(int repetition)
{
    return wxString::Format("Bench customer, round %d", repetition);
}

// The verification accepts ascending order only. The preparation loads the grid afresh, so this is
// the first click on the label since that load.
void ScenarioRunner::ActSortByPrice(int)
{
    driver.ClickLabel(PageDriver::Column(COLUMN_PRICE));
    driver.Settle();
}

void ScenarioRunner::ActSortByName(int)
{
    driver.ClickLabel(PageDriver::Column(COLUMN_NAME));
    driver.Settle();
}

void ScenarioRunner::VerifySortedByPrice(int)
{
    const int column = PageDriver::Column(COLUMN_PRICE);
    Expect(driver.Rows() == loadedRows, "sort_price lost or added rows");
    Expect(driver.Grid().GetSortingColumn() == column, "sort_price did not mark the Price column");
    double previous = 0;
    for (int row = 0; row < driver.Rows(); ++row)
    {
        double price = 0;
        // ToCDouble expects a decimal point whatever the user's locale is, so a price written with
        // a comma fails here.
        Expect(driver.Cell(row, column).ToCDouble(&price), wxString::Format("row %d has no price", row));
        // Equal neighbours are allowed. Comparing numbers matters: 9.50 has to come before 10.00,
        // which text order would reverse. Row 0 has no predecessor, so the initial 0 is never
        // compared.
        Expect(row == 0 || previous <= price, wxString::Format("row %d is out of price order", row));
        previous = price;
    }
}

void ScenarioRunner::VerifySortedByName(int)
{
    const int column = PageDriver::Column(COLUMN_NAME);
    Expect(driver.Rows() == loadedRows, "sort_name lost or added rows");
    Expect(driver.Grid().GetSortingColumn() == column, "sort_name did not mark the Name column");
    // The expected order follows the user's locale, so the same names may have to appear in
    // another order on another machine.
    TextCollator collator(TextCollator::UserLocale());
    std::string previous;
    for (int row = 0; row < driver.Rows(); ++row)
    {
        // A new key for each row, because the collator appends to the string it is given.
        // Comparing two such keys as plain strings stands in for comparing the names by the rules
        // of the language.
        std::string key;
        collator.AppendSortKey(driver.Cell(row, column).utf8_string(), key);
        Expect(row == 0 || previous <= key, wxString::Format("row %d is out of name order", row));
        previous = key;
    }
}

// Quotes spread over the file, a different one each repetition; the store is opened once, as the page's is.
void ScenarioRunner::PreparePositionsCursor(int repetition)
{
    if (!positionsStore)
        positionsStore = BenchDatabase::OpenStore(databasePath);
    const long quotes = BenchDatabase::CountQuotes(databasePath);
    // Without a quote there would be no key to read positions for.
    Expect(quotes > 0, "positions_cursor needs quotes");
    // Takes the middle of one of options.repeat equal slices: 1,000 quotes and 5 repetitions give
    // 100, 300, 500, 700 and 900. The result stays below the number of quotes, and multiplying
    // before dividing keeps the rounding small.
    cursorKey = BenchDatabase::QuoteKeyAt(databasePath, (2L * repetition + 1) * quotes / (2L * options.repeat));
    cursorPositions = BenchDatabase::CountPositions(databasePath, COLUMN_POSITION_QUOTE + " = " + cursorKey);
    // Rows of the previous repetition must not be mistaken for the result of this one.
    cursorRows.clear();
}

void ScenarioRunner::ActPositionsCursor(int)
{
    // The key is passed as parameter $1 rather than written into the statement. Positions are
    // ordered by numeric value, since as text "10" would come before "2".
    const wxString statement = "SELECT * FROM " + TABLE_POSITIONS + " WHERE " + COLUMN_POSITION_QUOTE +
                               " = $1 ORDER BY " + positionsStore->Engine().NumericValue(COLUMN_POSITION);
    wxString error;
    Expect(positionsStore->ExecuteWithParameters(statement, {cursorKey}, cursorRows, error), error);
}

void ScenarioRunner::VerifyPositionsCursor(int)
{
    Expect(static_cast<long>(cursorRows.size()) == cursorPositions,
           wxString::Format("positions_cursor read %zu positions of quote ", cursorRows.size()) + cursorKey +
               wxString::Format(" instead of %ld", cursorPositions));
    // Starts one below the lowest position allowed, so the first row passes the same test as the
    // rest. Gaps between positions are accepted; a repeated or falling number is not.
    long previous = FIRST_FURTHER_POSITION - 1;
    for (const QueryRow& row : cursorRows)
    {
        long position = 0;
        // The order of the conditions matters: ToLong has to fill position before it is compared
        // with the previous one.
        Expect(ValueOr(row, COLUMN_POSITION_QUOTE) == cursorKey && ValueOr(row, COLUMN_POSITION).ToLong(&position) &&
                   position > previous,
               "positions_cursor read a position of another quote or out of order");
        previous = position;
    }
}

// Drives the real main window and its quotes page the way a user does: buttons, cell edits, row selection.
#pragma once

#include "Timing.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class QuotesPage;
class RowHistory;
class TessalyFrame;
class wxGrid;

class PageDriver
{
public:
    PageDriver() = default;
    ~PageDriver();
    PageDriver(const PageDriver&) = delete;
    PageDriver& operator=(const PageDriver&) = delete;

    /// Starts the main window as the program does (data store from config.ini, frame, icons, show, the check of the
    /// database file and the day's backup), minus the splash screen, and waits until it is idle.
    void Open();
    /// Destroys the main window and lets the toolkit delete it.
    void Close();

    /// Presses the page's button with that identifier.
    void Click(int buttonId);
    /// Types a new text into a cell: the value, then the grid's cell-changed event.
    void Edit(int row, int column, const wxString& value);
    /// Types into a text search field or picks an entry of a choice search field.
    void SetSearchField(const wxString& column, const wxString& value);
    /// Clicks the label of a grid column, which sorts the rows by it.
    void ClickLabel(int column);
    /// Chooses Quotes > Overview... as on the given day.
    void OpenOverview(const wxDateTime& today);
    /// Closes the overview window, if one is open.
    void CloseOverview();
    /// The number of quotes the open overview counts; -1 when none is open.
    long OverviewQuotes() const;
    /// Selects whole rows as with Ctrl+click on their labels, dropping any earlier selection.
    void SelectRows(const std::vector<int>& rows);
    /// Lets the toolkit finish what the last action started: pending events, painting, idle handlers.
    void Settle();
    /// Seconds from the start of the action until the page is idle again.
    template <typename Action> double SecondsUntilIdle(Action&& action)
    {
        return SecondsTaken(
            [&]
            {
                action();
                Settle();
            });
    }

    wxGrid& Grid() const;
    RowHistory& History() const;
    int Rows() const;
    /// The totals of the quotes shown, as the status bar shows them.
    wxString Totals() const;
    wxString Cell(int row, int column) const;
    /// Grid column that shows the database column of that name.
    static int Column(const wxString& name);

private:
    TessalyFrame* frame = nullptr;
    QuotesPage* page = nullptr;
};

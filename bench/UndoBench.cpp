// The undo scenario, measured on the real page: edits through the grid's cell-changed event, undo and redo through
// the page's history, memory as the heap in use before and after the history lets go of its steps.
#include "UndoBench.h"

#include "BenchError.h"
#include "PageDriver.h"
#include "Timing.h"
#include "support/MessageBoxRecorder.h"

#include "constants/QuotesColumns.h"
#include "pages/PageGridTable.h"
#include "pages/RowHistory.h"

#include <wx/grid.h>

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// What undo must bring back for one row. The text is copied into the struct, so a snapshot keeps
// its values while later edits change the grid's store.
struct RowFacts
{
    std::string packed;
    int colour;
    bool keepsLoadedVersion;

    bool operator==(const RowFacts& other) const
    {
        return packed == other.packed && colour == other.colour && keepsLoadedVersion == other.keepsLoadedVersion;
    }
};

// Reads the rows in the store's own order. Comparing two results therefore catches a row that
// moved, appeared or went missing as well as one whose content, colour or loaded version differs.
std::vector<RowFacts> GridFacts(PageDriver& driver)
{
    auto* table = dynamic_cast<PageGridTable*>(driver.Grid().GetTable());
    // The cast gives null when the grid holds another kind of table, so this check has to come
    // before the store is reached through the pointer.
    Expect(table, "the grid's table is not the page's own");
    const GridRowStore& store = table->Store();
    std::vector<RowFacts> facts;
    facts.reserve(store.RowCount());
    for (size_t row = 0; row < store.RowCount(); ++row)
        facts.push_back({store.At(row).packed, store.At(row).colour, store.HasBase(row)});
    return facts;
}

// Counts the bytes in blocks that are allocated now, as glibc reports them. Memory that was freed
// but that the allocator holds back from the system is left out, so a drop shows even when the
// process stays as big. The result is signed so that two readings can be subtracted in either
// order.
long HeapInUse()
{
    return static_cast<long>(mallinfo2().uordblks);
}
} // namespace

// Works in a fixed order: snapshot, edits, undo, redo, then the memory reading. Each phase starts
// from the state the one before it left, and the checks between them stand outside the timed
// actions, so that comparing the grid does not count as edit, undo or redo time.
void UndoBench::Run(PageDriver& driver, MessageBoxRecorder& boxes)
{
    const int rows = driver.Rows();
    Expect(rows >= EDITS, wxString::Format("the undo scenario needs at least %d quotes", EDITS));
    RowHistory& history = driver.History();
    const std::vector<RowFacts> loaded = GridFacts(driver);
    const int customer = PageDriver::Column(COLUMN_CUSTOMER);
    // Spreads the edits over the whole grid: 25000 rows give a step of 2 and edits on rows 0, 2,
    // up to 19998. The check on the row count above keeps the step at 1 or more; with a step of 0
    // every edit would fall on row 0.
    const int step = rows / EDITS;

    const double editSeconds = SecondsTaken(
        [&]
        {
            for (int index = 0; index < EDITS; ++index)
                driver.Edit(index * step, customer, wxString::Format("Undo bench customer %d", index));
        });
    // The later figures divide by EDITS, so they hold only when each edit made exactly one step.
    Expect(history.StepCount() == static_cast<size_t>(EDITS), "not every edit became a step of the history");
    const double undoSeconds = driver.SecondsUntilIdle(
        [&]
        {
            // The call does the work and its result ends the loop, which is why the body is empty.
            while (history.Undo())
                ;
        });
    Expect(GridFacts(driver) == loaded, "after undoing every edit the grid differs from the grid as loaded");
    const double redoSeconds = driver.SecondsUntilIdle(
        [&]
        {
            while (history.Redo())
                ;
        });
    // Samples one cell, the last one edited, which is row 19998 when the step is 2. The other
    // redone rows are not compared.
    Expect(driver.Cell((EDITS - 1) * step, customer) == wxString::Format("Undo bench customer %d", EDITS - 1),
           "redo did not bring the last edit back");

    // Read after the redo, while the history still holds its steps. The snapshot in loaded is
    // alive at both readings and so cancels out of the difference, which leaves what Clear
    // released.
    const long withHistory = HeapInUse();
    history.Clear();
    const long historyBytes = withHistory - HeapInUse();
    // Printed and flushed before the limit is checked, so the figures are on standard output even
    // when the history turns out too big.
    std::printf("%s edits=%d edit_seconds=%.6f undo_seconds=%.6f redo_seconds=%.6f history_bytes=%ld "
                "bytes_per_step=%.0f\n",
                "undo_10000", EDITS, editSeconds, undoSeconds, redoSeconds, historyBytes,
                static_cast<double>(historyBytes) / EDITS);
    std::fflush(stdout);
    // The limit of 2097152 bytes over 10000 edits allows about 209 bytes for a step.
    Expect(historyBytes < MAX_HISTORY_BYTES, wxString::Format("the history of %d edits keeps %ld bytes, more than %ld",
                                                              EDITS, historyBytes, MAX_HISTORY_BYTES));

    // The grid holds the redone edits, so Clear asks first.
    boxes.QueueAnswer(wxID_YES);
    driver.Click(wxID_CLEAR);
    driver.Settle();
}

// The steps of a page's history and the command processor that keeps them.
#include "pages/RowHistory.h"

#include "pages/PageGrid.h"
#include "pages/PageGridTable.h"
#include "pages/RowDelta.h"
#include "pages/RowSorter.h"

#include <algorithm>
#include <memory>

namespace
{
// Keeps a page's undo history as wxCommand steps in a wxCommandProcessor. The Record methods store
// a step for a change the grid already shows, so a step's Do runs only when it is redone. Cell
// edits are kept as RowDelta differences, inserted or removed rows as whole images, and sorts as a
// permutation. Undo and Redo both go through TakeStep, which raises a flag while the step alters
// the table and moves the cursor, then calls the listener. Steps reach the table and their names
// through the owning RowHistory.
const char* const UNDO_SHORTCUT = "\tCtrl+Z";
const char* const REDO_SHORTCUT = "\tCtrl+Shift+Z";

/// Base of the steps: their names live in the history, so that ten thousand steps do not keep ten thousand copies.
class RowStep : public wxCommand
{
public:
    RowStep(RowHistory& owner, std::uint16_t name) : wxCommand(true), history(owner), nameIndex(name) {}
    wxString GetName() const override { return history.Name(nameIndex); }

protected:
    RowHistory& history;

private:
    std::uint16_t nameIndex;
};

/// One row changed in place, the step of nearly every cell edit: its changed cells' slots follow the object in the
/// same allocation, closed by an end byte, so that ten thousand edits cost little more than the toolkit's own part.
class CompactRowStep : public wxCommand
{
public:
    // Copies the delta's slots and colour but not its replaced base, so RecordChange sends a delta
    // with ReplacesBase to RowsChangeStep instead.
    static CompactRowStep* Create(RowHistory& owner, std::uint16_t name, int changedRow, const RowDelta& delta)
    {
        const std::string& slots = delta.Slots();
        // The extra byte is for the end marker; a step that changes only the colour has no slots
        // and allocates just that one.
        return new (SlotBytes{slots.size() + 1}) CompactRowStep(owner, name, changedRow, delta.OtherColour(), slots);
    }

    // Declaring the placement form below hides the global delete inside this class, so the
    // ordinary form must be declared too. Being unsized, it does not pass on sizeof, which is
    // smaller than the block really allocated.
    static void operator delete(void* step) { ::operator delete(step); }

    wxString GetName() const override { return history.Name(nameIndex); }
    // Do runs only for Redo: the change was made before the step was recorded.
    bool Do() override
    {
        Swap(false);
        return true;
    }
    bool Undo() override
    {
        Swap(true);
        return true;
    }

private:
    struct SlotBytes
    {
        size_t count;
    };

    static void* operator new(size_t size, SlotBytes extra) { return ::operator new(size + extra.count); }
    // Called by the language only if the constructor throws after the matching operator new has
    // succeeded.
    static void operator delete(void* step, SlotBytes) { ::operator delete(step); }

    CompactRowStep(RowHistory& owner, std::uint16_t name, int changedRow, std::int8_t colour, const std::string& slots)
        : wxCommand(true), history(owner), row(changedRow), nameIndex(name), otherColour(colour)
    {
        std::copy(slots.begin(), slots.end(), Slots());
        Slots()[slots.size()] = static_cast<char>(RowDelta::END_OF_SLOTS);
    }

    // The bytes directly behind the object; valid only for objects made through Create, which
    // allocates them.
    char* Slots() { return reinterpret_cast<char*>(this + 1); }

    void Swap(bool towardsBefore)
    {
        size_t size = 0;
        // The end is found by stepping from slot to slot, not by searching for the byte, because a
        // slot's contents are not limited to other values. A slot cannot start with it: the
        // highest column is 0x7E, which with the tag bit gives 0xFE.
        while (static_cast<unsigned char>(Slots()[size]) != RowDelta::END_OF_SLOTS)
            size = RowDelta::SlotEnd(Slots(), size);
        RowDelta::Swap(history.Table(), row, Slots(), size, otherColour, towardsBefore);
        history.ShowRow(row);
    }

    RowHistory& history;
    int row;
    std::uint16_t nameIndex;
    // The colour the row does not have at the moment; each swap exchanges the two, as it does with
    // the texts in the slots.
    std::int8_t otherColour;
};

/// Several rows changed in place in one step.
class RowsChangeStep : public RowStep
{
public:
    RowsChangeStep(RowHistory& owner, std::uint16_t name, std::vector<std::pair<int, RowDelta>> changes)
        : RowStep(owner, name), deltas(std::move(changes))
    {
    }
    bool Do() override
    {
        for (auto& [row, delta] : deltas)
            delta.Redo(history.Table(), row);
        // The front exists because both recording methods store this step only with at least one
        // delta.
        history.ShowRow(deltas.front().first);
        return true;
    }
    bool Undo() override
    {
        for (auto change = deltas.rbegin(); change != deltas.rend(); ++change)
            change->second.Undo(history.Table(), change->first);
        history.ShowRow(deltas.front().first);
        return true;
    }

private:
    std::vector<std::pair<int, RowDelta>> deltas;
};

/// Rows that came into the grid or left it, with everything they held; places ascending.
class RowsPresenceStep : public RowStep
{
public:
    // One class serves both directions: undoing an insertion takes rows out, undoing a removal
    // puts them back. Places count rows as they stand with all of these rows present.
    RowsPresenceStep(RowHistory& owner, std::uint16_t name, std::vector<std::pair<int, RowImage>> images, bool added)
        : RowStep(owner, name), rows(std::move(images)), inserted(added)
    {
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    bool Do() override
    {
        inserted ? PutBack() : TakeOut();
        return true;
    }
    bool Undo() override
    {
        inserted ? TakeOut() : PutBack();
        return true;
    }

private:
    // Lowest place first, so that each row lands at the place it had.
    void PutBack()
    {
        // With rows 2 and 5 taken from six, four remain; inserting at 2 makes five, so 5 is then
        // the end and the row fits there.
        for (const auto& [row, image] : rows)
            history.Table().InsertRow(row, image);
        history.ShowRow(rows.front().first);
    }
    void TakeOut()
    {
        // Each row's image is taken again, so that a later redo puts back what the grid held at this moment.
        std::vector<int> places;
        for (auto& [row, image] : rows)
        {
            // All images are copied before anything is deleted, while every place still points at
            // its own row.
            image = history.Table().CopyRow(row);
            places.push_back(row);
        }
        history.Table().DeleteRowSet(places);
        const int rowCount = history.Table().GetNumberRows();
        // Taking rows 8 and 9 from ten leaves eight, so the cursor goes to row 7. An emptied grid
        // gives -1, which ShowRow ignores.
        history.ShowRow(std::min(rows.front().first, rowCount - 1));
    }

    std::vector<std::pair<int, RowImage>> rows;
    bool inserted;
};
/// The rows put in a new order by a sort, with the column the grid marked as sorted before and after.
class RowsOrderStep : public RowStep
{
public:
    RowsOrderStep(RowHistory& owner, std::uint16_t name, std::vector<std::uint32_t> newOrder,
                  const RowHistory::SortMark& markBefore, const RowHistory::SortMark& markAfter)
        : RowStep(owner, name), order(std::move(newOrder)), before(markBefore), after(markAfter)
    {
    }
    bool Do() override
    {
        history.Table().ReorderRows(order);
        Mark(after);
        return true;
    }
    bool Undo() override
    {
        // The inverse permutation cancels the order: for {2, 0, 1} it is {1, 2, 0}.
        history.Table().ReorderRows(RowSorter::Inverse(order));
        Mark(before);
        return true;
    }

private:
    void Mark(const RowHistory::SortMark& mark)
    {
        // Without a PageGrid as the view the rows are still reordered and only the arrow is left
        // alone.
        auto* grid = dynamic_cast<PageGrid*>(history.Table().GetView());
        if (!grid)
            return;
        // A negative column stands for a grid with no sorted column.
        if (mark.column < 0)
            grid->HideSortArrow();
        else
            grid->ShowSortArrow(mark.column, mark.ascending);
    }

    std::vector<std::uint32_t> order;
    RowHistory::SortMark before;
    RowHistory::SortMark after;
};
} // namespace

RowHistory::RowHistory(PageGridTable& gridTable) : table(gridTable)
{
    // The tab at the start of each shortcut separates it from the text in a wxWidgets menu label.
    processor.SetUndoAccelerator(UNDO_SHORTCUT);
    processor.SetRedoAccelerator(REDO_SHORTCUT);
}

RowHistory::~RowHistory() = default;

void RowHistory::Clear()
{
    // The list of names stays, so a name recorded again finds its earlier index.
    processor.ClearCommands();
}

bool RowHistory::CanUndo() const
{
    return processor.CanUndo();
}

bool RowHistory::CanRedo() const
{
    return processor.CanRedo();
}

wxString RowHistory::UndoLabel() const
{
    return processor.GetUndoMenuLabel();
}

wxString RowHistory::RedoLabel() const
{
    return processor.GetRedoMenuLabel();
}

wxString RowHistory::UndoName() const
{
    const wxCommand* step = processor.GetCurrentCommand();
    // With every step undone there is no current command, and the name is empty.
    return step && CanUndo() ? step->GetName() : wxString();
}

wxString RowHistory::RedoName() const
{
    if (!CanRedo())
        return wxString();
    const wxList& steps = processor.GetCommands();
    // The step after the current one, or the first when every step is undone.
    wxList::compatibility_iterator next = steps.GetFirst();
    // With steps A, B and C and the last two undone, A is current and B is the answer.
    if (const wxCommand* current = processor.GetCurrentCommand())
    {
        while (next && next->GetData() != current)
            next = next->GetNext();
        if (next)
            next = next->GetNext();
    }
    return next ? static_cast<wxCommand*>(next->GetData())->GetName() : wxString();
}

bool RowHistory::Undo()
{
    return TakeStep(&wxCommandProcessor::Undo);
}

bool RowHistory::Redo()
{
    return TakeStep(&wxCommandProcessor::Redo);
}

// Shared by Undo and Redo, which differ only in the processor method passed in.
bool RowHistory::TakeStep(bool (wxCommandProcessor::*take)())
{
    // ShowRow moves the grid cursor during the step, and cursor handlers such as
    // QuotesPage::OnQuoteCursor ask whether a step is running before they act.
    takingStep = true;
    const bool taken = (processor.*take)();
    // Lowered before the listener is called, so that the listener can follow the cursor as after
    // any ordinary move.
    takingStep = false;
    if (taken && stepTaken)
        stepTaken();
    return taken;
}

size_t RowHistory::StepCount() const
{
    return processor.GetCommands().GetCount();
}

RowImage RowHistory::Capture(int row) const
{
    // Taken before an edit, to be handed to RecordChange once the edit is done.
    return table.CopyRow(row);
}

// Call this after the edit: the row as it is now counts as the new version, and an edit that
// changed nothing leaves no step.
void RowHistory::RecordChange(const wxString& name, int row, const RowImage& before)
{
    RowDelta delta = RowDelta::Between(before, table.CopyRow(row));
    if (delta.IsEmpty())
        return;
    if (delta.ReplacesBase())
    {
        std::vector<std::pair<int, RowDelta>> deltas;
        deltas.emplace_back(row, std::move(delta));
        // Store takes ownership without running the step, and drops any undone steps that could
        // still have been redone.
        processor.Store(new RowsChangeStep(*this, NameIndex(name), std::move(deltas)));
    }
    else
        processor.Store(CompactRowStep::Create(*this, NameIndex(name), row, delta));
}

void RowHistory::RecordChanges(const wxString& name, const std::vector<std::pair<int, RowImage>>& befores)
{
    std::vector<std::pair<int, RowDelta>> deltas;
    for (const auto& [row, before] : befores)
    {
        RowDelta delta = RowDelta::Between(before, table.CopyRow(row));
        if (!delta.IsEmpty())
            deltas.emplace_back(row, std::move(delta));
    }
    if (!deltas.empty())
        processor.Store(new RowsChangeStep(*this, NameIndex(name), std::move(deltas)));
}

// The rows must already be in the grid, at the places given, since their images are read from it
// here.
void RowHistory::RecordInserted(const wxString& name, const std::vector<int>& rows)
{
    std::vector<std::pair<int, RowImage>> images;
    for (const int row : rows)
        images.emplace_back(row, table.CopyRow(row));
    if (!images.empty())
        processor.Store(new RowsPresenceStep(*this, NameIndex(name), std::move(images), true));
}

// The images must have been copied before the deletion, with the places the rows had then.
void RowHistory::RecordRemoved(const wxString& name, std::vector<std::pair<int, RowImage>> rows)
{
    if (!rows.empty())
        processor.Store(new RowsPresenceStep(*this, NameIndex(name), std::move(rows), false));
}

void RowHistory::RecordReorder(const wxString& name, std::vector<std::uint32_t> order, const SortMark& before,
                               const SortMark& after)
{
    // The rows must already stand in the new order; redo applies the order again from the state
    // before the sort.
    processor.Store(new RowsOrderStep(*this, NameIndex(name), std::move(order), before, after));
}

void RowHistory::ShowRow(int row) const
{
    wxGrid* grid = table.GetView();
    if (!grid || row < 0 || row >= grid->GetNumberRows())
        return;
    // The cursor column is -1 while the grid has no cursor; the first column is used then.
    const int column = std::max(grid->GetGridCursorCol(), 0);
    grid->SetGridCursor(row, column);
    grid->MakeCellVisible(row, column);
}

// Returns the position of the name, adding it if it is new: with two names kept, a third gets 2.
// Names are only appended here, so the indices held by older steps stay right.
std::uint16_t RowHistory::NameIndex(const wxString& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        return static_cast<std::uint16_t>(found - names.begin());
    names.push_back(name);
    return static_cast<std::uint16_t>(names.size() - 1);
}

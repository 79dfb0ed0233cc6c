// A page's history of unsaved changes to its grid rows, on the toolkit's command processor: each step knows what it
// changed in which rows and can take it back or make it again. Steps are kept in the order they were done, so every
// step finds its rows at the places it left them.
#pragma once

#include "pages/RowImage.h"

#include <wx/cmdproc.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class PageGridTable;

class RowHistory
{
public:
    explicit RowHistory(PageGridTable& table);
    ~RowHistory();
    RowHistory(const RowHistory&) = delete;
    RowHistory& operator=(const RowHistory&) = delete;

    /// Forgets every step: what was done so far stays done.
    void Clear();
    bool CanUndo() const;
    bool CanRedo() const;
    /// "&Undo Customer change" and the like, with the shortcut; "&Undo" when there is nothing to undo.
    wxString UndoLabel() const;
    wxString RedoLabel() const;
    /// The name of the step Undo or Redo would take ("Customer change"); empty when there is none.
    wxString UndoName() const;
    wxString RedoName() const;
    /// Takes the last step back, or makes the last step taken back again; false when there is none.
    bool Undo();
    bool Redo();
    /// Number of steps kept, undone ones included.
    size_t StepCount() const;
    /// Called after each step Undo or Redo took, so that what is kept over all rows follows.
    void SetStepListener(const std::function<void()>& listener) { stepTaken = listener; }
    /// True while Undo or Redo is changing the rows.
    bool TakingStep() const { return takingStep; }

    /// The row as it is now, to be given to a Record call once the action is done.
    RowImage Capture(int row) const;
    /// Records what an action changed in one row since before was captured; nothing when it changed nothing.
    void RecordChange(const wxString& name, int row, const RowImage& before);
    /// Records one step that changed several rows, each given with the image captured before the action.
    void RecordChanges(const wxString& name, const std::vector<std::pair<int, RowImage>>& befores);
    /// Records rows the action inserted, by their places now.
    void RecordInserted(const wxString& name, const std::vector<int>& rows);
    /// The column the grid marks as sorted (-1 for none) and its direction.
    struct SortMark
    {
        int column = -1;
        bool ascending = true;
    };
    /// Records that the rows were put in a new order (as PageGridTable::ReorderRows takes it) and the grid's sort
    /// mark changed.
    void RecordReorder(const wxString& name, std::vector<std::uint32_t> order, const SortMark& before,
                       const SortMark& after);
    /// Records rows the action removed, each with its place and image from before the action.
    void RecordRemoved(const wxString& name, std::vector<std::pair<int, RowImage>> rows);

    // For the steps
    PageGridTable& Table() const { return table; }
    const wxString& Name(std::uint16_t index) const { return names[index]; }
    /// Moves the grid's cursor to the row a step changed, so the user sees what was undone or redone.
    void ShowRow(int row) const;

private:
    std::uint16_t NameIndex(const wxString& name);
    bool TakeStep(bool (wxCommandProcessor::*take)());

    PageGridTable& table;
    wxCommandProcessor processor;
    // Steps name themselves by an index into this list; a page has only a handful of different names.
    std::vector<wxString> names;
    std::function<void()> stepTaken;
    bool takingStep = false;
};

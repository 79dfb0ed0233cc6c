// Grid cell editor for a text field of limited length that never changes a value the user did not edit.
#pragma once

#include "pages/NameCompleter.h"

#include <wx/grid.h>

class NameSuggestions;

/// Makes Ctrl+Z in the editor's control take back what was typed there since the editor opened, and nothing else.
void ResetOnUndoKey(wxWindow* control, wxGridCellEditor* editor);

class FieldTextEditor : public wxGridCellTextEditor
{
public:
    /// An editor whose text holds at most limit characters; longer input is refused whole, never cut.
    explicit FieldTextEditor(size_t limit);
    /// The same, offering the names of completions that start with what is typed.
    FieldTextEditor(size_t limit, const NameCompleter::NameSource& completions);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    void StartingKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override { return new FieldTextEditor(maxLength, completionNames); }
    /// The names offered under the field as the user types; none without completion or before the editor is made.
    NameSuggestions* Suggestions() const { return suggestions; }

private:
    /// Puts the cell's value into the control when the control can hold it whole, else leaves the control empty.
    void ShowStartValue();
    /// Pastes the clipboard's text only when the field can hold the result whole.
    void OnPaste(wxClipboardTextEvent& event);
    void OnTooLong(wxCommandEvent& event);
    void RefuseInput(const wxString& what) const;
    void OfferSuggestions(wxEvtHandler* keyHandler);
    void CloseSuggestions();

    size_t maxLength;
    NameCompleter::NameSource completionNames; // none: no completion
    NameSuggestions* suggestions = nullptr;    // belongs to the editor's control
    wxString startValue;                       // the cell's value when editing began
    bool held = true;                          // whether the control shows startValue whole
    bool edited = false;                       // whether the user changed the control's text since editing began
    wxString newValue;                         // the value EndEdit accepted, for ApplyEdit
};

// The choice editor of the grid's material and size fields.
#include "pages/FieldChoiceEditor.h"

#include "pages/FieldTextEditor.h"
#include "pages/NativeControl.h"

#include <wx/combobox.h>

FieldChoiceEditor::FieldChoiceEditor(const wxArrayString& choices) : FieldChoiceEditor(choices, choices) {}

FieldChoiceEditor::FieldChoiceEditor(const wxArrayString& storedValues, const wxArrayString& labels)
    : wxGridCellChoiceEditor(labels, false), values(storedValues)
{
}

void FieldChoiceEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    wxGridCellChoiceEditor::Create(parent, id, evtHandler);
    // A list dropped over the cell would hide the row being edited and the one below it.
    NativeControl::DropListBesideItself(Combo());
    NativeControl::KeepOneTabStop(Combo());
    ResetOnUndoKey(Combo(), this);
    Combo()->Bind(wxEVT_COMBOBOX,
                  [this](wxCommandEvent& event)
                  {
                      chosen = true;
                      event.Skip();
                  });
}

void FieldChoiceEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    wxGridCellChoiceEditor::BeginEdit(row, col, grid);
    Combo()->SetSelection(IndexOf(m_value));
    chosen = false;
}

void FieldChoiceEditor::StartingKey(wxKeyEvent& event)
{
    const wxString typed(wxUniChar(event.GetUnicodeKey()));
    for (size_t i = 0; i < m_choices.size(); ++i)
    {
        if (m_choices[i].Upper().StartsWith(typed.Upper()))
        {
            Combo()->SetSelection(static_cast<int>(i));
            chosen = true;
            return;
        }
    }
    // A letter no entry starts with leaves the cell's value shown, and unchanged unless an entry is picked.
}

bool FieldChoiceEditor::EndEdit(int, int, const wxGrid*, const wxString& oldval, wxString* newval)
{
    const int index = Combo()->GetSelection();
    if (!chosen || index == wxNOT_FOUND || values[static_cast<size_t>(index)] == oldval)
        return false;
    m_value = values[static_cast<size_t>(index)];
    if (newval)
        *newval = m_value;
    return true;
}

void FieldChoiceEditor::Reset()
{
    chosen = false;
    // The list's first entry would stand in for a value it does not hold, and closing would store it.
    Combo()->SetSelection(IndexOf(m_value));
}

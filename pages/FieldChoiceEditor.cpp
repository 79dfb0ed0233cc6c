// The choice editor of the grid's material and size fields.
#include "pages/FieldChoiceEditor.h"

#include <wx/combobox.h>

FieldChoiceEditor::FieldChoiceEditor(const wxArrayString& choices) : wxGridCellChoiceEditor(choices, false) {}

void FieldChoiceEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    wxGridCellChoiceEditor::Create(parent, id, evtHandler);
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
    chosen = false;
}

bool FieldChoiceEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval)
{
    return chosen && wxGridCellChoiceEditor::EndEdit(row, col, grid, oldval, newval);
}

void FieldChoiceEditor::Reset()
{
    chosen = false;
    // The list's first entry would stand in for a value it does not hold, and closing would store it.
    if (Combo()->FindString(m_value, true) == wxNOT_FOUND)
        Combo()->SetSelection(wxNOT_FOUND);
    else
        wxGridCellChoiceEditor::Reset();
}

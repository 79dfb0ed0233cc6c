// Grid cell editor that offers a fixed list of choices and never changes a value the user did not choose.
#pragma once

#include <wx/grid.h>

class FieldChoiceEditor : public wxGridCellChoiceEditor
{
public:
    explicit FieldChoiceEditor(const wxArrayString& choices);
    /// Offers the labels (the values in the user's language) and stores the value at the chosen label's place.
    FieldChoiceEditor(const wxArrayString& values, const wxArrayString& labels);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    /// Opened by a typed letter, the editor shows the first entry that starts with it, whatever its case.
    void StartingKey(wxKeyEvent& event) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    /// Shows the cell's value, or no choice at all when the value is not one of the choices.
    void Reset() override;
    wxGridCellEditor* Clone() const override { return new FieldChoiceEditor(values, m_choices); }

private:
    int IndexOf(const wxString& value) const { return values.Index(value, true); }

    wxArrayString values; // what each entry of the list stores, in the list's order
    bool chosen = false;  // whether the user picked an entry since editing began
};

// The list of names under a text field that start with what was typed: Down and Up move through it, Enter takes the
// highlighted name, Escape closes the list and keeps the typing, and a click takes the name clicked.
#pragma once

#include "pages/NameCompleter.h"

#include <wx/popupwin.h>

class wxTextCtrl;

class NameSuggestions : public wxPopupWindow
{
public:
    /// Offers the names of source under field as the user types into it; the list belongs to the field.
    NameSuggestions(wxTextCtrl* field, const NameCompleter::NameSource& source);

    /// Handles a key pressed in the field before anything else sees it; false when the key is not the list's, so
    /// that it goes on as usual. Enter on a highlighted name puts it into the field and still goes on.
    bool TakeKey(const wxKeyEvent& event);
    /// Closes the list; the field keeps its text.
    void Close();
    /// Whether the list shows.
    bool IsOpen() const { return IsShown(); }
    /// The names the list offers, top first.
    const wxArrayString& Offered() const { return offered; }
    /// The highlighted name's place in the list; -1 when none is.
    int Highlighted() const { return highlighted; }

private:
    void OnFieldText(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnClick(wxMouseEvent& event);
    /// Shows the list under the field, sized to its names, or closes it when it has none.
    void Open();
    void Highlight(int place);
    /// Puts the name into the field as if typed, and closes the list.
    void Take(int place);
    int PlaceAt(const wxPoint& point) const;
    int LineHeight() const;

    wxTextCtrl* field;
    NameCompleter::NameSource names;
    wxArrayString offered;
    int highlighted = -1;
    bool taking = false;
};

// A suggestion list drawn by the program itself, so that its keys come before the grid's own use of Enter and Escape.
#include "pages/NameSuggestions.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
constexpr size_t MAX_OFFERED = 10;
constexpr int TEXT_MARGIN = 4;
} // namespace

// The popup listens to the field's own events: typing refills offered and opens or closes the
// list, and losing the focus closes it. Keys are not bound here, so the field's owner has to pass
// them to TakeKey.
NameSuggestions::NameSuggestions(wxTextCtrl* textField, const NameCompleter::NameSource& source)
    : wxPopupWindow(textField, wxBORDER_SIMPLE), field(textField), names(source)
{
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    field->Bind(wxEVT_TEXT, &NameSuggestions::OnFieldText, this);
    field->Bind(wxEVT_KILL_FOCUS,
                [this](wxFocusEvent& event)
                {
                    // The text control needs the focus event for its own handling, so it is passed
                    // on.
                    event.Skip();
                    Close();
                });
    Bind(wxEVT_PAINT, &NameSuggestions::OnPaint, this);
    Bind(wxEVT_MOTION, &NameSuggestions::OnMotion, this);
    // The field keeps the focus: a click on the list never lets the list take it.
    Bind(wxEVT_LEFT_DOWN, &NameSuggestions::OnClick, this);
}

bool NameSuggestions::TakeKey(const wxKeyEvent& event)
{
    if (!IsOpen() || event.GetModifiers() != wxMOD_NONE)
        return false;
    switch (event.GetKeyCode())
    {
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        // From no highlight (-1) the first Down gives 0. With three names, Down on place 2
        // computes min(3, 2) and stays on the last.
        Highlight(std::min(highlighted + 1, static_cast<int>(offered.size()) - 1));
        return true;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        // Up on the first name leads to -1, which removes the highlight and leaves only the typed
        // text.
        Highlight(std::max(highlighted - 1, -1));
        return true;
    case WXK_ESCAPE:
        Close();
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Without a highlight, Enter leaves the typed text alone and just closes the list.
        if (highlighted >= 0)
            Take(highlighted);
        Close();
        return false;
    default:
        return false;
    }
}

void NameSuggestions::Close()
{
    highlighted = -1;
    if (IsShown())
        Hide();
}

void NameSuggestions::OnFieldText(wxCommandEvent& event)
{
    event.Skip();
    // The text event comes from Take itself; handling it would refill offered and could open the
    // list again.
    if (taking)
        return;
    offered = NameCompleter::NamesStartingWith(names(), field->GetValue());
    if (offered.size() > MAX_OFFERED)
        offered.resize(MAX_OFFERED);
    // A name typed out in full needs no list.
    if (offered.size() == 1 && offered.front() == field->GetValue())
        offered.clear();
    Open();
}

void NameSuggestions::Open()
{
    highlighted = -1;
    // The text can also change while the field is not visible, and a popup must not appear then.
    if (offered.empty() || !field->IsShownOnScreen())
    {
        Close();
        return;
    }
    // Widths are measured in the field's font because OnPaint draws with it; the list is at least
    // as wide as the field.
    wxClientDC dc(this);
    dc.SetFont(field->GetFont());
    int width = field->GetSize().x;
    for (const wxString& name : offered)
        width = std::max(width, dc.GetTextExtent(name).x + 2 * FromDIP(TEXT_MARGIN));
    const wxSize size(width, LineHeight() * static_cast<int>(offered.size()) + 2);
    SetSize(size);
    // The size must be set before this call, since Position uses it to decide whether the list
    // fits on the screen. The zero width keeps the list in line with the field's left edge; the
    // height puts it past the field.
    Position(field->ClientToScreen(wxPoint(0, 0)), wxSize(0, field->GetSize().y));
    Refresh();
    if (!IsShown())
        Show();
}

int NameSuggestions::LineHeight() const
{
    return field->GetCharHeight() + FromDIP(TEXT_MARGIN);
}

void NameSuggestions::Highlight(int place)
{
    if (place == highlighted)
        return;
    highlighted = place;
    Refresh();
}

void NameSuggestions::Take(int place)
{
    if (place < 0 || place >= static_cast<int>(offered.size()))
        return;
    // Set as if typed, so the field's edit counts as the user's.
    taking = true;
    // SetValue sends its text event before it returns, so the flag covers exactly this call.
    field->SetValue(offered[static_cast<size_t>(place)]);
    taking = false;
    field->SetInsertionPointEnd();
}

// Uses the same line height as OnPaint, so a point maps to the line drawn there: with lines of 20
// pixels, y = 45 gives place 2. Below the last name the result is -1.
int NameSuggestions::PlaceAt(const wxPoint& point) const
{
    const int place = point.y / LineHeight();
    // The sign needs its own test because integer division rounds towards zero: -5 / 20 is 0,
    // which would pass for the first name.
    return point.y >= 0 && place < static_cast<int>(offered.size()) ? place : -1;
}

void NameSuggestions::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
    dc.Clear();
    dc.SetFont(field->GetFont());
    const int width = GetClientSize().x;
    for (size_t place = 0; place < offered.size(); ++place)
    {
        const int top = static_cast<int>(place) * LineHeight();
        const bool isHighlighted = static_cast<int>(place) == highlighted;
        if (isHighlighted)
        {
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(0, top, width, LineHeight());
        }
        dc.SetTextForeground(wxSystemSettings::GetColour(isHighlighted ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                       : wxSYS_COLOUR_LISTBOXTEXT));
        dc.DrawText(offered[place], FromDIP(TEXT_MARGIN), top + FromDIP(TEXT_MARGIN) / 2);
    }
}

void NameSuggestions::OnMotion(wxMouseEvent& event)
{
    Highlight(PlaceAt(event.GetPosition()));
}

void NameSuggestions::OnClick(wxMouseEvent& event)
{
    const int place = PlaceAt(event.GetPosition());
    // A click beside the names leaves the list open and the field unchanged.
    if (place < 0)
        return;
    Take(place);
    Close();
}

// The text editor of the grid's free-text fields.
#include "pages/FieldTextEditor.h"

#include "data/TextUtil.h"
#include "pages/NameSuggestions.h"
#include "ui/MessageBoxes.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

void ResetOnUndoKey(wxWindow* control, wxGridCellEditor* editor)
{
    // The page's own Undo waits until the editor closes.
    control->Bind(wxEVT_KEY_DOWN,
                  [editor](wxKeyEvent& event)
                  {
                      if (event.GetModifiers() == wxMOD_CONTROL &&
                          (event.GetKeyCode() == 'Z' || event.GetKeyCode() == 'z'))
                          editor->Reset();
                      else
                          event.Skip();
                  });
}

FieldTextEditor::FieldTextEditor(size_t limit) : wxGridCellTextEditor(limit), maxLength(limit) {}

FieldTextEditor::FieldTextEditor(size_t limit, const NameCompleter::NameSource& completions)
    : wxGridCellTextEditor(limit), maxLength(limit), completionNames(completions)
{
}

void FieldTextEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    wxGridCellTextEditor::Create(parent, id, evtHandler);
    // Programmatic changes use ChangeValue, which sends no text event, so every text event is the user's.
    Text()->Bind(wxEVT_TEXT,
                 [this](wxCommandEvent& event)
                 {
                     edited = true;
                     event.Skip();
                 });
    Text()->Bind(wxEVT_TEXT_PASTE, &FieldTextEditor::OnPaste, this);
    ResetOnUndoKey(Text(), this);
    Text()->Bind(wxEVT_TEXT_MAXLEN, &FieldTextEditor::OnTooLong, this);
    if (completionNames)
        OfferSuggestions(evtHandler);
}

void FieldTextEditor::OfferSuggestions(wxEvtHandler* keyHandler)
{
    suggestions = new NameSuggestions(Text(), completionNames);
    // The grid's handler of the editor's keys takes Enter and Escape for itself; while the list shows, they are
    // the list's first.
    wxEvtHandler* keys = keyHandler ? keyHandler : Text();
    keys->Bind(wxEVT_KEY_DOWN,
               [this](wxKeyEvent& event)
               {
                   if (!suggestions->TakeKey(event))
                       event.Skip();
               });
}

void FieldTextEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    startValue = grid->GetTable()->GetValue(row, col);
    CloseSuggestions();
    ShowStartValue();
    Text()->SetSelection(-1, -1);
    Text()->SetFocus();
}

void FieldTextEditor::ShowStartValue()
{
    // A value the control cannot hold whole is not shown cut: it can be replaced, not edited unseen.
    held = startValue.length() <= maxLength;
    Text()->ChangeValue(held ? startValue : wxString());
    if (held && Text()->GetValue() != startValue)
    {
        held = false;
        Text()->ChangeValue(wxString());
    }
    Text()->SetHint(held ? wxString()
                         : wxString::Format(_("Value of %s characters, too long to edit here: type to replace it"),
                                            FormatCount(startValue.length())));
    Text()->SetInsertionPointEnd();
    edited = false;
}

bool FieldTextEditor::EndEdit(int, int, const wxGrid*, const wxString&, wxString* newval)
{
    CloseSuggestions();
    if (!edited)
        return false;
    const wxString value = Text()->GetValue();
    if (held && value == startValue)
        return false;
    newValue = value;
    if (newval)
        *newval = value;
    return true;
}

void FieldTextEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    grid->GetTable()->SetValue(row, col, newValue);
    newValue.clear();
}

void FieldTextEditor::Reset()
{
    CloseSuggestions();
    ShowStartValue();
}

void FieldTextEditor::CloseSuggestions()
{
    if (suggestions)
        suggestions->Close();
}

void FieldTextEditor::StartingKey(wxKeyEvent& event)
{
    // Delete or Backspace on a value too long to show clears it; the empty control would not change otherwise.
    const int key = event.GetKeyCode();
    if (!held && (key == WXK_DELETE || key == WXK_BACK))
        edited = true;
    wxGridCellTextEditor::StartingKey(event);
}

void FieldTextEditor::OnPaste(wxClipboardTextEvent&)
{
    // The control would drop the selection first and then refuse text it cannot hold, losing both; so the
    // length is checked before anything changes.
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return;
    const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!got)
        return;
    const wxString pasted = data.GetText();
    long from = 0;
    long to = 0;
    Text()->GetSelection(&from, &to);
    const size_t kept = Text()->GetValue().length() - static_cast<size_t>(to - from);
    if (kept + pasted.length() > maxLength)
        RefuseInput(wxString::Format(_("The pasted text has %s characters. "), FormatCount(pasted.length())));
    else
        Text()->WriteText(pasted);
}

void FieldTextEditor::OnTooLong(wxCommandEvent&)
{
    RefuseInput(wxString());
}

void FieldTextEditor::RefuseInput(const wxString& what) const
{
    const wxString message =
        what +
        wxString::Format(_("A field holds at most %s characters, so the text was not inserted; nothing was cut."),
                         FormatCount(maxLength));
    // The box comes after the key or paste has been handled, not from inside the control's own handling.
    wxTheApp->CallAfter([message] { MessageBoxes::Warn(message, _("Warning")); });
}

// Keys of the quotes page that have no menu item: Ctrl+F, Enter in a search text field, Delete on selected rows.
#include "app/QuotesKeys.h"

#include "app/PageCommand.h"
#include "constants/QuotesColumns.h"
#include "pages/QuotesPage.h"

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace
{
void FocusNameSearch(QuotesPage& page, wxCommandEvent&)
{
    auto* field = dynamic_cast<wxTextCtrl*>(page.FindControl(QUOTES_COLUMN_NAME));
    if (!field)
        return;
    field->SetFocus();
    field->SelectAll();
}

bool IsKeyWith(const wxKeyEvent& event, int modifiers, std::initializer_list<int> keyCodes)
{
    if (event.GetModifiers() != modifiers)
        return false;
    for (const int keyCode : keyCodes)
    {
        if (event.GetKeyCode() == keyCode)
            return true;
    }
    return false;
}

bool IsPlainKey(const wxKeyEvent& event, std::initializer_list<int> keyCodes)
{
    return IsKeyWith(event, wxMOD_NONE, keyCodes);
}

/// Runs the command for the key; any other key goes on to the control as usual.
void RunOnKey(const PageCommand& command, bool isCommandKey, wxKeyEvent& event)
{
    if (!isCommandKey)
    {
        event.Skip();
        return;
    }
    wxCommandEvent commandEvent;
    command(commandEvent);
}

void BindSearchOnEnter(QuotesPage* page)
{
    const PageCommand search(page, &QuotesPage::OnSearch);
    for (const auto& [column, field] : page->GetSearchFields())
    {
        // Only text fields: Enter in a choice box opens its list.
        if (field.kind != FIELD_TEXT)
            continue;
        page->FindControl(column)->Bind(wxEVT_KEY_DOWN,
                                        [search](wxKeyEvent& event) {
                                            RunOnKey(search, IsPlainKey(event, {WXK_RETURN, WXK_NUMPAD_ENTER}), event);
                                        });
    }
}

void BindDeleteOnRows(QuotesPage* page)
{
    const PageCommand remove(page, &QuotesPage::OnDelete);
    wxGrid* grid = page->GetGrid();
    // Without selected rows, Delete keeps the grid's own meaning. Ctrl+Delete is the menu's, though the grid would
    // take it as the start of an edit of the cursor's cell.
    grid->Bind(wxEVT_KEY_DOWN,
               [remove, grid](wxKeyEvent& event) {
                   const std::initializer_list<int> deleteKeys = {WXK_DELETE, WXK_NUMPAD_DELETE};
                   RunOnKey(remove,
                            (IsPlainKey(event, deleteKeys) && !grid->GetSelectedRows().empty()) ||
                                IsKeyWith(event, wxMOD_CONTROL, deleteKeys),
                            event);
               });
}

void BindFindShortcut(wxFrame* frame, QuotesPage* page)
{
    const wxWindowID id = wxWindow::NewControlId();
    wxAcceleratorEntry entries[] = {{wxACCEL_CTRL, 'F', id}};
    frame->SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(entries), entries));
    frame->Bind(wxEVT_MENU, PageCommand(page, FocusNameSearch), id);
}
} // namespace

void QuotesKeys::Attach(wxFrame* frame, QuotesPage* page)
{
    BindFindShortcut(frame, page);
    BindSearchOnEnter(page);
    BindDeleteOnRows(page);
}

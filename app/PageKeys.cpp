// Keys of the pages that have no menu item: Ctrl+1/2/3 for the tabs, Ctrl+F, Enter in a search text field, Delete on
// selected rows.
#include "app/PageKeys.h"

#include "pages/TablePage.h"

#include <wx/accel.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace
{
void FocusFirstSearchField(TablePage& page, wxCommandEvent&)
{
    auto* field = dynamic_cast<wxTextCtrl*>(page.FindControl(page.FirstSearchColumn()));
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

void BindSearchOnEnter(TablePage* page)
{
    const PageCommand search(page, &TablePage::OnSearch);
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

void BindDeleteOnRows(TablePage* page)
{
    const PageCommand remove(page, &TablePage::OnDelete);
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

TablePage* ShownPage(wxBookCtrlBase* notebook)
{
    return dynamic_cast<TablePage*>(notebook->GetCurrentPage());
}

/// Ctrl+F and Ctrl+1, Ctrl+2 ... in one table, since a frame has only one.
void BindFrameShortcuts(wxFrame* frame, wxBookCtrlBase* notebook)
{
    std::vector<wxAcceleratorEntry> entries;
    const wxWindowID findId = wxWindow::NewControlId();
    entries.emplace_back(wxACCEL_CTRL, 'F', findId);
    frame->Bind(wxEVT_MENU, PageCommand([notebook]() { return ShownPage(notebook); }, FocusFirstSearchField), findId);
    for (size_t index = 0; index < notebook->GetPageCount() && index < 9; ++index)
    {
        const wxWindowID id = wxWindow::NewControlId();
        entries.emplace_back(wxACCEL_CTRL, '1' + static_cast<int>(index), id);
        const PageCommand show([notebook]() { return ShownPage(notebook); },
                               [notebook, index](TablePage&, wxCommandEvent&) { notebook->SetSelection(index); });
        frame->Bind(wxEVT_MENU, show, id);
    }
    frame->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}
} // namespace

void PageKeys::Attach(wxFrame* frame, wxBookCtrlBase* notebook, const std::vector<TablePage*>& pages)
{
    BindFrameShortcuts(frame, notebook);
    for (TablePage* page : pages)
    {
        BindSearchOnEnter(page);
        BindDeleteOnRows(page);
    }
}

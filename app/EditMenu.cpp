// The Edit menu: its items follow the shown page's history, and are greyed while a cell is edited, where Ctrl+Z
// belongs to the cell's editor.
#include "app/EditMenu.h"

#include "app/CommandIds.h"
#include "pages/Page.h"
#include "pages/RowHistory.h"

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace
{
const int EDIT_MENU_POSITION = 1; // right after File

bool IsEditingCell(const Page& page)
{
    return page.GetGrid()->IsCellEditControlShown();
}

/// The page, when the Edit menu may act on it now.
Page* PageToActOn(const EditMenu::ShownPage& shownPage)
{
    Page* page = shownPage();
    return page && !IsEditingCell(*page) ? page : nullptr;
}

/// Says in the status bar what Undo or Redo did.
void ReportStep(wxFrame* frame, const wxString& doneFormat, const wxString& name)
{
    if (frame->GetStatusBar() && !name.empty())
        frame->SetStatusText(wxString::Format(doneFormat, name));
}

// A menu command reached while a cell editor is open (its shortcut fired before the item was greyed) takes back
// the typing in the editor, as Ctrl+Z typed there does.
void OnUndo(wxFrame* frame, const EditMenu::ShownPage& shownPage)
{
    Page* page = shownPage();
    if (!page)
        return;
    wxGrid* grid = page->GetGrid();
    if (IsEditingCell(*page))
    {
        const wxGridCellEditorPtr editor(grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol()));
        editor->Reset();
        return;
    }
    const wxString name = page->GetHistory().UndoName();
    if (page->GetHistory().Undo())
        ReportStep(frame, _("Undone: %s."), name);
}

void OnRedo(wxFrame* frame, const EditMenu::ShownPage& shownPage)
{
    Page* page = PageToActOn(shownPage);
    if (!page)
        return;
    const wxString name = page->GetHistory().RedoName();
    if (page->GetHistory().Redo())
        ReportStep(frame, _("Redone: %s."), name);
}

void OnRevert(const EditMenu::ShownPage& shownPage, wxCommandEvent& event)
{
    if (Page* page = PageToActOn(shownPage))
        page->OnRevertRow(event);
}

void UpdateItems(const EditMenu::ShownPage& shownPage, wxUpdateUIEvent& event)
{
    const Page* page = PageToActOn(shownPage);
    const RowHistory* history = page ? &page->GetHistory() : nullptr;
    switch (event.GetId())
    {
    case ID_UNDO:
        event.SetText(history ? history->UndoLabel() : _("&Undo") + "\tCtrl+Z");
        event.Enable(history && history->CanUndo());
        break;
    case ID_REDO:
        event.SetText(history ? history->RedoLabel() : _("&Redo") + "\tCtrl+Shift+Z");
        event.Enable(history && history->CanRedo());
        break;
    default:
        event.Enable(page && page->CanRevertRows());
        break;
    }
}
} // namespace

void EditMenu::Attach(wxFrame* frame, const ShownPage& shownPage)
{
    auto* menu = new wxMenu;
    menu->Append(ID_UNDO, _("&Undo") + "\tCtrl+Z", _("Take back the last unsaved change"));
    wxMenuItem* redo = menu->Append(ID_REDO, _("&Redo") + "\tCtrl+Shift+Z", _("Make the last change taken back again"));
    redo->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL, 'Y', ID_REDO));
    menu->AppendSeparator();
    menu->Append(ID_REVERT_ROW, _("Re&vert row to stored version"),
                 _("Show the selected rows as the database stores them now, dropping their unsaved changes"));
    frame->GetMenuBar()->Insert(EDIT_MENU_POSITION, menu, _("&Edit"));

    frame->Bind(
        wxEVT_MENU, [frame, shownPage](wxCommandEvent&) { OnUndo(frame, shownPage); }, ID_UNDO);
    frame->Bind(
        wxEVT_MENU, [frame, shownPage](wxCommandEvent&) { OnRedo(frame, shownPage); }, ID_REDO);
    frame->Bind(
        wxEVT_MENU, [shownPage](wxCommandEvent& event) { OnRevert(shownPage, event); }, ID_REVERT_ROW);
    frame->Bind(
        wxEVT_UPDATE_UI, [shownPage](wxUpdateUIEvent& event) { UpdateItems(shownPage, event); }, ID_UNDO,
        ID_REVERT_ROW);
}

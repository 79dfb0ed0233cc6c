// One command of a page run from the menu or the keyboard, held back while a grid cell is being edited.
#include "app/PageCommand.h"

#include "pages/TablePage.h"

#include <wx/menu.h>

#include <utility>

PageCommand::PageCommand(Target target, Action run) : page(std::move(target)), action(std::move(run)) {}

PageCommand::PageCommand(TablePage* target, Action run)
    : PageCommand([target]() { return target; }, std::move(run))
{
}

bool PageCommand::IsAvailable(const TablePage& page)
{
    return !page.GetGrid()->IsCellEditControlShown();
}

void PageCommand::operator()(wxCommandEvent& event) const
{
    // The menu may still show the item enabled when the editor opened after it was last updated.
    TablePage* target = page();
    if (target && IsAvailable(*target))
        action(*target, event);
}

void PageCommand::operator()(wxUpdateUIEvent& event) const
{
    // The page's buttons share the ids and their update events rise to the frame as well; they stay usable, since
    // clicking one ends the edit first.
    if (!wxDynamicCast(event.GetEventObject(), wxMenu))
    {
        event.Skip();
        return;
    }
    const TablePage* target = page();
    event.Enable(target && IsAvailable(*target));
}

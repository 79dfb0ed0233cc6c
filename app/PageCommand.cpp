// One command of the quotes page run from the menu or the keyboard, held back while a grid cell is being edited.
#include "app/PageCommand.h"

#include "pages/QuotesPage.h"

#include <wx/menu.h>

#include <utility>

PageCommand::PageCommand(QuotesPage* target, Action run) : page(target), action(std::move(run)) {}

bool PageCommand::IsAvailable(const QuotesPage& page)
{
    return !page.GetGrid()->IsCellEditControlShown();
}

void PageCommand::operator()(wxCommandEvent& event) const
{
    // The menu may still show the item enabled when the editor opened after it was last updated.
    if (IsAvailable(*page))
        action(*page, event);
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
    event.Enable(IsAvailable(*page));
}

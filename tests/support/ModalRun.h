// Test helpers for dialogs: finding their child windows and running their real modal loop without blocking.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <vector>

/// Every descendant of the window that is a T, depth first in creation order.
template <typename T> std::vector<T*> FindAll(wxWindow* window)
{
    std::vector<T*> found;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        const std::vector<T*> nested = FindAll<T>(child);
        found.insert(found.end(), nested.begin(), nested.end());
    }
    return found;
}

/// Runs the dialog's real modal loop, calls the action from inside it and returns what the loop returned. A guard
/// timer ends a loop that nothing else ends with wxID_CANCEL, so a broken handler fails the test instead of hanging.
int RunModal(wxDialog& dialog, const std::function<void()>& action);

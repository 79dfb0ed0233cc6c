// Test helpers for dialogs: running their real modal loop without blocking.
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/timer.h>

namespace
{
// Long enough for any machine to reach the action; only a broken close handler ever waits for it.
constexpr int MODAL_GUARD_MILLISECONDS = 20000;
} // namespace

int RunModal(wxDialog& dialog, const std::function<void()>& action)
{
    wxTimer guard;
    guard.Bind(wxEVT_TIMER,
               [&dialog](wxTimerEvent&)
               {
                   if (dialog.IsModal())
                       dialog.EndModal(wxID_CANCEL);
               });
    guard.StartOnce(MODAL_GUARD_MILLISECONDS);
    dialog.CallAfter(
        [&dialog, action]
        {
            EXPECT_TRUE(dialog.IsModal());
            action();
        });
    return dialog.ShowModal();
}

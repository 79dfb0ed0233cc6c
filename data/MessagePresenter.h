// How the data layer shows a message to the user: through a function the program hands it, so that the data layer
// holds no dialog code of its own.
#pragma once

#include <wx/string.h>

#include <functional>

/// The kinds of message the data layer shows.
enum class MessageKind
{
    Information,
    Warning,
    Error,
    SqlError // the message is the engine's error, the detail the statement that failed
};

/// Shows one message and returns when the user has read it. An empty caption stands for the toolkit's default one.
using MessagePresenter = std::function<void(MessageKind kind, const wxString& message, const wxString& caption,
                                            const wxString& detail)>;

/// The function that shows the data layer's messages from now on.
void SetMessagePresenter(MessagePresenter presenter);
/// Shows a message through the presenter; without one (a tool without windows) it goes to standard error.
void PresentMessage(MessageKind kind, const wxString& message, const wxString& caption,
                    const wxString& detail = wxString());

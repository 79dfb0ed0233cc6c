// The program's message boxes: the few kinds it shows, each modal, without a parent window and fitted to the screen.
#pragma once

#include <wx/msgdlg.h>
#include <wx/string.h>

namespace MessageBoxes
{
/// The button a Yes/No question answers with when the user just presses Enter.
enum class DefaultAnswer
{
    Yes,
    No
};

/// A plain box with OK and no icon.
void Inform(const wxString& message, const wxString& caption = wxMessageBoxCaptionStr);
/// A box with OK and the information icon: an explanation rather than a problem.
void Explain(const wxString& message, const wxString& caption);
/// A box with OK and the warning icon.
void Warn(const wxString& message, const wxString& caption);
/// A box with OK and the error icon.
void ShowError(const wxString& message, const wxString& caption);
/// The box for a statement that failed: the engine's error and the statement.
void ShowSqlError(const wxString& error, const wxString& statement);
/// A Yes/No question with the given icon (wxICON_QUESTION, wxICON_INFORMATION or wxICON_WARNING); true only when
/// the user answered Yes. No, Escape and the close box all leave things as they are.
bool Ask(const wxString& message, const wxString& caption, long icon, DefaultAnswer defaultAnswer);

/// How a Yes/No question was answered; Cancel stands for Escape and the close box.
enum class Answer
{
    Yes,
    No,
    Cancel
};
/// A Yes/No question asked in the middle of a command, where No goes on without what was offered and Escape or the
/// close box (Cancel) stops the command.
Answer AskOrCancel(const wxString& message, const wxString& caption, long icon, DefaultAnswer defaultAnswer);
/// A box with OK and Cancel and the warning icon, before a command goes on with less than the user may expect; true
/// only for OK.
bool ConfirmOrCancel(const wxString& message, const wxString& caption);

/// A question like Ask whose two buttons carry the given labels in place of Yes and No; true only for the first.
bool Choose(const wxString& message, const wxString& caption, long icon, const wxString& yesLabel,
            const wxString& noLabel, DefaultAnswer defaultAnswer);

/// From now on the data layer's messages (configuration problems, failed statements) show in these boxes.
void ShowDataLayerMessages();
} // namespace MessageBoxes

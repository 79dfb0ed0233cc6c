// The program's message boxes.
#include "ui/MessageBoxes.h"

#include "data/MessagePresenter.h"
#include "ui/MessageText.h"

namespace
{
// Shows modal boxes through wxWidgets and turns the button pressed into a bool or an Answer. The
// plain kinds share one helper that fits the message to the screen first, while the SQL error box
// and the box with its own button labels fit their text themselves. A callback handed to the data
// layer routes its messages, by kind, into these same boxes.
int ShowFitted(const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(FitForMessageBox(message), caption, style);
}

long DefaultButtonStyle(MessageBoxes::DefaultAnswer defaultAnswer)
{
    return defaultAnswer == MessageBoxes::DefaultAnswer::No ? wxNO_DEFAULT : wxYES_DEFAULT;
}
} // namespace

namespace MessageBoxes
{
void Inform(const wxString& message, const wxString& caption)
{
    ShowFitted(message, caption, wxOK | wxCENTRE);
}

void Explain(const wxString& message, const wxString& caption)
{
    ShowFitted(message, caption, wxOK | wxCENTRE | wxICON_INFORMATION);
}

void Warn(const wxString& message, const wxString& caption)
{
    ShowFitted(message, caption, wxOK | wxCENTRE | wxICON_WARNING);
}

void ShowError(const wxString& message, const wxString& caption)
{
    ShowFitted(message, caption, wxOK | wxCENTRE | wxICON_ERROR);
}

void ShowSqlError(const wxString& error, const wxString& statement)
{
    // Bypasses ShowFitted because the text is already fitted; a second pass could cut the
    // statement at the row limit meant for ordinary messages.
    wxMessageBox(FitSqlErrorForMessageBox(error, statement), _("SQL query execution error"),
                 wxOK | wxCENTRE | wxICON_ERROR);
}

bool Ask(const wxString& message, const wxString& caption, long icon, DefaultAnswer defaultAnswer)
{
    return ShowFitted(message, caption, wxYES_NO | icon | DefaultButtonStyle(defaultAnswer)) == wxYES;
}

Answer AskOrCancel(const wxString& message, const wxString& caption, long icon, DefaultAnswer defaultAnswer)
{
    switch (ShowFitted(message, caption, wxYES_NO | icon | DefaultButtonStyle(defaultAnswer)))
    {
    case wxYES:
        return Answer::Yes;
    case wxNO:
        return Answer::No;
    // Anything but an explicit Yes or No counts as Cancel, so an unexpected result stops the
    // command.
    default:
        return Answer::Cancel;
    }
}

bool ConfirmOrCancel(const wxString& message, const wxString& caption)
{
    return ShowFitted(message, caption, wxOK | wxCANCEL | wxCENTRE | wxICON_WARNING) == wxOK;
}

bool Choose(const wxString& message, const wxString& caption, long icon, const wxString& yesLabel,
            const wxString& noLabel, DefaultAnswer defaultAnswer)
{
    // wxMessageBox cannot relabel its buttons, so this builds the dialog itself.
    wxMessageDialog box(nullptr, FitForMessageBox(message), caption,
                        wxYES_NO | wxCENTRE | icon | DefaultButtonStyle(defaultAnswer));
    box.SetYesNoLabels(yesLabel, noLabel);
    // ShowModal returns button ids, so the test is against wxID_YES, not the wxYES that
    // wxMessageBox returns; new labels leave the ids unchanged.
    return box.ShowModal() == wxID_YES;
}

void ShowDataLayerMessages()
{
    SetMessagePresenter(
        [](MessageKind kind, const wxString& message, const wxString& caption, const wxString& detail)
        {
            // Only the SQL error box ignores this caption, having a fixed one.
            const wxString shownCaption = caption.empty() ? wxString(wxMessageBoxCaptionStr) : caption;
            // For SqlError the detail is the failed statement; the other kinds drop it, and a kind
            // not tested for here gets the plain box.
            if (kind == MessageKind::SqlError)
                ShowSqlError(message, detail);
            else if (kind == MessageKind::Error)
                ShowError(message, shownCaption);
            else if (kind == MessageKind::Warning)
                Warn(message, shownCaption);
            else
                Inform(message, shownCaption);
        });
}
} // namespace MessageBoxes

// The program's message boxes.
#include "ui/MessageBoxes.h"

#include "data/MessagePresenter.h"
#include "ui/MessageText.h"

namespace
{
int ShowFitted(const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(FitForMessageBox(message), caption, style);
}
} // namespace

namespace MessageBoxes
{
void Inform(const wxString& message, const wxString& caption)
{
    ShowFitted(message, caption, wxOK | wxCENTRE);
}

void Warn(const wxString& message, const wxString& caption)
{
    ShowFitted(message, caption, wxOK | wxCENTRE | wxICON_WARNING);
}

void ShowError(const wxString& message, const wxString& caption)
{
    ShowFitted(message, caption, wxOK | wxCENTRE | wxICON_ERROR);
}

bool Ask(const wxString& message, const wxString& caption, long icon, DefaultAnswer defaultAnswer)
{
    const long defaultButton = defaultAnswer == DefaultAnswer::No ? wxNO_DEFAULT : wxYES_DEFAULT;
    return ShowFitted(message, caption, wxYES_NO | icon | defaultButton) == wxYES;
}

void ShowDataLayerMessages()
{
    SetMessagePresenter(
        [](MessageKind kind, const wxString& message, const wxString& caption)
        {
            const wxString shownCaption = caption.empty() ? wxString(wxMessageBoxCaptionStr) : caption;
            if (kind == MessageKind::Error)
                ShowError(message, shownCaption);
            else if (kind == MessageKind::Warning)
                Warn(message, shownCaption);
            else
                Inform(message, shownCaption);
        });
}
} // namespace MessageBoxes

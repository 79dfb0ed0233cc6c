#include "support/MessageBoxRecorder.h"

#include <wx/msgdlg.h>

MessageBoxRecorder::MessageBoxRecorder()
{
    Register();
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Unregister();
}

void MessageBoxRecorder::QueueAnswer(int answer)
{
    answers.push_back(answer);
}

int MessageBoxRecorder::Enter(wxDialog* dialog)
{
    RecordedBox box;
    long style = 0;
    if (auto* messageDialog = dynamic_cast<wxMessageDialogBase*>(dialog))
    {
        box.message = messageDialog->GetMessage();
        box.caption = messageDialog->GetCaption();
        style = messageDialog->GetMessageDialogStyle();
    }
    else
    {
        box.caption = dialog->GetTitle();
    }
    box.style = style;
    box.parent = dialog->GetParent();
    boxes.push_back(box);

    if (!answers.empty())
    {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return (style & wxYES_NO) ? wxID_NO : wxID_OK;
}

void MessageBoxRecorder::Exit(wxDialog*)
{
}

#include "support/MessageBoxRecorder.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <algorithm>

#include <dlfcn.h>

namespace
{
void CollectLabels(const wxWindow* window, std::vector<wxString>& labels)
{
    for (const wxWindow* child : window->GetChildren())
    {
        if (dynamic_cast<const wxStaticText*>(child) || dynamic_cast<const wxButton*>(child))
            labels.push_back(dynamic_cast<const wxControl*>(child)->GetLabelText());
        CollectLabels(child, labels);
    }
}

// Measures a text in the toolkit's native message box (GTK), looked up at run time so the tests need no GTK
// headers: the box is built, asked for its natural size, and destroyed without being shown.
wxSize MeasureNativeBox(const wxString& text)
{
    struct Requisition
    {
        int width;
        int height;
    };
    using NewDialog = void* (*)(void*, int, int, int, const char*, ...);
    using PreferredSize = void (*)(void*, Requisition*, Requisition*);
    using Destroy = void (*)(void*);
    const auto newDialog = reinterpret_cast<NewDialog>(dlsym(RTLD_DEFAULT, "gtk_message_dialog_new"));
    const auto preferredSize = reinterpret_cast<PreferredSize>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_size"));
    const auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "gtk_widget_destroy"));
    if (!newDialog || !preferredSize || !destroy)
        return wxSize();
    constexpr int GTK_MESSAGE_ERROR = 3;
    constexpr int GTK_BUTTONS_OK = 1;
    void* dialog = newDialog(nullptr, 0, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.utf8_str().data());
    Requisition natural{0, 0};
    preferredSize(dialog, nullptr, &natural);
    destroy(dialog);
    return wxSize(natural.width, natural.height);
}
} // namespace

bool RecordedBox::HasLabel(const wxString& label) const
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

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
        box.size = MeasureNativeBox(box.message);
    }
    else
    {
        box.caption = dialog->GetTitle();
        CollectLabels(dialog, box.labels);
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

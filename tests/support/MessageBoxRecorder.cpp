#include "support/MessageBoxRecorder.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <utility>

#include <dlfcn.h>

namespace
{
// Whether the window or one of its parents below the top-level window was given a background colour of its own.
bool OnOwnBackground(const wxWindow* window)
{
    for (; window && !window->IsTopLevel(); window = window->GetParent())
    {
        if (window->UseBgCol())
            return true;
    }
    return false;
}

// Long enough for the desktop to map the box and give it the keyboard.
constexpr int TYPING_DELAY_MILLISECONDS = 700;

void CollectControls(const wxWindow* window, RecordedBox& box)
{
    for (const wxWindow* child : window->GetChildren())
    {
        const auto* button = dynamic_cast<const wxButton*>(child);
        if (dynamic_cast<const wxStaticText*>(child) || button)
        {
            const wxString label = dynamic_cast<const wxControl*>(child)->GetLabelText();
            box.labels.push_back(label);
            if (OnOwnBackground(child))
                box.highlighted.push_back(label);
        }
        if (button)
            box.buttons.emplace_back(button->GetId(), button->GetLabelText());
        CollectControls(child, box);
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

bool RecordedBox::HasButton(int id) const
{
    return std::any_of(buttons.begin(), buttons.end(), [id](const auto& button) { return button.first == id; });
}

RecordedBox MessageBoxRecorder::Describe(const wxWindow* window)
{
    RecordedBox box;
    const auto* topLevel = dynamic_cast<const wxTopLevelWindow*>(window);
    box.caption = topLevel ? topLevel->GetTitle() : window->GetLabel();
    if (const wxWindow* enterButton = topLevel ? topLevel->GetDefaultItem() : nullptr)
        box.defaultButton = enterButton->GetId();
    box.parent = window->GetParent();
    CollectControls(window, box);
    return box;
}

MessageBoxRecorder::MessageBoxRecorder()
{
    Register();
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Unregister();
}

void MessageBoxRecorder::TypeIntoNext(int keyCode)
{
    keyForNext = keyCode;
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
        if (const auto answer = unrecorded.find(box.message); answer != unrecorded.end())
        {
            ++unrecordedShown[box.message];
            return answer->second;
        }
        for (const auto& [start, answer] : unrecordedStarts)
        {
            if (box.message.StartsWith(start))
            {
                ++unrecordedShown[start];
                return answer;
            }
        }
        box.size = MeasureNativeBox(box.message);
    }
    else if (auto* fileDialog = dynamic_cast<wxFileDialogBase*>(dialog))
        box.caption = fileDialog->GetMessage();
    else
        box = Describe(dialog);
    box.style = style;
    box.parent = dialog->GetParent();
    boxes.push_back(box);
    if (whileShown)
        whileShown();

    if (keyForNext && dynamic_cast<wxMessageDialogBase*>(dialog))
    {
        TypeOnceShown(std::exchange(keyForNext, 0));
        return wxID_NONE;
    }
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
    typing.reset();
}

void MessageBoxRecorder::TypeOnceShown(int keyCode)
{
    // The timer runs inside the box's own modal loop. Should the key not end the box, Escape is typed again and
    // again, so that a box that ignores its keys fails the test instead of hanging it.
    typing = std::make_unique<wxTimer>();
    typing->Bind(wxEVT_TIMER,
                 [this, keyCode](wxTimerEvent&)
                 {
                     wxUIActionSimulator simulator;
                     simulator.Char(typedKeys++ == 0 ? keyCode : WXK_ESCAPE);
                 });
    typedKeys = 0;
    typing->Start(TYPING_DELAY_MILLISECONDS);
}

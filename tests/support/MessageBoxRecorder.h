// Test fixture helper: intercepts every modal dialog, records message boxes and answers them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct RecordedBox
{
    wxString message;
    wxString caption;
    long style = 0;
    /// The dialog's parent window when it was shown.
    const wxWindow* parent = nullptr;
    /// The size the native message box takes for this text (0 x 0 where it cannot be measured).
    wxSize size;
    /// For a dialog of the program's own: the labels of its texts and buttons, in the order they were created.
    std::vector<wxString> labels;
    /// Those of the labels that stand on a background colour of their own (highlighted), in the same order.
    std::vector<wxString> highlighted;
    /// The window's buttons, as id and label, in the order they were created.
    std::vector<std::pair<int, wxString>> buttons;
    /// The id of the button that Enter presses, wxID_NONE when there is none.
    int defaultButton = wxID_NONE;

    bool HasLabel(const wxString& label) const;
    bool HasButton(int id) const;
};

class MessageBoxRecorder : public wxModalDialogHook
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;

    /// Lets the next message box really show, as the desktop draws it, and types the key into it once it is up, so
    /// that the box's own default and Escape handling answer it. The box is recorded all the same.
    void TypeIntoNext(int keyCode);

    /// Queues the answer (wxID_YES, wxID_NO, wxID_OK, ..., or the id of a button of the program's own dialog) for the
    /// next box; unqueued boxes get OK or No.
    void QueueAnswer(int answer);
    /// Answers every later message box with exactly this text, without recording it or taking a queued answer: for
    /// tests about something else than a question the program asks on the side.
    void AnswerUnrecorded(const wxString& message, int answer) { unrecorded[message] = answer; }
    /// AnswerUnrecorded for every message box whose text starts so, whatever follows (a name, say); wxID_NONE records
    /// and answers such boxes as any other again.
    void AnswerUnrecordedStartingWith(const wxString& start, int answer)
    {
        if (answer == wxID_NONE)
            unrecordedStarts.erase(start);
        else
            unrecordedStarts[start] = answer;
    }
    /// How often a box that AnswerUnrecorded answers has been shown.
    size_t TimesUnrecorded(const wxString& message) const
    {
        const auto count = unrecordedShown.find(message);
        return count == unrecordedShown.end() ? 0 : count->second;
    }
    /// Runs the action while each later box is up (after it is recorded), to see what the window shows behind it.
    void WhileShown(const std::function<void()>& action) { whileShown = action; }

    const std::vector<RecordedBox>& Boxes() const { return boxes; }
    const RecordedBox& Last() const { return boxes.back(); }
    size_t Count() const { return boxes.size(); }
    void Clear() { boxes.clear(); }

    /// What a window of the program's own shows, recorded like a dialog: its title as the caption, its texts,
    /// highlighted texts and buttons. Also for windows that are not modal, such as the print preview.
    static RecordedBox Describe(const wxWindow* window);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    void TypeOnceShown(int keyCode);

    std::vector<RecordedBox> boxes;
    std::deque<int> answers;
    std::map<wxString, int> unrecorded;
    std::map<wxString, int> unrecordedStarts;
    std::map<wxString, size_t> unrecordedShown;
    std::function<void()> whileShown;
    int keyForNext = 0;
    int typedKeys = 0;
    std::unique_ptr<wxTimer> typing;
};

// The program's message box kinds: each box's style, its fitted text, and the answers of a Yes/No question.
#include "ui/MessageBoxes.h"
#include "support/MessageBoxRecorder.h"

#include "data/MessagePresenter.h"
#include "data/SqlError.h"

#include <gtest/gtest.h>

#include <functional>

// Calls each kind of message box and checks what reaches the toolkit, using a recorder that stands
// in for the real box and supplies the answers. Plain boxes are checked for caption and style,
// both directly and through the data layer's presenter; all kinds are checked for shortened text,
// and questions for their default button and result. A new recorder is made for each case, so
// counts and queued answers do not carry over.
TEST(MessageBoxes, EachKindShowsItsStyleAndCaption)
{
    struct Case
    {
        const char* name;
        std::function<void()> show;
        wxString caption;
        long style;
    };
    const Case cases[] = {
        {"inform", [] { MessageBoxes::Inform("text", "Error"); }, "Error", wxOK | wxCENTRE},
        {"inform, default caption", [] { MessageBoxes::Inform("text"); }, wxMessageBoxCaptionStr, wxOK | wxCENTRE},
        {"warn", [] { MessageBoxes::Warn("text", "Warning"); }, "Warning", wxOK | wxCENTRE | wxICON_WARNING},
        {"error", [] { MessageBoxes::ShowError("text", "Error saving data"); }, "Error saving data",
         wxOK | wxCENTRE | wxICON_ERROR},
        {"data layer error", [] { ShowSqlError("SQL error: x", "SELECT 1"); }, "SQL query execution error",
         wxOK | wxCENTRE | wxICON_ERROR},
        {"data layer warning", [] { PresentMessage(MessageKind::Warning, "text", "Warning"); }, "Warning",
         wxOK | wxCENTRE | wxICON_WARNING},
        {"data layer information", [] { PresentMessage(MessageKind::Information, "text", ""); }, wxMessageBoxCaptionStr,
         wxOK | wxCENTRE},
    };
    for (const Case& c : cases)
    {
        MessageBoxRecorder boxes;
        c.show();
        ASSERT_EQ(boxes.Count(), 1u) << c.name;
        EXPECT_EQ(boxes.Last().caption, c.caption) << c.name;
        // The toolkit gives a box without an icon of its own the information icon.
        EXPECT_EQ(boxes.Last().style & ~wxICON_INFORMATION, c.style) << c.name;
        EXPECT_EQ(boxes.Last().parent, nullptr) << c.name;
    }
}

TEST(MessageBoxes, EveryKindIsFittedToTheScreen)
{
    // The heading, an empty line and 1000 numbers make 1002 lines.
    wxString list = "Rows:\n";
    for (int row = 0; row < 1000; ++row)
        list += "\n" + wxString::Format("%i", row);
    // One signature for all four kinds; the result of Ask is dropped, as only its text matters
    // here.
    const std::function<void(const wxString&)> kinds[] = {
        [](const wxString& text) { MessageBoxes::Inform(text); },
        [](const wxString& text) { MessageBoxes::Warn(text, "Warning"); },
        [](const wxString& text) { MessageBoxes::ShowError(text, "Error"); },
        [](const wxString& text) { MessageBoxes::Ask(text, "?", wxICON_QUESTION, MessageBoxes::DefaultAnswer::Yes); },
    };
    for (const auto& show : kinds)
    {
        MessageBoxRecorder boxes;
        show(list);
        ASSERT_EQ(boxes.Count(), 1u);
        // 1002 - 972 leaves the first 30 lines in the box.
        EXPECT_TRUE(boxes.Last().message.EndsWith(" (972 more lines)")) << boxes.Last().message.Right(40);
    }
}

TEST(MessageBoxes, QuestionStatesItsDefaultButtonAndGoesAheadOnlyOnYes)
{
    struct Case
    {
        MessageBoxes::DefaultAnswer defaultAnswer;
        int answer;
        // Zero for Yes, because that is the toolkit's default and adds no style bit.
        long defaultStyle;
        bool goesAhead;
    };
    const Case cases[] = {
        {MessageBoxes::DefaultAnswer::Yes, wxID_YES, 0, true},
        {MessageBoxes::DefaultAnswer::Yes, wxID_NO, 0, false},
        {MessageBoxes::DefaultAnswer::Yes, wxID_CANCEL, 0, false}, // Escape or the close box
        {MessageBoxes::DefaultAnswer::No, wxID_YES, wxNO_DEFAULT, true},
        {MessageBoxes::DefaultAnswer::No, wxID_NO, wxNO_DEFAULT, false},
        {MessageBoxes::DefaultAnswer::No, wxID_CANCEL, wxNO_DEFAULT, false},
    };
    for (const Case& c : cases)
    {
        MessageBoxRecorder boxes;
        // Must be queued before Ask, which returns only once the box is answered.
        boxes.QueueAnswer(c.answer);
        const bool yes = MessageBoxes::Ask("Delete?", "Are you sure?", wxICON_WARNING, c.defaultAnswer);
        // Only wxID_YES may give true; a test for "not No" would let Escape go ahead.
        EXPECT_EQ(yes, c.goesAhead) << c.answer;
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, "Delete?");
        // Compared without a mask, since a question always passes an icon of its own.
        EXPECT_EQ(boxes.Last().style, wxYES_NO | wxICON_WARNING | c.defaultStyle);
    }
}

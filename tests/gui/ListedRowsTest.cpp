// After a box that lists rows, those rows are selected and the first of them is scrolled into view.
#include "support/QuotesPageFixture.h"

#include <wx/frame.h>

#include <functional>

namespace
{
// Checks that after a box listing rows the grid points the user to exactly those rows. The test
// fills the main window with a hundred quotes, scrolls to the top, lets the case provoke its box,
// and then compares the selection and looks for the first listed row in the view. The cases differ
// in the action that raises the box and in how it is answered.
class ListedRows;

struct ListedCase
{
    const char* name;
    std::function<void(ListedRows&)> act;
    const char* caption;     // of the box that lists the rows
    // In ascending order and never empty: the selection is compared as a list, and the first entry
    // is the row that must be in view.
    std::vector<int> listed; // where the listed rows are afterwards
};

void PrintTo(const ListedCase& c, std::ostream* out)
{
    *out << c.name;
}

// A hundred stored quotes in the main window, the view scrolled to the top; rows 80 and 95 hold edits.
class ListedRows : public QuotesPageFixture, public testing::WithParamInterface<ListedCase>
{
public:
    void EditRows(const wxString& name)
    {
        // The two rows lie apart and far down, so a selection of the range between them or a
        // missing scroll would be noticed.
        Edit(80, NAME, name);
        Edit(95, NAME, name);
    }
    void Press(int id) { Click(id); }
    void Select(std::initializer_list<int> rows) { SelectRows(rows); }
    void Answer(int answer) { boxes.QueueAnswer(answer); }
    void Menu(int id)
    {
        // Sent through the frame, so the command takes the main window's own route to its handler.
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }
    // Close asks the window first and can be vetoed, so after a No the frame is still there to be
    // checked.
    void Quit() { frame->Close(); }
};
} // namespace

TEST_P(ListedRows, AreSelectedWithTheFirstInView)
{
    CreateMainWindow();
    for (int i = 0; i < 100; ++i)
        db->AddQuote(wxString::Format("Q%d", i), "C", "Wood", "S", "10");
    Click(wxID_FIND);
    Grid()->MakeCellVisible(0, NAME);
    // If the row were already in view, the last check would pass without any scrolling.
    ASSERT_FALSE(Grid()->IsVisible(GetParam().listed.front(), NAME));
    GetParam().act(*this);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Last().caption, GetParam().caption);
    EXPECT_EQ(SelectedRows(), GetParam().listed);
    // The false accepts a row that is only partly visible.
    EXPECT_TRUE(Grid()->IsVisible(GetParam().listed.front(), NAME, false));
}

INSTANTIATE_TEST_SUITE_P(
    QuotesPage, ListedRows,
    testing::Values(ListedCase{"SaveErrors",
                               [](ListedRows& test)
                               {
                                   // An empty name is what Save refuses in these rows.
                                   test.EditRows("");
                                   test.Press(wxID_SAVE);
                               },
                               "Error saving data",
                               {80, 95}},
                    ListedCase{"SearchAnsweredNo",
                               [](ListedRows& test)
                               {
                                   test.EditRows("edited");
                                   test.Press(wxID_FIND);
                               },
                               "Are you sure?",
                               {80, 95}},
                    ListedCase{"ClearClosedWithEscape",
                               [](ListedRows& test)
                               {
                                   test.EditRows("edited");
                                   // Stands for Escape, which must count as a refusal just as No
                                   // does.
                                   test.Answer(wxID_CANCEL);
                                   test.Press(wxID_CLEAR);
                               },
                               "Are you sure?",
                               {80, 95}},
                    ListedCase{"QuitAnsweredNo",
                               [](ListedRows& test)
                               {
                                   test.EditRows("edited");
                                   test.Quit();
                               },
                               "Are you sure?",
                               {80, 95}},
                    ListedCase{"DeleteKeepsEditedRows",
                               [](ListedRows& test)
                               {
                                   test.EditRows("edited");
                                   // Row 0 is unedited and gets deleted, so the kept rows 80 and
                                   // 95 move up to 79 and 94.
                                   test.Select({0, 80, 95});
                                   test.Answer(wxID_YES);
                                   test.Press(wxID_DELETE);
                               },
                               "Error",
                               {79, 94}},
                    ListedCase{"PrintRefusesEditedRows",
                               [](ListedRows& test)
                               {
                                   test.EditRows("edited");
                                   test.Select({80, 95});
                                   test.Menu(wxID_PRINT);
                               },
                               "Warning",
                               {80, 95}}),
    [](const testing::TestParamInfo<ListedCase>& param) { return std::string(param.param.name); });

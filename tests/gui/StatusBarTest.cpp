// The status bar's first field says in words what the last command of the quotes page did.
#include "support/QuotesPageFixture.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <functional>

namespace
{
// Runs one command per case on a main window that shows two stored quotes, then compares the exact
// text left in the status bar. A case carries a function that receives the running fixture and
// drives it through its public wrappers. The case type refers to the fixture and the fixture's
// base class is built on the case type, so the fixture has to be declared ahead of both.
class StatusBar;

struct StatusCase
{
    const char* name;
    std::function<void(StatusBar&)> act;
    const char* status;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// object's raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.name;
}

// Quotes 1 "one" and 2 "two" are stored; the main window shows them after a search (rows: 0 key 2, 1 key 1).
class StatusBar : public QuotesPageFixture, public testing::WithParamInterface<StatusCase>
{
public:
    // These wrappers are public because the lambdas in the case table are not members of the
    // fixture.
    void Search() { Click(wxID_FIND); }
    void SearchFor(const wxString& name)
    {
        SetSearchField("Name", name);
        Click(wxID_FIND);
    }
    void Answer(int answer) { boxes.QueueAnswer(answer); }
    // Selects first, then queues the answer, then clicks: the question is asked during the click
    // and applies to the rows selected by then.
    void DeleteRows(std::initializer_list<int> rows, int answer)
    {
        SelectRows(rows);
        Answer(answer);
        Click(wxID_DELETE);
    }
    TestDatabase& Db() { return *db; }
    wxString Status() const { return static_cast<wxFrame*>(frame)->GetStatusBar()->GetStatusText(0); }
    // Adds an unsaved row on the page, unlike db->AddQuote, which stores a quote directly. An
    // empty name makes the row incomplete.
    void Add(const wxString& name) { AddQuote(name, "C", "Wood", "S"); }
    void EditCustomer(int row) { Edit(row, CUSTOMER, "changed"); }
    void Press(int id) { Click(id); }
};
} // namespace

TEST_P(StatusBar, SaysWhatTheCommandDid)
{
    CreateMainWindow();
    db->AddQuote("one", "A", "Wood", "S", "10");
    db->AddQuote("two", "B", "Metal", "L", "70");
    Click(wxID_FIND);
    // Fixes the starting text, so a case that expects "" proves that the command removed the
    // earlier message.
    ASSERT_EQ(Status(), "2 quotes found.");
    GetParam().act(*this);
    EXPECT_EQ(Status(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    QuotesPage, StatusBar,
    testing::Values(StatusCase{"SearchFindsOne", [](StatusBar& s) { s.SearchFor("one"); }, "1 quote found."},
                    StatusCase{"SearchFindsNone", [](StatusBar& s) { s.SearchFor("none"); }, "No quotes found."},
                    StatusCase{"SearchKeptUnsavedRows",
                               [](StatusBar& s)
                               {
                                   // The unsaved row is what makes the search ask; Cancel keeps
                                   // the rows, and no result count may be shown.
                                   s.Add("new");
                                   s.Answer(wxID_CANCEL);
                                   s.Search();
                               },
                               ""},
                    StatusCase{"SaveOfTwo",
                               [](StatusBar& s)
                               {
                                   // One changed stored row and one new row are counted together,
                                   // which gives 2.
                                   s.EditCustomer(0);
                                   s.Add("new");
                                   s.Press(wxID_SAVE);
                               },
                               "2 quotes saved."},
                    StatusCase{"SaveWithOneGoneMeanwhile",
                               [](StatusBar& s)
                               {
                                   // Rows 0 and 1 hold keys 2 and 1. With key 2 deleted behind the
                                   // page's back, row 0 cannot be saved and row 1 can, hence one
                                   // of each in the text.
                                   s.EditCustomer(0);
                                   s.EditCustomer(1);
                                   s.Db().Query("DELETE FROM Quotes WHERE QID = 2");
                                   s.Press(wxID_SAVE);
                               },
                               "1 quote saved. 1 not saved, see the marked rows."},
                    StatusCase{"SaveOfIncompleteRows",
                               [](StatusBar& s)
                               {
                                   // Without a name the row fails the check, and as it is the only
                                   // unsaved row, nothing is saved.
                                   s.Add("");
                                   s.Press(wxID_SAVE);
                               },
                               "Nothing saved: 1 row has errors, see the marked rows."},
                    StatusCase{"SaveWithNothingToSave", [](StatusBar& s) { s.Press(wxID_SAVE); }, "Nothing to save."},
                    StatusCase{"DeleteOfTwo",
                               [](StatusBar& s) {
                                   s.DeleteRows({0, 1}, wxID_YES);
                               },
                               "2 quotes deleted."},
                    StatusCase{"DeleteAnsweredNo", [](StatusBar& s) { s.DeleteRows({0}, wxID_NO); }, ""},
                    StatusCase{"DeleteKeepsAnEditedRow",
                               [](StatusBar& s)
                               {
                                   // The edit protects row 0 even though the answer is Yes; only
                                   // row 1 goes, so one is deleted and one is not.
                                   s.EditCustomer(0);
                                   s.DeleteRows({0, 1}, wxID_YES);
                               },
                               "1 quote deleted. 1 not deleted."},
                    StatusCase{"Clear", [](StatusBar& s) { s.Press(wxID_CLEAR); }, "View cleared."},
                    StatusCase{"Reset", [](StatusBar& s) { s.Press(wxID_RESET); }, "Search fields reset."},
                    StatusCase{"Add", [](StatusBar& s) { s.Press(wxID_ADD); }, "New quote added at the top."}),
    [](const testing::TestParamInfo<StatusCase>& param) { return std::string(param.param.name); });

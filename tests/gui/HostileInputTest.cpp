// Huge and hostile input through the real page: no value is ever cut or changed unasked, no flood of boxes,
// every box readable on a small screen, and the stored bytes checked with the engine afterwards.
#include "constants/GeneralConstants.h"
#include "data/TextUtil.h"
#include "support/QuotesPageFixture.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <functional>

// Drives the quotes page through a table of cases, each pairing a script of user actions with the
// boxes it must raise and a check of the stored rows. One parameterized test creates the page from
// the case's config lines, runs the script, matches start-up and later boxes in order, and then
// queries the database behind the page's back. The fixture offers the scripts small user-like
// steps, and the forward declaration lets the case type name the fixture that is itself
// parameterized by it. Two tests outside the table cover oversized config files and an undecodable
// path beside a server.
class HostileInput;

namespace
{
// Every box must fit a small screen, so that it can be read and closed.
const wxSize SMALL_SCREEN(1024, 768);
// One character in three UTF-8 bytes; FromUTF8 decodes it the same way under whatever locale the
// test runs in.
const wxString ELLIPSIS = wxString::FromUTF8("\xE2\x80\xA6");
const wxString TOO_LONG = "Field is longer than 1000 characters.";
// Follows a sentence that gives the size of the pasted text, so the cases put that sentence in
// front of it.
const wxString REFUSED = "A field holds at most 1000 characters, so the text was not inserted; nothing was cut.";
// A hundred times the field limit. The cases store it straight through the database, because the
// page itself refuses to save such a value.
const wxString LONG_NAME(100000, 'n');

// The caption must match exactly, while the message only has to contain the pieces, so wording
// between them may change without breaking a case.
struct ExpectedBox
{
    wxString caption;
    std::vector<wxString> pieces; // texts the box must contain
};

// The members are filled by position in the table below, so a new member belongs at the end or
// every case must change.
struct HostileCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::string config; // lines appended to config.ini
    // May hold checks of its own, for states that are gone by the time the boxes are compared.
    std::function<void(HostileInput&)> act;
    // Complete and in order of appearance, start-up boxes first. An empty list means that no box
    // may appear at all.
    std::vector<ExpectedBox> boxes;
    // Runs last and looks past the page, at the engine or at the files and windows left behind.
    std::function<void(HostileInput&)> checkStored;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of HostileCase.
// Without it a failure would print the case as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

// Reads one stored column of the only quote, as the engine holds it.
wxString StoredValue(TestDatabase& db, const wxString& column)
{
    // The column text goes into the statement as it is, so a caller may also pass an expression,
    // as one case does with "Material || Size".
    const auto rows = db.Query("SELECT " + column + " AS v FROM Quotes");
    // With no row or several, the result is a text such as "<0 rows>", so the caller's comparison
    // fails with a readable reason instead of reading from an empty list.
    return rows.size() == 1 ? rows.front().at("v") : "<" + FormatCount(rows.size()) + " rows>";
}
} // namespace

// The using declarations make inherited members public here, because the case lambdas are not
// members of the class and could not reach protected ones.
class HostileInput : public QuotesPageFixture, public testing::WithParamInterface<HostileCase>
{
public:
    using QuotesPageFixture::AddQuote;
    using QuotesPageFixture::Click;
    using QuotesPageFixture::CUSTOMER;
    using QuotesPageFixture::Edit;
    using QuotesPageFixture::MATERIAL;
    using QuotesPageFixture::MESSAGE;
    using QuotesPageFixture::NAME;
    using QuotesPageFixture::FindPreviewFrame;
    using QuotesPageFixture::Rows;
    using QuotesPageFixture::SelectRows;
    using QuotesPageFixture::SetSearchField;
    using QuotesPageFixture::SIZE;

    wxString Value(int row, int column) const { return Cell(row, column); }
    wxString RowStage(int row) const { return Stage(row); }
    TestDatabase& Database() { return *db; }
    const TempDir& Dir() const { return dir; }

    // Works on the cell under the grid cursor, so the cursor has to move before the editor is
    // enabled.
    void OpenEditor(int row, int column)
    {
        Grid()->SetGridCursor(row, column);
        Grid()->EnableCellEditControl();
        // A failure leaves only this function; the calling script goes on, and its next use of the
        // editor may then fail as well.
        ASSERT_TRUE(Grid()->IsCellEditControlShown());
    }

    void CloseEditor()
    {
        // Closing the editor hands its value to the grid. The pending events run afterwards, so
        // that whatever the page queued in response is done before the script reads a cell.
        Grid()->DisableCellEditControl();
        wxTheApp->ProcessPendingEvents();
    }

    // Usable only between OpenEditor and CloseEditor and only on a cell edited in a text control;
    // the cast gives null for another kind of control, and Paste and Type use the result
    // unchecked.
    wxTextCtrl* EditorText() const
    {
        wxGridCellEditor* editor = Grid()->GetCellEditor(Grid()->GetGridCursorRow(), Grid()->GetGridCursorCol());
        auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        // GetCellEditor returns a counted reference that the caller must give back. The control
        // stays alive because the grid still holds the editor.
        editor->DecRef();
        return text;
    }

    /// Pastes through the clipboard into the open editor, as Ctrl+V would.
    void Paste(const wxString& text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        // Has to come before the paste, since the text control opens the clipboard itself to read
        // from it.
        wxTheClipboard->Close();
        EditorText()->Paste();
        wxTheApp->ProcessPendingEvents();
    }

    /// Types into the open editor, as keys would.
    void Type(const wxString& text)
    {
        // Inserts at the insertion point, as typing does; SetValue would replace the whole text
        // and skip the case of adding to it.
        EditorText()->WriteText(text);
        wxTheApp->ProcessPendingEvents();
    }

    // Row 0 must already be the new row. The name is left to the caller, being the field most
    // cases put under strain, and the price is not typed because the page works it out.
    void FillOtherFields()
    {
        Edit(0, CUSTOMER, "Ann");
        Edit(0, MATERIAL, "Wood");
        Edit(0, SIZE, "S");
    }

    // Uses the search fields as they stand, so it finds everything only while none of them has
    // been set.
    void SearchAll() { Click(wxID_FIND); }

    /// Answers the next box with answer instead of OK or No.
    void Answer(int answer) { boxes.QueueAnswer(answer); }

    /// Adds count empty new rows.
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            Click(wxID_ADD);
    }

    /// Stores count quotes and shows them, the highest key first.
    void StoreAndShowQuotes(int count)
    {
        // Written to the database directly, so the grid knows nothing of them before the search.
        // With count 60, Q60 gets the highest key and lands in row 0, which the delete question
        // relies on with "(Row: 0, ID: 60)".
        for (int i = 1; i <= count; ++i)
            db->AddQuote(wxString::Format("Q%d", i), "Ann", "Wood", "S", "10");
        SearchAll();
    }

    void SelectAllRows() { Grid()->SelectAll(); }

    void RunPrint()
    {
        // Calls the page's handler with a made-up menu event, as these cases create the page alone
        // and not the main window with its menu.
        wxCommandEvent event(wxEVT_MENU);
        page->OnPrintQuotes(event);
    }
};

TEST_P(HostileInput, EndsWithClearBoxesAndTheStoredDataAsExpected)
{
    const auto& c = GetParam();
    // The config lines have to be passed in here, because they are read while the page is being
    // created; the boxes they cause are kept in startupBoxes.
    CreatePage(false, c.config);
    c.act(*this);
    // The two recordings are joined in time order, so that a case can list its boxes in one
    // sequence wherever they came from.
    std::vector<RecordedBox> shown = startupBoxes;
    shown.insert(shown.end(), boxes.Boxes().begin(), boxes.Boxes().end());
    // Stops the test on a mismatch, since the loop below uses one index for both lists. It is also
    // what catches a flood of boxes or an unexpected one.
    ASSERT_EQ(shown.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i)
    {
        const RecordedBox& box = shown[i];
        EXPECT_EQ(box.caption, c.boxes[i].caption) << i;
        for (const auto& piece : c.boxes[i].pieces)
            EXPECT_TRUE(box.message.Contains(piece)) << i << ": " << piece << " not in " << box.message.Left(400);
        EXPECT_LE(box.size.GetWidth(), SMALL_SCREEN.GetWidth()) << i;
        EXPECT_LE(box.size.GetHeight(), SMALL_SCREEN.GetHeight()) << i;
        // A size of zero would pass both limits above, so a box that was never measured must fail
        // here.
        EXPECT_GT(box.size.GetWidth(), 0) << "the native box could not be measured";
    }
    // Reached only when the number of boxes was right; after a mismatch the stored data is not
    // looked at.
    c.checkStored(*this);
}

// The last argument turns each case's name into the test's name, so a single case can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(
    QuotesPage, HostileInput,
    testing::Values(
        HostileCase{"PasteTooLongIsRefusedWholeAndFittingPasteIsKeptExactly",
                    "",
                    [](HostileInput& test)
                    {
                        test.Click(wxID_ADD);
                        test.FillOtherFields();
                        test.OpenEditor(0, HostileInput::NAME);
                        test.Type("Bay");
                        // Must be refused as a whole: the editor still holds "Bay" and not "Bay"
                        // followed by the first 997 characters.
                        test.Paste(wxString(1000000, 'x'));
                        EXPECT_EQ(test.EditorText()->GetValue(), "Bay");
                        // 3 + 997 = 1000, exactly the limit, so this paste goes in without a box.
                        test.Paste(wxString(997, 'y'));
                        test.CloseEditor();
                        test.Click(wxID_SAVE);
                        EXPECT_EQ(test.RowStage(0), STATUS_SAVED);
                    },
                    {{"Warning", {"The pasted text has 1000000 characters. " + REFUSED}}},
                    [](HostileInput& test)
                    { EXPECT_EQ(StoredValue(test.Database(), "Name"), "Bay" + wxString(997, 'y')); }},
        HostileCase{"PasteBesideTextIsJudgedOnTheResultingText",
                    "",
                    [](HostileInput& test)
                    {
                        // 995 characters leave room for five more, so pastes of six and of five
                        // fall on either side of the limit although both are tiny by themselves.
                        test.Database().AddQuote(wxString(995, 'a'), "Ann", "Wood", "S", "10");
                        test.SearchAll();
                        test.OpenEditor(0, HostileInput::NAME);
                        test.EditorText()->SetInsertionPointEnd(); // the editor opens with all text selected
                        test.Paste("bbbbbb"); // 1001 characters: refused
                        EXPECT_EQ(test.EditorText()->GetValue(), wxString(995, 'a'));
                        test.Paste("bbbbb"); // exactly 1000
                        EXPECT_EQ(test.EditorText()->GetValue(), wxString(995, 'a') + "bbbbb");
                        test.CloseEditor();
                        test.Click(wxID_SAVE);
                        EXPECT_EQ(test.RowStage(0), STATUS_SAVED);
                    },
                    {{"Warning", {"The pasted text has 6 characters. " + REFUSED}}},
                    [](HostileInput& test)
                    { EXPECT_EQ(StoredValue(test.Database(), "Name"), wxString(995, 'a') + "bbbbb"); }},
        HostileCase{"PasteOverASelectionIsJudgedOnTheResultingText",
                    "",
                    [](HostileInput& test)
                    {
                        // The field is already full, so a paste can fit only if the selected text
                        // is subtracted first: 1000 - 10 + 11 = 1001 is refused, 1000 - 10 + 10 =
                        // 1000 is taken.
                        test.Database().AddQuote(wxString(1000, 'a'), "Ann", "Wood", "S", "10");
                        test.SearchAll();
                        test.OpenEditor(0, HostileInput::NAME);
                        test.EditorText()->SetSelection(10, 20);
                        test.Paste(wxString(11, 'c')); // 1001 characters: refused, the selection stays
                        EXPECT_EQ(test.EditorText()->GetValue(), wxString(1000, 'a'));
                        // Selects the ten again, so that the next paste does not depend on what
                        // the refused one did to the selection.
                        test.EditorText()->SetSelection(10, 20);
                        test.Paste(wxString(10, 'b')); // replaces the ten: 1000
                        // The pair -1, -1 selects the whole text in wxWidgets.
                        test.EditorText()->SetSelection(-1, -1);
                        test.Paste(wxString(1000, 'd')); // replaces all: 1000
                        test.EditorText()->SetSelection(0, 1000);
                        // The last character takes two bytes in UTF-8, so this paste would be
                        // refused if the limit were counted in bytes.
                        test.Paste(wxString(999, 'e') + wxUniChar(0x00E9)); // 1000 characters, 1001 bytes
                        test.CloseEditor();
                        test.Click(wxID_SAVE);
                        EXPECT_EQ(test.RowStage(0), STATUS_SAVED);
                    },
                    {{"Warning", {"The pasted text has 11 characters. " + REFUSED}}},
                    [](HostileInput& test)
                    { EXPECT_EQ(StoredValue(test.Database(), "Name"), wxString(999, 'e') + wxUniChar(0x00E9)); }},
        HostileCase{"OverLongFieldIsARowErrorAndNothingIsWritten",
                    "",
                    [](HostileInput& test)
                    {
                        test.Click(wxID_ADD);
                        test.FillOtherFields();
                        // Edit gets 1001 characters into the cell where a paste would have been
                        // refused, so here the check made by Save is the one under test.
                        test.Edit(0, HostileInput::NAME, wxString(1001, 'z'));
                        test.Click(wxID_SAVE);
                        EXPECT_EQ(test.RowStage(0), STATUS_ERROR);
                        // The row's message carries a closing line break, while the box is only
                        // searched for the text before it.
                        EXPECT_EQ(test.Value(0, HostileInput::MESSAGE), "(Row: 0, Col: \"Name\"): " + TOO_LONG + "\n");
                        // The refused value stays in the cell at full length, so the user can
                        // shorten it himself.
                        EXPECT_EQ(test.Value(0, HostileInput::NAME), wxString(1001, 'z'));
                    },
                    {{"Error saving data", {"(Row: 0, Col: \"Name\"): " + TOO_LONG}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 0); }},
        HostileCase{"OpeningAndClosingEditorsLeavesLongAndUnknownValuesAlone",
                    "",
                    [](HostileInput& test)
                    {
                        // Two values far over the limit and two that the test's name calls
                        // unknown. They are stored directly, as they stand for data that did not
                        // come from this page.
                        test.Database().AddQuote(LONG_NAME, wxString(70000, wxUniChar(0xE9)), "Plastic", "XL", "10");
                        test.SearchAll();
                        // An editor that could not hold the value and wrote its own text back on
                        // closing would change the cell and mark the row as modified.
                        for (const int column :
                             {HostileInput::NAME, HostileInput::CUSTOMER, HostileInput::MATERIAL, HostileInput::SIZE})
                        {
                            test.OpenEditor(0, column);
                            test.CloseEditor();
                        }
                        EXPECT_EQ(test.Value(0, HostileInput::NAME), LONG_NAME);
                        EXPECT_EQ(test.Value(0, HostileInput::MATERIAL), "Plastic");
                        // Still idle, so the following Save has nothing to write and raises no
                        // box, although Name is too long to be saved.
                        EXPECT_EQ(test.RowStage(0), STATUS_IDLE);
                        test.Click(wxID_SAVE);
                    },
                    {},
                    [](HostileInput& test)
                    {
                        EXPECT_EQ(StoredValue(test.Database(), "Name"), LONG_NAME);
                        EXPECT_EQ(StoredValue(test.Database(), "Customer"), wxString(70000, wxUniChar(0xE9)));
                        // The SQL operator || joins both columns, so one query checks the two of
                        // them: "Plastic" and "XL" give "PlasticXL".
                        EXPECT_EQ(StoredValue(test.Database(), "Material || Size"), "PlasticXL");
                    }},
        HostileCase{"EditingBesideALongStoredValueIsARowErrorAndNothingIsWritten",
                    "",
                    [](HostileInput& test)
                    {
                        test.Database().AddQuote(LONG_NAME, "Ann", "Wood", "S", "10");
                        test.SearchAll();
                        // Only the customer changes, yet Save checks the whole row and stops at
                        // the untouched name. The new customer must not be written either, so
                        // "Ann" is still stored.
                        test.Edit(0, HostileInput::CUSTOMER, "Bob");
                        test.Click(wxID_SAVE);
                        EXPECT_EQ(test.RowStage(0), STATUS_ERROR);
                    },
                    {{"Error saving data", {"(Row: 0, Col: \"Name\"): " + TOO_LONG}}},
                    [](HostileInput& test)
                    {
                        EXPECT_EQ(StoredValue(test.Database(), "Name"), LONG_NAME);
                        EXPECT_EQ(StoredValue(test.Database(), "Customer"), "Ann");
                    }},
        HostileCase{"TypingOverALongStoredValueReplacesIt",
                    "",
                    [](HostileInput& test)
                    {
                        test.Database().AddQuote(LONG_NAME, "Ann", "Wood", "S", "10");
                        test.SearchAll();
                        test.OpenEditor(0, HostileInput::NAME);
                        // A value over the limit opens as an empty editor, so typing replaces it
                        // instead of adding to it. Closing the editor untouched keeps the value,
                        // as the case on opening and closing shows.
                        EXPECT_EQ(test.EditorText()->GetValue(), "");
                        test.Type("Short");
                        test.CloseEditor();
                        EXPECT_EQ(test.RowStage(0), STATUS_MODIFIED);
                        test.Click(wxID_SAVE);
                        EXPECT_EQ(test.RowStage(0), STATUS_SAVED);
                    },
                    {},
                    [](HostileInput& test) { EXPECT_EQ(StoredValue(test.Database(), "Name"), "Short"); }},
        HostileCase{"FailingSearchWithAHugeValueShowsItShortened",
                    "",
                    [](HostileInput& test)
                    {
                        test.Database().AddQuote("Kept", "Ann", "Wood", "S", "10");
                        // Makes the next search fail in the engine with "no such table: Quotes",
                        // while the row stays readable under the new table name.
                        test.Database().Query("ALTER TABLE Quotes RENAME TO Kept");
                        // The failing statement now involves 60000 characters; the expected
                        // ellipsis and "characters)" show that the box holds a shortened form.
                        test.SetSearchField(COLUMN_NAME, wxString(60000, 'q'));
                        test.SearchAll();
                    },
                    {{"SQL query execution error", {"no such table: Quotes", ELLIPSIS, "characters)"}}},
                    [](HostileInput& test)
                    {
                        // Reads the renamed table, as StoredValue and CountQuotes would look for
                        // Quotes.
                        const auto rows = test.Database().Query("SELECT Name FROM Kept");
                        ASSERT_EQ(rows.size(), 1u);
                        EXPECT_EQ(rows.front().at("Name"), "Kept");
                    }},
        HostileCase{"FailingInsertOfLongValuesShowsThemShortened",
                    "",
                    [](HostileInput& test)
                    {
                        // Lets the page's own checks pass and fails the insert inside the engine,
                        // which is the only way here to reach the report of a failed write.
                        test.Database().Query("CREATE TRIGGER NoWrites BEFORE INSERT ON Quotes BEGIN "
                                              "SELECT RAISE(ABORT, 'disk says no'); END");
                        test.Click(wxID_ADD);
                        test.FillOtherFields();
                        // Exactly at the limit, so that the field check lets it through and the
                        // long text gets as far as the SQL error.
                        test.Edit(0, HostileInput::NAME, wxString(1000, 'w'));
                        // The same length in characters but 2000 bytes in UTF-8, so the shortening
                        // also meets text that is not ASCII.
                        test.Edit(0, HostileInput::CUSTOMER, wxString(1000, wxUniChar(0x05D0)));
                        test.Click(wxID_SAVE);
                        // The row keeps what was typed and says why it was not saved.
                        EXPECT_EQ(test.RowStage(0), STATUS_ERROR);
                    },
                    {{"SQL query execution error", {"disk says no", ELLIPSIS, "characters)"}},
                     {"Error", {"These rows were not saved:", "(Row: 0) Not saved: SQL error: disk says no"}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 0); }},
        HostileCase{"DeleteQuestionWithALongNameFits",
                    "",
                    [](HostileInput& test)
                    {
                        test.Database().AddQuote(LONG_NAME, "Ann", "Wood", "S", "10");
                        test.SearchAll();
                        test.SelectRows({0});
                        // No answer was queued, so the question is answered No and the quote with
                        // its long name must still be stored.
                        test.Click(wxID_DELETE);
                    },
                    {{"Are you sure?", {"Name: \"nnnn", ELLIPSIS, "characters)"}}},
                    [](HostileInput& test) { EXPECT_EQ(StoredValue(test.Database(), "Name"), LONG_NAME); }},
        // Every box that lists rows is shortened after about thirty of them and still fits a small screen.
        HostileCase{"ClearQuestionListingSixtyRowsIsShortened",
                    "",
                    [](HostileInput& test)
                    {
                        test.AddRows(60);
                        // The new rows are unsaved, so Clear asks first. The question is answered
                        // No by default, which is why all sixty rows remain.
                        test.Click(wxID_CLEAR);
                        EXPECT_EQ(test.Rows(), 60);
                    },
                    {{"Are you sure?", {"want to clear?\n\n0\n1\n", ELLIPSIS, "more lines)"}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 0); }},
        HostileCase{"SearchQuestionListingSixtyRowsIsShortened",
                    "",
                    [](HostileInput& test)
                    {
                        test.AddRows(60);
                        // Searching would replace the unsaved rows, so it asks as Clear does, and
                        // the default No keeps them.
                        test.SearchAll();
                        EXPECT_EQ(test.Rows(), 60);
                    },
                    {{"Are you sure?", {"want to search?\n\n0\n1\n", ELLIPSIS, "more lines)"}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 0); }},
        HostileCase{"SaveErrorsOfSixtyRowsAreShortened",
                    "",
                    [](HostileInput& test)
                    {
                        test.AddRows(60);
                        test.Click(wxID_SAVE);
                        // The last row is marked as well, so shortening the box does not shorten
                        // the check. The box must also still name row 59, which means its list
                        // does not begin at row 0.
                        EXPECT_EQ(test.RowStage(59), STATUS_ERROR);
                    },
                    {{"Error saving data", {"(Row: 59, Col: \"Name\"): Field must not be empty.", ELLIPSIS,
                                            "more lines)"}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 0); }},
        HostileCase{"DeleteQuestionListingSixtyRowsIsShortened",
                    "",
                    [](HostileInput& test)
                    {
                        test.StoreAndShowQuotes(60);
                        test.SelectAllRows();
                        test.Click(wxID_DELETE);
                        // The default answer No leaves the grid as it was, and the database count
                        // confirms it.
                        EXPECT_EQ(test.Rows(), 60);
                    },
                    {{"Are you sure?", {"(Row: 0, ID: 60): Name: \"Q60\"", ELLIPSIS, "more lines)"}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 60); }},
        HostileCase{"DeleteReportOfSixtyKeptRowsIsShortened",
                    "",
                    [](HostileInput& test)
                    {
                        test.StoreAndShowQuotes(60);
                        // An unsaved change in each row makes the page keep all of them even after
                        // a Yes, so the report has sixty lines to shorten.
                        for (int row = 0; row < 60; ++row)
                            test.Edit(row, HostileInput::CUSTOMER, "edited");
                        test.SelectAllRows();
                        // Has to be queued before the click, because the question is raised and
                        // answered inside it. The report that follows needs no answer of its own.
                        test.Answer(wxID_YES);
                        test.Click(wxID_DELETE);
                        EXPECT_EQ(test.Rows(), 60);
                    },
                    {{"Are you sure?", {ELLIPSIS, "more lines)"}},
                     {"Error", {"(Row: 59) Not deleted: the row has unsaved changes.", ELLIPSIS, "more lines)"}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 60); }},
        HostileCase{"PrintRefusalOfSixtyUnsavedRowsIsShortened",
                    "",
                    [](HostileInput& test)
                    {
                        test.AddRows(60);
                        test.SelectAllRows();
                        // New rows were never stored, so printing is refused for all of them; the
                        // last callback therefore looks for a preview window instead of a stored
                        // value.
                        test.RunPrint();
                    },
                    {{"Warning", {"(Row: 0) Save the quote before printing it.", ELLIPSIS, "more lines)"}}},
                    [](HostileInput&) { EXPECT_EQ(HostileInput::FindPreviewFrame(), nullptr); }},
        HostileCase{"ManyBadConfigLinesGiveFiveBoxesOfEachKindAndOneCount",
                    []
                    {
                        std::string lines;
                        // Twenty invalid lines give five boxes, and the other fifteen are only
                        // counted.
                        for (int i = 0; i < 20; ++i)
                            lines += "# note: see: below\n";
                        // The first line opens the section, so seven lines make six repeats: five
                        // boxes and one counted. With the fifteen above that gives "16 more
                        // invalid lines", and 5 + 5 + 1 = 11 boxes in all.
                        for (int i = 0; i < 7; ++i)
                            lines += "[Other]\n";
                        return lines;
                    }(),
                    [](HostileInput& test) { test.SearchAll(); },
                    {{"Warning", {"Invalid format for configuration entry section \"# note: see: below\"."}},
                     {"Warning", {"# note: see: below"}},
                     {"Warning", {"# note: see: below"}},
                     {"Warning", {"# note: see: below"}},
                     {"Warning", {"# note: see: below"}},
                     {"Warning", {"Configuration section \"[Other]\" already parsed. Overwriting..."}},
                     {"Warning", {"[Other]"}},
                     {"Warning", {"[Other]"}},
                     {"Warning", {"[Other]"}},
                     {"Warning", {"[Other]"}},
                     {"Warning", {"16 more invalid lines in config.ini were ignored."}}},
                    [](HostileInput& test) { EXPECT_EQ(test.Database().CountQuotes(), 0); }},
        HostileCase{"MisEncodedDatabasePathUsesNoFile",
                    "DatabasePath: Caf\xE9.db\n",
                    [](HostileInput& test)
                    {
                        // The start-up warning is already recorded by now. The search adds the SQL
                        // error and the Save below adds the refusal, which makes the three
                        // expected boxes.
                        test.SearchAll();
                        test.Click(wxID_ADD);
                        test.Edit(0, HostileInput::NAME, "Q");
                        test.FillOtherFields();
                        test.Click(wxID_SAVE);
                    },
                    {{"Warning",
                      {"The database path is invalid: DatabasePath on line 4 of config.ini is not valid UTF-8 (\"Caf" +
                       wxString(wxUniChar(0xFFFD)) + ".db\"). No database file is used until the setting is fixed."}},
                     {"SQL query execution error", {"The database path is invalid"}},
                     // Without a readable price list the quote has no price, so Save refuses it before writing.
                     {"Error saving data", {"Col: \"Price\"): Field must not be empty."}}},
                    [](HostileInput& test)
                    {
                        // GetAllFiles also looks into subdirectories, so a database created under
                        // a garbled name would be found there too.
                        wxArrayString files;
                        wxDir::GetAllFiles(test.Dir().Path(), &files);
                        EXPECT_EQ(files.size(), 2u) << "only config.ini and quotes.db may exist";
                        // This is the fixture's own quotes.db, which must not have been taken as a
                        // substitute for the invalid path.
                        EXPECT_EQ(test.Database().CountQuotes(), 0);
                    }}),
    [](const testing::TestParamInfo<HostileCase>& param) { return std::string(param.param.name); });

// Needs no page: creating a DataStore is enough to read config.ini and raise the warnings.
TEST(HugeConfig, BadFilesGiveAFewBoxesThatFit)
{
    TempDir dir;
    MessageBoxRecorder boxes;
    std::string notes;
    // Each line has 19 bytes, so the loop ends at 551883 lines, just past ten megabytes.
    while (notes.size() < 10 * 1024 * 1024)
        notes += "# note: see: below\n";
    std::string noise(2 * 1024 * 1024, '\0');
    // A fixed start value gives the same noise in each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (auto& byte : noise)
    {
        // Unsigned arithmetic wraps at 2^32 by definition, which this generator depends on; a
        // signed type would overflow.
        state = state * 1103515245u + 12345u;
        // Takes the top eight bits, because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<char>(state >> 24);
    }
    for (const auto& content : {notes, noise})
    {
        dir.Write("config.ini", content);
        // Drops the boxes of the previous content, so the counts below belong to one file only.
        boxes.Clear();
        DataStore store;
        // At least one line shown in full and the closing count.
        ASSERT_GE(boxes.Count(), 2u);
        // The same ceiling as in the table: five boxes of each of two kinds and one count.
        EXPECT_LE(boxes.Count(), 11u);
        // The number itself is left open, since it differs between the two contents.
        EXPECT_TRUE(boxes.Last().message.EndsWith(" more invalid lines in config.ini were ignored."))
            << boxes.Last().message.Left(300);
        for (const auto& box : boxes.Boxes())
        {
            EXPECT_LE(box.size.GetWidth(), SMALL_SCREEN.GetWidth());
            EXPECT_LE(box.size.GetHeight(), SMALL_SCREEN.GetHeight());
        }
    }
}

namespace
{
class MisEncodedPathBesideAServer : public QuotesPageFixture
{
protected:
    // Set in the constructor because GoogleTest runs that before SetUp and the test body, so the
    // choice is in place before a database or page is made.
    MisEncodedPathBesideAServer() { engineKind = EngineKind::POSTGRES; }
};
} // namespace

// With DatabaseServer set, a DatabasePath line that does not decode is never used: no warning, and searching and
// saving work on the server without any file being made.
TEST_F(MisEncodedPathBesideAServer, IsIgnoredAndTheServerIsUsed)
{
    // The lone byte E9 before a full stop is not valid UTF-8. The line ends in CR LF here, unlike
    // in the table's case.
    CreatePage(false, "DatabasePath: Caf\xE9.db\r\n");
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(startupBoxes.empty()) << startupBoxes.front().message;
    // Goes straight to the server's database; finding it through the page shows that both use the
    // same one.
    db->AddQuote("stored", "Ann", "Wood", "S", "10");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, NAME), "stored");
    // The fixture's helper, not the database's: it enters the quote through the page. The new row
    // is at the top, so its stage is read from row 0.
    AddQuote("typed", "Bob", "Metal", "M");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), STATUS_SAVED);
    EXPECT_EQ(db->CountQuotes(), 2);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().message;
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    // One file and not two as in the table's case, because the quotes are on the server.
    EXPECT_EQ(files.size(), 1u) << "only config.ini may exist";
}

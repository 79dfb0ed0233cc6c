// A quote's life on the quotes page: its Status column, marking quotes sent, accepted or declined, the Status box of
// the search row, validity shown in the grid, the offer after a document, and the totals of the rows shown.
#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "pages/RowHistory.h"
#include "support/QuotesPageFixture.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/tooltip.h>

#include <functional>

namespace
{
const std::string SHOP_CONFIG = "[Shop]\nName: Window panels Ltd\nCurrency: EUR\nValidDays: 30\n";
const wxString OFFER = "Mark the quotes in this document as sent?";
// Today in these tests; quotes generated before 2026/11/17 have run out.
const wxDateTime TODAY(17, wxDateTime::Dec, 2026);
const wxString RECENT = "2026/12/01 10:00:00";
const wxString OLD = "2026/11/16 23:59:59";
} // namespace

class QuoteLife : public EngineQuotesPageFixture
{
protected:
    void SetUp() override
    {
        EngineQuotesPageFixture::SetUp();
        if (IsSkipped())
            return;
        CreatePage(false, SHOP_CONFIG);
        page->SetToday(TODAY);
        page->SetTotalsReporter([this](const wxString& text) { totals = text; });
        // The quotes' customers are not on the Customers page; the documents' tests see to that word.
        boxes.AnswerUnrecordedStartingWith("No address for ", wxID_OK);
        page->SetSaveFileChooser([this](const wxString&, const wxString&, const wxString&) { return pdfPath; });
        pdfPath = dir.File("quote.pdf");
        // Several quotes are one document each, written into a folder.
        page->SetFolderChooser([this](const wxString&) { return pdfFolder; });
        pdfFolder = dir.File("documents");
        wxFileName::Mkdir(pdfFolder);
    }

    /// Adds a stored quote with the status given as SQL (NULL, '', 'Sent', ...) and returns its key.
    long AddStored(const wxString& name, const wxString& statusSql, const wxString& stamp = RECENT,
                   const wxString& price = "10")
    {
        const long key = db->AddQuote(name, "Ann", "Wood", "S", price, stamp);
        db->Query("UPDATE Quotes SET Status = " + statusSql + " WHERE QID = " + FormatKey(key));
        return key;
    }

    static wxString FormatKey(long key) { return wxString::Format("%ld", key); }

    wxString StoredStatus(long key)
    {
        const QueryResult rows = db->Query("SELECT Status FROM Quotes WHERE QID = " + FormatKey(key));
        return rows.empty() ? wxString("(gone)") : rows.front().at(COLUMN_STATUS);
    }

    int RowOf(long key) const
    {
        for (int row = 0; row < Rows(); ++row)
        {
            if (Cell(row, QID) == FormatKey(key))
                return row;
        }
        return -1;
    }

    void Run(void (QuotesPage::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event(wxEVT_MENU);
        (page->*handler)(event);
    }

    /// The tooltip the grid shows with the mouse over the cell.
    wxString TipOver(int row, int column)
    {
        const wxRect cell = Grid()->CellToRect(row, column);
        const wxPoint at = Grid()->CalcScrolledPosition(cell.GetPosition() + wxPoint(3, 3));
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(at);
        motion.SetEventObject(Grid()->GetGridWindow());
        Grid()->GetGridWindow()->GetEventHandler()->ProcessEvent(motion);
        const wxToolTip* tip = Grid()->GetGridWindow()->GetToolTip();
        return tip ? tip->GetTip() : wxString();
    }

    wxString totals;
    wxString pdfPath;
    wxString pdfFolder;
};

// Without debug the Status column is shown after Updated, offers the four stages, and shows a quote without a stage
// as a draft.
TEST_P(QuoteLife, TheStatusColumnShowsAndOffersTheStages)
{
    AddStored("Q", "NULL");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Grid()->GetColLabelValue(STATUS), "Status");
    EXPECT_GE(Grid()->GetColSize(STATUS), 100);
    EXPECT_EQ(ChoicesOffered(0, STATUS), QUOTE_STATUSES);
    EXPECT_EQ(Cell(0, STATUS), "NULL") << "the cell keeps what is stored";
    EXPECT_EQ(page->ShownStatus(0), "Draft");
}

// Each stored stage through an edit and Save, the offer after a document, Delete and Clear: a quote without a stage
// is stored as a draft once saved again; only drafts are offered to be marked sent.
TEST_P(QuoteLife, EachStageThroughSaveDocumentDeleteAndClear)
{
    const struct
    {
        const char* stored; // as SQL
        const char* shown;
        const char* afterSave;
        bool offered;
    } cases[] = {
        {"NULL", "Draft", "Draft", true},
        {"''", "Draft", "Draft", true},
        {"'Draft'", "Draft", "Draft", true},
        {"'Sent'", "Sent", "Sent", false},
        {"'Accepted'", "Accepted", "Accepted", false},
        {"'Declined'", "Declined", "Declined", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        const long key = AddStored("Q", c.stored);
        Click(wxID_FIND);
        int row = RowOf(key);
        ASSERT_GE(row, 0);
        EXPECT_EQ(page->ShownStatus(row), c.shown);

        Edit(row, NAME, "Q edited");
        EXPECT_EQ(Stage(row), "2-MODIFIED-");
        boxes.Clear();
        Click(wxID_SAVE);
        EXPECT_EQ(boxes.Count(), 0u) << (boxes.Count() ? boxes.Last().message : "");
        EXPECT_EQ(Stage(row), "5-SAVED-");
        EXPECT_EQ(StoredStatus(key), c.afterSave);

        // The just-saved row goes into a document; No leaves the stage as it is.
        SelectRows({row});
        if (c.offered)
            boxes.QueueAnswer(wxID_NO);
        Run(&QuotesPage::OnExportQuotesPdf);
        EXPECT_TRUE(wxFileExists(pdfPath));
        ASSERT_EQ(boxes.Count(), c.offered ? 1u : 0u);
        if (c.offered)
        {
            EXPECT_EQ(boxes.Last().message, OFFER);
            EXPECT_EQ(boxes.Last().caption, "Tessaly");
            EXPECT_TRUE(boxes.Last().style & wxYES_NO);
            EXPECT_FALSE(boxes.Last().style & wxNO_DEFAULT) << "Yes is the default";
        }
        EXPECT_EQ(StoredStatus(key), c.afterSave);
        wxRemoveFile(pdfPath);

        // Delete removes a quote whatever its stage; Clear then asks nothing.
        row = RowOf(key);
        SelectRows({row});
        boxes.Clear();
        boxes.QueueAnswer(wxID_YES);
        Click(wxID_DELETE);
        EXPECT_EQ(StoredStatus(key), "(gone)");
        boxes.Clear();
        Click(wxID_CLEAR);
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(Rows(), 0);
    }
}

// Yes marks the document's drafts sent and saves them at once; No and Escape (Cancel) change nothing; a quote that
// was accepted stays accepted.
TEST_P(QuoteLife, TheOfferAfterADocumentMarksItsDraftsSent)
{
    const struct
    {
        int answer;
        const char* draftsAfter;
    } cases[] = {{wxID_YES, "Sent"}, {wxID_NO, "NULL"}, {wxID_CANCEL, "NULL"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        db->Query("DELETE FROM Quotes");
        const long first = AddStored("A", "NULL");
        const long accepted = AddStored("B", "'Accepted'");
        const long second = AddStored("C", "NULL");
        const long other = AddStored("D", "NULL");
        Click(wxID_FIND);
        SelectRows({RowOf(first), RowOf(accepted), RowOf(second)});
        boxes.Clear();
        boxes.QueueAnswer(c.answer);
        Run(&QuotesPage::OnExportQuotesPdf);
        ASSERT_EQ(boxes.Count(), 1u) << "one offer for the documents of all three quotes";
        EXPECT_EQ(boxes.Last().message, OFFER);
        for (const long key : {first, accepted, second})
            EXPECT_TRUE(wxFileExists(pdfFolder + "/Quote-" + FormatKey(key) + "-Ann.pdf")) << key;
        EXPECT_EQ(StoredStatus(first), c.draftsAfter);
        EXPECT_EQ(StoredStatus(second), c.draftsAfter);
        EXPECT_EQ(StoredStatus(accepted), "Accepted");
        EXPECT_EQ(StoredStatus(other), "NULL");
        const bool marked = c.answer == wxID_YES;
        EXPECT_EQ(Stage(RowOf(first)), marked ? "5-SAVED-" : "1-IDLE-");
        EXPECT_EQ(Stage(RowOf(other)), "1-IDLE-");
        for (const long key : {first, accepted, second})
            wxRemoveFile(pdfFolder + "/Quote-" + FormatKey(key) + "-Ann.pdf");
    }
}

// Marking saves the marked rows at once, through Save's checks; the page's other unsaved rows stay unsaved. The
// cursor's row is marked when nothing is selected, also a row that was just saved.
TEST_P(QuoteLife, MarkingSavesOnlyTheMarkedRows)
{
    const long first = AddStored("A", "NULL");
    const long accepted = AddStored("B", "'Accepted'");
    const long edited = AddStored("C", "NULL");
    Click(wxID_FIND);
    Edit(RowOf(edited), NAME, "C edited");
    AddQuote("New", "Bob", "Wood", "S");
    SelectRows({RowOf(first), RowOf(accepted)});
    boxes.Clear();
    Run(&QuotesPage::OnMarkSent);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(StoredStatus(first), "Sent");
    EXPECT_EQ(StoredStatus(accepted), "Sent");
    EXPECT_EQ(Stage(RowOf(first)), "5-SAVED-");
    EXPECT_EQ(Stage(RowOf(edited)), "2-MODIFIED-");
    EXPECT_EQ(db->Query("SELECT Name FROM Quotes WHERE QID = " + FormatKey(edited)).front().at(COLUMN_NAME), "C");
    EXPECT_EQ(Stage(0), "0-NEW-");
    EXPECT_EQ(db->CountQuotes(), 3);

    Grid()->ClearSelection();
    Grid()->SetGridCursor(RowOf(first), NAME);
    Run(&QuotesPage::OnMarkAccepted);
    EXPECT_EQ(StoredStatus(first), "Accepted");
    Run(&QuotesPage::OnMarkDeclined);
    EXPECT_EQ(StoredStatus(first), "Declined");
    EXPECT_EQ(Stage(RowOf(edited)), "2-MODIFIED-");

    // A new row is saved as Save would save it, with its stage.
    Grid()->SetGridCursor(0, NAME);
    Run(&QuotesPage::OnMarkSent);
    EXPECT_EQ(db->CountQuotes(), 4);
    EXPECT_EQ(db->Query("SELECT Status FROM Quotes WHERE Name = 'New'").front().at(COLUMN_STATUS), "Sent");
}

// Changing the stage in the grid is an edit like any other: the row turns modified, Undo takes it back, Save writes it
// only while nobody else changed the quote.
TEST_P(QuoteLife, ChangingTheStageIsAnEditWithTheConflictCheck)
{
    const long key = AddStored("A", "NULL");
    Click(wxID_FIND);
    Edit(0, STATUS, "Accepted");
    EXPECT_EQ(Stage(0), "2-MODIFIED-");
    db->Query("UPDATE Quotes SET Customer = 'Bea', DateTimeUpdated = '2026/12/02 10:00:00' WHERE QID = " +
              FormatKey(key));
    boxes.Clear();
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Write conflict");
    EXPECT_EQ(StoredStatus(key), "NULL");

    // Like Save, marking passes over a row in conflict until the user has chosen a version.
    boxes.Clear();
    Run(&QuotesPage::OnMarkSent);
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    EXPECT_EQ(Cell(0, STATUS), "Accepted");
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(StoredStatus(key), "NULL");

    // Marking a quote another user changed meanwhile is a write conflict, as for Save.
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_FIND);
    db->Query("UPDATE Quotes SET Customer = 'Cy', DateTimeUpdated = '2026/12/03 10:00:00' WHERE QID = " +
              FormatKey(key));
    boxes.Clear();
    Grid()->SetGridCursor(0, NAME);
    Run(&QuotesPage::OnMarkSent);
    EXPECT_EQ(Stage(0), "3-OBSOLETE-");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Write conflict");
    EXPECT_EQ(StoredStatus(key), "NULL");
}

// A duplicate is the same offer, whatever its stage.
TEST_P(QuoteLife, TheDuplicateCheckLeavesTheStageOut)
{
    AddStored("A", "'Sent'");
    page->ReloadPriceList();
    const wxString price = store->PriceFor("Wood", "S");
    db->Query("UPDATE Quotes SET Price = '" + price + "'");
    AddQuote("A", "Ann", "Wood", "S");
    Edit(0, STATUS, "Accepted");
    Click(wxID_SAVE);
    EXPECT_EQ(Stage(0), "4-ERROR-");
    EXPECT_TRUE(Cell(0, MESSAGE).StartsWith("Not saved: stored quote ID ")) << Cell(0, MESSAGE);
    EXPECT_EQ(db->CountQuotes(), 1);
}

// A sent quote past its validity shows so, with the day it expired; the Status box finds each stage.
TEST_P(QuoteLife, ExpiredQuotesShowAndAreFound)
{
    AddStored("no status", "NULL");
    AddStored("draft", "'Draft'", OLD);
    AddStored("sent", "'Sent'", "2026/11/17 00:00:00");
    AddStored("sent long ago", "'Sent'", OLD);
    AddStored("accepted", "'Accepted'", OLD);
    AddStored("declined", "'Declined'");
    const struct
    {
        const char* choice;
        std::vector<wxString> names;
    } cases[] = {
        {"-all-", {"declined", "accepted", "sent long ago", "sent", "draft", "no status"}},
        {"Draft", {"draft", "no status"}},
        {"Sent", {"sent"}},
        {"Expired", {"sent long ago"}},
        {"Accepted", {"accepted"}},
        {"Declined", {"declined"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.choice);
        SetSearchField(COLUMN_STATUS, c.choice);
        Click(wxID_FIND);
        std::vector<wxString> names;
        for (int row = 0; row < Rows(); ++row)
            names.push_back(Cell(row, NAME));
        EXPECT_EQ(names, c.names);
    }
    SetSearchField(COLUMN_STATUS, "Expired");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(page->ShownStatus(0), "Sent (expired)");
    EXPECT_EQ(Cell(0, STATUS), "Sent") << "the stored stage stays";
    EXPECT_EQ(TipOver(0, STATUS), "Expired on 2026/12/17");
    EXPECT_EQ(TipOver(0, NAME), "");

    // Reset puts the box back to every stage.
    Click(wxID_RESET);
    Click(wxID_FIND);
    EXPECT_EQ(Rows(), 6);
}

// The totals follow every change of the rows shown: Search, status change, Add, Undo and Redo, Revert row, Save,
// marking, Delete, a reload as after a restore, and Clear.
TEST_P(QuoteLife, TotalsFollowTheRowsShown)
{
    const long draft = AddStored("A", "NULL", RECENT, "1000");
    AddStored("B", "'Sent'", RECENT, "230");
    AddStored("C", "'Sent'", OLD, "999");
    const long accepted = AddStored("D", "'Accepted'", OLD, "4560");
    AddStored("E", "'Draft'", RECENT, "call us");
    // Undo and Redo hand what follows every row to the event loop, so that holding Ctrl+Z works it out once.
    const auto undo = [this]
    {
        ASSERT_TRUE(page->GetHistory().Undo());
        wxTheApp->ProcessPendingEvents();
    };
    const auto redo = [this]
    {
        ASSERT_TRUE(page->GetHistory().Redo());
        wxTheApp->ProcessPendingEvents();
    };
    const struct
    {
        const char* step;
        std::function<void()> act;
        const char* count;
        const char* open;
        const char* accepted;
    } steps[] = {
        {"search", [this] { Click(wxID_FIND); }, "5 quotes", "1230", "4560"},
        {"status changed", [this, draft] { Edit(RowOf(draft), STATUS, "Accepted"); }, "5 quotes", "230", "5560"},
        {"undo of the status change", undo, "5 quotes", "1230", "4560"},
        {"redo of the status change", redo, "5 quotes", "230", "5560"},
        {"revert row",
         [this, draft]
         {
             SelectRows({RowOf(draft)});
             wxCommandEvent event(wxEVT_MENU);
             page->OnRevertRow(event);
         },
         "5 quotes", "1230", "4560"},
        {"undo of the revert", undo, "5 quotes", "230", "5560"},
        {"a new row", [this] { Click(wxID_ADD); }, "6 quotes", "230", "5560"},
        {"undo of the new row", undo, "5 quotes", "230", "5560"},
        {"redo of the new row", redo, "6 quotes", "230", "5560"},
        {"undo of the new row again", undo, "5 quotes", "230", "5560"},
        {"save", [this] { Click(wxID_SAVE); }, "5 quotes", "230", "5560"},
        {"marked declined",
         [this, draft]
         {
             SelectRows({RowOf(draft)});
             Run(&QuotesPage::OnMarkDeclined);
         },
         "5 quotes", "230", "4560"},
        {"delete",
         [this, draft]
         {
             SelectRows({RowOf(draft)});
             boxes.QueueAnswer(wxID_YES);
             Click(wxID_DELETE);
         },
         "4 quotes", "230", "4560"},
        {"reloaded as after a restore",
         [this, accepted]
         {
             db->Query("DELETE FROM Quotes WHERE QID = " + FormatKey(accepted));
             page->LoadQuery(page->BuildSearchQuery());
         },
         "3 quotes", "230", "0"},
        {"clear", [this] { Click(wxID_CLEAR); }, "0 quotes", "0", "0"},
    };
    const wxString dot = wxString::FromUTF8(" \xC2\xB7 ");
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        step.act();
        EXPECT_EQ(totals, wxString(step.count) + dot + "open " + step.open + " EUR" + dot + "accepted " +
                              step.accepted + " EUR");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, QuoteLife, testing::ValuesIn(AllEngines()), EngineCaseName);

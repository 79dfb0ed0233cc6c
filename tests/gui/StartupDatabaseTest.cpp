// The database file at start-up: a missing one is created with the tables, one without them is offered the tables
// with one question, and a file that has them is never touched.
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "pages/QuotesPage.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ctrlsub.h>
#include <wx/textentry.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <fstream>
#include <sstream>

namespace
{
// Each test puts a database file into a known state, starts the main window on it and then checks
// the message boxes, the status bar and the file itself. The fixture's Start writes config.ini,
// builds the store and the frame and prepares the database, while the checks read the file through
// a separate DataStore or as raw bytes. A test that starts more than once has to destroy the frame
// and run idle processing between rounds, because the fixture holds a single frame pointer.
const wxString FILE_NAME = "quotes.db";
const wxString QUESTION = "The database quotes.db holds no quotes table. Create the tables now?";

// Reads in binary mode so that a before and after comparison shows any changed byte. A file that
// cannot be opened gives an empty string, as an empty file does.
std::string Bytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class StartupDatabaseTest : public testing::Test
{
protected:
    ~StartupDatabaseTest() override
    {
        // Null after a loop has destroyed its own frame, which prevents a second Destroy; an
        // ASSERT that leaves a loop early still gets its frame cleaned up here.
        if (frame)
            frame->Destroy();
        // Destroy only schedules a top-level window for deletion; idle processing deletes it, here
        // while the store and directory members still exist.
        wxTheApp->ProcessIdle();
    }

    /// Starts the main window as the program does, on quotes.db in the working directory.
    void Start(const std::string& extraConfig = std::string())
    {
        dir.Write("config.ini",
                  "[Application]\nDatabasePath: " + FILE_NAME.utf8_string() + "\nDebug: 0\n" + extraConfig);
        store = wxSharedPtr<DataStore>(new DataStore);
        frame = new TessalyFrame(nullptr, "Tessaly", store);
        frame->PrepareDatabase();
    }

    // Also prepares files before a start: it opens its own DataStore on the file for each call, so
    // it does not depend on the store given to the frame.
    QueryResult Query(const wxString& statement)
    {
        DataStore inspector(dir.File(FILE_NAME));
        QueryResult rows;
        wxString error;
        EXPECT_TRUE(inspector.Execute(statement, rows, error)) << error;
        return rows;
    }

    // Every name is followed by a space, so expected lists end in one and a file without tables
    // gives "". Sorting in SQL makes the result independent of creation order.
    wxString TableNames()
    {
        wxString names;
        for (const auto& row : Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            names += row.at("name") + " ";
        return names;
    }

    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }

    /// Searches on the page as the user would and returns what the status bar then says.
    wxString SearchStatus()
    {
        // ProcessEvent runs the handlers before it returns, so the status text can be read
        // straight afterwards.
        wxCommandEvent click(wxEVT_BUTTON, wxID_FIND);
        click.SetEventObject(frame->GetQuotesPage());
        frame->GetQuotesPage()->GetEventHandler()->ProcessEvent(click);
        return Status();
    }

    // Declared first and therefore destroyed last, after the store that works on a file inside it.
    TempDir dir;
    MessageBoxRecorder boxes;
    wxSharedPtr<DataStore> store;
    TessalyFrame* frame = nullptr;
};
} // namespace

TEST_F(StartupDatabaseTest, MissingFileIsCreatedWithTheTablesAndTheStatusBarSaysSo)
{
    Start();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Status(), "Created a new quote database: " + FILE_NAME);
    EXPECT_EQ(TableNames(), "Customers Database Prices QuotePositions Quotes Settings ");
    const QueryResult versions = Query("SELECT Version FROM Database");
    // Must stop the test on an empty result, since versions[0] is read next.
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].at("Version"), "0.4");
    // The page was built before the file existed; it offers the starting price list all the same, before any search.
    const auto* material = dynamic_cast<wxItemContainer*>(
        frame->GetQuotesPage()->GetSearchFields().at(COLUMN_MATERIAL).entry);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetCount(), 3u);
    EXPECT_EQ(store->PriceFor("Wood", "M"), "30");
    EXPECT_EQ(SearchStatus(), "No quotes found.");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(StartupDatabaseTest, FileWithoutQuotesTableAsksOnceAndOnlyYesCreatesTheMissingTables)
{
    struct Case
    {
        const char* name;
        std::string content; // as written before the start; "schema:" runs the statement instead
        int answer;
        const char* tablesAfter;
    };
    const Case cases[] = {
        {"EmptyFileYes", "", wxID_YES, "Customers Database Prices QuotePositions Quotes Settings "},
        {"EmptyFileNo", "", wxID_NO, ""},
        {"EmptyFileClosed", "", wxID_CANCEL, ""},
        {"OnlyDatabaseTableYes",
         "schema:CREATE TABLE Database (DBID INTEGER PRIMARY KEY ASC, Version TEXT, "
         "Status TEXT, DateTimeGenerated TEXT, DateTimeUpdated TEXT); "
         "INSERT INTO Database (Version) VALUES ('0.1')",
         wxID_YES, "Customers Database Prices QuotePositions Quotes Settings "},
        {"OnlyDatabaseTableNo", "schema:CREATE TABLE Database (DBID INTEGER PRIMARY KEY ASC, Version TEXT)", wxID_NO,
         "Database "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRemoveFile(dir.File(FILE_NAME));
        // rfind from position 0 is a prefix test, and substr(7) drops the seven characters of
        // "schema:", leaving the SQL.
        if (c.content.rfind("schema:", 0) == 0)
            Query(wxString::FromUTF8(c.content.substr(7)));
        else
            dir.Write(FILE_NAME, c.content);
        const std::string before = Bytes(dir.File(FILE_NAME));
        boxes.Clear();
        // The question comes up inside Start, so its answer has to be waiting beforehand.
        boxes.QueueAnswer(c.answer);
        Start();

        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, QUESTION);
        // The mask compares just these flags; further style bits do not matter.
        EXPECT_EQ(boxes.Last().style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ(TableNames(), c.tablesAfter);
        if (c.answer == wxID_YES)
        {
            EXPECT_EQ(Status(), "Created the quote tables in " + FILE_NAME);
            // Holds for both Yes cases: an empty file gains one row, and a file that already has
            // its '0.1' row must not get a second.
            EXPECT_EQ(Query("SELECT Version FROM Database").size(), 1u);
            EXPECT_EQ(SearchStatus(), "No quotes found.");
            EXPECT_EQ(boxes.Count(), 1u);
        }
        else
        {
            EXPECT_EQ(Status(), "");
            EXPECT_EQ(Bytes(dir.File(FILE_NAME)), before);
        }
        // The old window has to be gone before the next round replaces the file; the null pointer
        // keeps the destructor from destroying it again.
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

TEST_F(StartupDatabaseTest, FileWithTheTablesOrNotADatabaseIsLeftAlone)
{
    for (const std::string& content : {std::string("schema"), std::string("not a database, just text\n")})
    {
        SCOPED_TRACE(content);
        wxRemoveFile(dir.File(FILE_NAME));
        if (content == "schema")
        {
            // A Quotes table alone, with two columns and no other tables beside it, is enough for
            // the start to ask nothing and change nothing.
            Query("CREATE TABLE Quotes (QID INTEGER PRIMARY KEY ASC, Name TEXT)");
            Query("INSERT INTO Quotes (Name) VALUES ('kept')");
        }
        else
            dir.Write(FILE_NAME, content);
        const std::string before = Bytes(dir.File(FILE_NAME));
        boxes.Clear();
        Start();
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(Status(), "");
        EXPECT_EQ(Bytes(dir.File(FILE_NAME)), before);
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

TEST_F(StartupDatabaseTest, AServerOrAnUnusablePathIsNotAFileToCreate)
{
    // DatabasePath still names quotes.db in this configuration, yet with a server configured no
    // such file may appear.
    Start("DatabaseServer: host=" + dir.File("no-server").utf8_string() + " dbname=tessaly\n");
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(wxFileName::FileExists(dir.File(FILE_NAME)));
    EXPECT_EQ(Status(), "");
}

// Tests of the main window's schema maintenance handlers: setup and dropping of the tables.
#include "app/CommandIds.h"
#include "app/TessalyFrame.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Calls the main window's setup and drop handlers directly and checks what they did in two ways:
// through the message boxes caught by the recorder, and through a second DataStore, the inspector,
// opened on the same SQLite file in a temporary directory. The fixture writes the configuration,
// builds the frame and gives the tests small helpers that run statements or press a handler. Setup
// tests compare the stored schema with the CREATE texts below. Drop tests run those same texts
// through the inspector to build the starting schema, so a changed schema has to be changed here
// too.
const wxString DATABASE_FILE = "quotes.db";
const wxString SUCCESS_CAPTION = "BISMILLAAHIRRAHMAANIRRAHEEM";
const wxString SQL_ERROR_CAPTION = "SQL query execution error";
// Compared character by character with the text SQLite stored, so spacing and letter case count.
// Adjacent literals join without a separator, which is why a blank sits inside the quotes at each
// break.
const wxString CREATE_DATABASE = "CREATE TABLE Database (DBID INTEGER PRIMARY KEY ASC, Version TEXT, Status TEXT, "
                                 "DateTimeGenerated TEXT, DateTimeUpdated TEXT);";
const wxString CREATE_QUOTES =
    "CREATE TABLE Quotes (QID INTEGER PRIMARY KEY ASC, Name TEXT, Customer TEXT, Material "
    "TEXT, Size TEXT, Price TEXT, Status TEXT, DateTimeGenerated TEXT, DateTimeUpdated TEXT, Quantity TEXT DEFAULT "
    "'1', Total TEXT);";
const wxString CREATE_PRICES =
    "CREATE TABLE Prices (PID INTEGER PRIMARY KEY ASC, Material TEXT, Size TEXT, Price TEXT, "
    "Status TEXT, DateTimeGenerated TEXT, DateTimeUpdated TEXT);";
const wxString CREATE_CUSTOMERS = "CREATE TABLE Customers (CID INTEGER PRIMARY KEY ASC, Name TEXT, Address TEXT, Email "
                                  "TEXT, Phone TEXT, Status TEXT, DateTimeGenerated TEXT, DateTimeUpdated TEXT);";
const wxString CREATE_POSITIONS =
    "CREATE TABLE QuotePositions (PosID INTEGER PRIMARY KEY ASC, QID INTEGER NOT NULL, Position TEXT, Description "
    "TEXT, Material TEXT, Size TEXT, Quantity TEXT DEFAULT '1', Price TEXT, Status TEXT, DateTimeGenerated TEXT, "
    "DateTimeUpdated TEXT);";
// Used to prepare the drop case with all six tables. The setup test checks Settings by table name
// and leaves its CREATE text out of the comparison.
const wxString CREATE_SETTINGS = "CREATE TABLE Settings (SetID INTEGER PRIMARY KEY ASC, Setting TEXT, SettingValue "
                                 "TEXT DEFAULT '', DateTimeUpdated TEXT);";
// The order decides what is left after a failure: the statements run from left to right and stop
// at the first missing table. The text also has to match the query quoted in the error box,
// including the missing blanks between statements.
const wxString DROP_ALL = "DROP TABLE Database;DROP TABLE Quotes;DROP TABLE Prices;DROP TABLE Customers;DROP TABLE "
                          "QuotePositions;DROP TABLE Settings;";
// Sorted as ORDER BY name returns them, because the vectors are compared in order. QuotePositions
// comes before Quotes since capital P sorts before small s.
const std::vector<wxString> ALL_TABLES = {"Customers", "Database", "Prices", "QuotePositions", "Quotes", "Settings"};

// wxMessageBox adds an information icon to boxes that name none, so that bit is left out.
long MeaningfulStyle(long style)
{
    // Other bits outside the mask are dropped too, for example wxNO_DEFAULT, so a comparison made
    // through this function does not notice a changed default button.
    return style & (wxOK | wxCANCEL | wxYES_NO | wxCENTRE | wxICON_ERROR | wxICON_WARNING | wxICON_QUESTION);
}

size_t CountOccurrences(const wxString& text, const wxString& part)
{
    size_t count = 0;
    // Continues behind each hit, so overlapping hits count once: "aa" is found twice in "aaaa".
    // The part must not be empty, or the position would stop advancing and the loop would not end.
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

class SchemaHandlersTest : public testing::Test
{
protected:
    SchemaHandlersTest() : inspector(dir.File(DATABASE_FILE))
    {
        // The configuration gives the bare file name while the inspector uses the full path in the
        // temporary directory. Both have to lead to the same file, or the checks would look at a
        // different database from the one the handlers change.
        dir.Write("config.ini", "[Application]\nDatabasePath: " + DATABASE_FILE.ToStdString() + "\nDebug: 0\n");
        frame = new TessalyFrame(nullptr, "Tessaly", wxSharedPtr<DataStore>(new DataStore));
    }

    ~SchemaHandlersTest() override
    {
        // Destroy on a top-level window only schedules the deletion; the idle processing that
        // follows carries it out. Both run in the destructor body, so the frame is gone before the
        // recorder and the directory are destroyed.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    void RunSetup()
    {
        wxCommandEvent click(wxEVT_BUTTON, ID_SETUP);
        frame->SetupDatabase(click);
    }

    /// Presses the strip's Delete and answers its question with answer.
    void RunDrop(int answer = wxID_YES)
    {
        // Queued before the call because the handler asks its question while it runs.
        recorder.QueueAnswer(answer);
        wxCommandEvent click(wxEVT_BUTTON, ID_DELETE);
        frame->DropTables(click);
    }

    QueryResult Query(const wxString& statement)
    {
        QueryResult rows;
        wxString error;
        // A failed statement marks the test as failed but does not stop it, so the caller goes on
        // with whatever rows were filled in.
        EXPECT_TRUE(inspector.Execute(statement, rows, error)) << error;
        return rows;
    }

    /// The error text the engine gives for a statement that is expected to fail now.
    wxString FailureOf(const wxString& statement)
    {
        QueryResult rows;
        wxString error;
        // The statement really runs, so the database must already be in the state that makes it
        // fail. A CREATE for a missing table would succeed and change the schema under test.
        EXPECT_FALSE(inspector.Execute(statement, rows, error));
        return error;
    }

    std::vector<wxString> TableNames()
    {
        std::vector<wxString> names;
        for (const auto& row : Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            names.push_back(row.at("name"));
        return names;
    }

    std::vector<wxString> VersionRows()
    {
        std::vector<wxString> rows;
        for (const auto& row : Query("SELECT * FROM Database ORDER BY DBID"))
            rows.push_back(row.at("DBID") + " " + row.at("Version") + " " + row.at("Status") + " " +
                           row.at("DateTimeGenerated") + " " + row.at("DateTimeUpdated"));
        return rows;
    }

    // Must stay declared before the inspector, whose initializer asks it for the path; members are
    // built in the order of declaration.
    TempDir dir;
    MessageBoxRecorder recorder;
    DataStore inspector;
    TessalyFrame* frame = nullptr;
};

TEST_F(SchemaHandlersTest, SetupOnNewFileCreatesSchemaAndReportsSuccess)
{
    // Secures the starting point: building the inspector and the frame has not created the file
    // yet.
    ASSERT_FALSE(wxFileExists(dir.File(DATABASE_FILE)));
    RunSetup();

    // Has to come before the first query, because the inspector creates a missing file itself when
    // it runs a statement.
    EXPECT_TRUE(wxFileExists(dir.File(DATABASE_FILE)));
    EXPECT_EQ(ALL_TABLES, TableNames());
    // The engine keeps each table's CREATE text without the closing semicolon.
    const auto stored = Query("SELECT sql FROM sqlite_master WHERE type = 'table'");
    for (const wxString& create : {CREATE_DATABASE, CREATE_QUOTES, CREATE_PRICES, CREATE_CUSTOMERS, CREATE_POSITIONS})
    {
        const bool found = std::any_of(stored.begin(), stored.end(),
                                       [&](const QueryRow& row) { return row.at("sql") + ";" == create; });
        EXPECT_TRUE(found) << create;
    }
    // One row with DBID 1 and version 0.4, followed by Status and the two dates, all three reading
    // NULL.
    EXPECT_EQ((std::vector<wxString>{"1 0.4 NULL NULL NULL"}), VersionRows());
    EXPECT_EQ(6u, Query("SELECT * FROM Prices").size());

    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ("ALHAMDOLILLAAH, database setup successful.", recorder.Last().message);
    EXPECT_EQ(SUCCESS_CAPTION, recorder.Last().caption);
    EXPECT_EQ(wxOK | wxCENTRE, MeaningfulStyle(recorder.Last().style));
}

TEST_F(SchemaHandlersTest, SetupAgainReportsEveryCreateErrorInOneBoxAndAddsNoVersionRowOrPrices)
{
    RunSetup();
    recorder.Clear();
    RunSetup();

    ASSERT_EQ(1u, recorder.Count());
    const wxString& message = recorder.Last().message;
    // The errors are joined without a separator, so the complete first error is directly followed
    // by the start of the second. Running the same CREATE through the inspector yields the
    // engine's exact wording for the first part.
    EXPECT_TRUE(message.StartsWith(FailureOf(CREATE_DATABASE) +
                                   "SQL error: table Quotes already exists\n\nQuery: CREATE TABLE Quotes ("))
        << message;
    // The box shortens the long statements (and the error run together with one); each failure still shows once,
    // in order.
    const wxString failures[] = {"table Database already exists", "table Quotes already exists",
                                 "Query: CREATE TABLE Prices (", "Query: CREATE TABLE Customers (",
                                 "table QuotePositions"};
    size_t at = 0;
    for (const wxString& failure : failures)
    {
        EXPECT_EQ(1u, CountOccurrences(message, failure)) << failure;
        const size_t found = message.find(failure);
        EXPECT_TRUE(found != wxString::npos && found >= at) << failure;
        // After a miss the last good position is kept, so the remaining failures are still checked
        // for order.
        at = found == wxString::npos ? at : found;
    }
    // Still six and not twelve: the second run did not insert the prices again.
    EXPECT_EQ(6u, Query("SELECT * FROM Prices").size());
    EXPECT_EQ(wxMessageBoxCaptionStr, recorder.Last().caption);
    EXPECT_EQ(wxOK | wxCENTRE, MeaningfulStyle(recorder.Last().style));

    EXPECT_EQ((std::vector<wxString>{"1 0.4 NULL NULL NULL"}), VersionRows());
}

TEST_F(SchemaHandlersTest, DropReportsOutcomeForEachStartingSchema)
{
    struct Case
    {
        const char* name;
        std::vector<wxString> prepare;
        bool succeeds;
        std::vector<wxString> tablesLeft;
    };
    // Drops made before the failing one stay in effect. With Settings missing, five drops succeed
    // and the sixth fails, so nothing is left. With just Quotes present, the very first drop, of
    // Database, fails and Quotes survives.
    const Case cases[] = {
        {"all six tables",
         {CREATE_DATABASE, CREATE_QUOTES, CREATE_PRICES, CREATE_CUSTOMERS, CREATE_POSITIONS, CREATE_SETTINGS},
         true,
         {}},
        {"settings missing",
         {CREATE_DATABASE, CREATE_QUOTES, CREATE_PRICES, CREATE_CUSTOMERS, CREATE_POSITIONS},
         false,
         {}},
        {"positions missing", {CREATE_DATABASE, CREATE_QUOTES, CREATE_PRICES, CREATE_CUSTOMERS}, false, {}},
        {"Customers missing", {CREATE_DATABASE, CREATE_QUOTES, CREATE_PRICES}, false, {}},
        {"no tables", {}, false, {}},
        {"Quotes missing", {CREATE_DATABASE}, false, {}},
        {"Database missing", {CREATE_QUOTES}, false, {"Quotes"}},
    };
    const wxString drop = DROP_ALL;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so each begins without a file. The result is ignored
        // because the first pass has nothing to remove.
        wxRemoveFile(dir.File(DATABASE_FILE));
        recorder.Clear();
        for (const auto& statement : c.prepare)
            Query(statement);

        RunDrop();

        EXPECT_EQ(c.tablesLeft, TableNames());
        // The question is the first box and the outcome the second.
        ASSERT_EQ(2u, recorder.Count());
        const RecordedBox& box = recorder.Last();
        if (c.succeeds)
        {
            EXPECT_EQ("ALHAMDOLILLAAH, tables dropped successfully.\n\n", box.message);
            EXPECT_EQ(wxMessageBoxCaptionStr, box.caption);
            EXPECT_EQ(wxOK | wxCENTRE, MeaningfulStyle(box.style));
        }
        else
        {
            // Both the engine's error text and the box itself end with the statement.
            EXPECT_EQ(2u, CountOccurrences(box.message, drop)) << box.message;
            EXPECT_TRUE(box.message.EndsWith("\n\nQuery: " + drop)) << box.message;
            EXPECT_EQ(SQL_ERROR_CAPTION, box.caption);
            EXPECT_EQ(wxOK | wxCENTRE | wxICON_ERROR, MeaningfulStyle(box.style));
        }
    }
}
TEST_F(SchemaHandlersTest, DropAsksFirstAndOnlyYesDropsTheTables)
{
    RunSetup();
    // A marker row: finding it later shows that the table was left alone, not dropped and created
    // again.
    Query("INSERT INTO Quotes (Name) VALUES ('kept')");
    // Cancel is what Escape or the question's close box gives.
    for (const int answer : {wxID_NO, wxID_CANCEL})
    {
        SCOPED_TRACE(answer);
        recorder.Clear();
        RunDrop(answer);
        ASSERT_EQ(1u, recorder.Count());
        EXPECT_EQ("All quotes would be permanently deleted from the database. Are you sure?", recorder.Last().message);
        EXPECT_EQ("Are you sure?", recorder.Last().caption);
        EXPECT_EQ(wxYES_NO | wxICON_WARNING, MeaningfulStyle(recorder.Last().style));
        EXPECT_EQ(ALL_TABLES, TableNames());
        EXPECT_EQ(1u, Query("SELECT * FROM Quotes").size());
    }

    RunDrop(wxID_YES);
    // The question from the Cancel round is still recorded, and this run adds its own question and
    // the outcome.
    ASSERT_EQ(3u, recorder.Count());
    EXPECT_EQ("ALHAMDOLILLAAH, tables dropped successfully.\n\n", recorder.Last().message);
    EXPECT_TRUE(TableNames().empty());
}
} // namespace

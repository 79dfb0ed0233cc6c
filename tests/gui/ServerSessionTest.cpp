// The program's session on a server: typed text stays text after the server stops reading standard strings, a
// statement that runs too long ends in the SQL error box, and the strip's Delete names the server it would empty.
#include "app/CommandIds.h"
#include "app/TessalyFrame.h"
#include "constants/GeneralConstants.h"
#include "support/QuotesPageFixture.h"

#include <libpq-fe.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>
#include <wx/utils.h>

namespace
{
// With backslashes read as escapes, each of these would end its literal early and run the rest as SQL.
const std::vector<wxString> PAYLOADS = {"\\' OR 1=1; CREATE TABLE pwned(); --", "\\'); DROP TABLE Quotes; --",
                                        "ends with a backslash\\", "\\\\''\\' || (SELECT 1) || '"};

// Turns the setting off for the whole server, as an administrator would with ALTER SYSTEM and a reload, and
// back on at the end. Waits until new sessions see it off, so the running one has been told too.
class ServerStringsOff
{
public:
    explicit ServerStringsOff(DataStore& adminStore) : admin(adminStore)
    {
        Run("ALTER SYSTEM SET standard_conforming_strings = off");
        Run("SELECT pg_reload_conf()");
        for (int attempt = 0; attempt < 100 && !NewSessionsReadEscapes(); ++attempt)
            wxMilliSleep(50);
        EXPECT_TRUE(NewSessionsReadEscapes()) << "the server setting did not change";
    }

    ~ServerStringsOff()
    {
        Run("ALTER SYSTEM RESET standard_conforming_strings");
        Run("SELECT pg_reload_conf()");
    }

private:
    void Run(const wxString& statement)
    {
        QueryResult rows;
        wxString error;
        EXPECT_TRUE(admin.Execute(statement, rows, error)) << error;
    }

    // A plain libpq session, which takes the server's setting as it is.
    static bool NewSessionsReadEscapes()
    {
        PGconn* connection = PQconnectdb(TestTarget::ServerConnection().utf8_str());
        const char* value = PQparameterStatus(connection, "standard_conforming_strings");
        const bool off = value && std::string(value) == "off";
        PQfinish(connection);
        return off;
    }

    DataStore& admin;
};

class TypedTextOnServer : public QuotesPageFixture
{
protected:
    TypedTextOnServer() { engineKind = EngineKind::POSTGRES; }

    void SearchFor(const wxString& column, const wxString& value)
    {
        Click(wxID_RESET);
        SetSearchField(column, value);
        Click(wxID_FIND);
    }
};
} // namespace

TEST_F(TypedTextOnServer, StaysTextInEverySearchFieldAndCellAfterTheServerStopsReadingStandardStrings)
{
    CreatePage();
    db->AddQuote("plain", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 1);
    auto admin = target->NewStore();
    ServerStringsOff off(*admin);

    // Inserted (after the duplicate check), then updated over the loaded version, every payload in both cells.
    std::vector<std::pair<wxString, wxString>> expected = {{"plain", "C"}};
    for (const auto& payload : PAYLOADS)
    {
        AddQuote(payload, "c " + payload, "Metal", "L");
        Click(wxID_SAVE);
        ASSERT_EQ(Stage(0), STATUS_SAVED) << Cell(0, MESSAGE);
        Edit(0, CUSTOMER, payload);
        Click(wxID_SAVE);
        ASSERT_EQ(Stage(0), STATUS_SAVED) << Cell(0, MESSAGE);
        expected.emplace_back(payload, payload);
    }
    std::vector<std::pair<wxString, wxString>> stored;
    for (const auto& row : db->Query("SELECT Name, Customer FROM Quotes ORDER BY QID"))
        stored.emplace_back(row.at("Name"), row.at("Customer"));
    EXPECT_EQ(stored, expected);

    // Searched in every text field: each finds exactly the quotes that hold the typed text.
    for (const auto& column : std::vector<wxString>{COLUMN_NAME, COLUMN_CUSTOMER, COLUMN_PRICE})
    {
        for (const auto& payload : PAYLOADS)
        {
            SearchFor(column, payload);
            const int holding =
                static_cast<int>(std::count_if(expected.begin(), expected.end(),
                                               [&](const auto& quote)
                                               {
                                                   const wxString& value =
                                                       column == COLUMN_NAME ? quote.first : quote.second;
                                                   return column != COLUMN_PRICE && value.Contains(payload);
                                               }));
            EXPECT_EQ(Rows(), holding) << column << ": " << payload;
        }
    }
    EXPECT_EQ(boxes.Count(), 0u) << (boxes.Count() > 0 ? boxes.Last().message : wxString());
    EXPECT_EQ(db->Query("SELECT to_regclass('pwned') IS NULL AS missing").at(0).at("missing"), "t");
    EXPECT_EQ(db->CountQuotes(), 1 + static_cast<long>(PAYLOADS.size()));
}

TEST_F(TypedTextOnServer, AStatementThatRunsTooLongEndsInTheSqlErrorBox)
{
    CreatePage();
    db->AddQuote("slow", "C", "Wood", "S", "10");
    db->Query("ALTER TABLE Quotes RENAME TO quotes_stored; CREATE VIEW Quotes AS SELECT q.* FROM quotes_stored q, "
              "pg_sleep(2)");
    // The program's own limit is 30 seconds; the session is given a shorter one so that the test stays quick.
    QueryResult rows;
    wxString error;
    ASSERT_TRUE(store->Execute("SET statement_timeout = '200ms'", rows, error)) << error;
    Click(wxID_FIND);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "SQL query execution error");
    EXPECT_TRUE(boxes.Last().message.StartsWith("SQL error: canceling statement due to statement timeout"))
        << boxes.Last().message;
    EXPECT_EQ(Rows(), 0);
}

TEST_F(TypedTextOnServer, StripDeleteNamesTheServerAndDropsOnlyAfterYes)
{
    CreateMainWindow("Debug: 1");
    db->AddQuote("kept", "C", "Wood", "S", "10");
    wxRegEx host("host=([^ ]+)");
    ASSERT_TRUE(host.Matches(TestTarget::ServerConnection()));
    const wxString question = "All quotes on the server " + host.GetMatch(TestTarget::ServerConnection(), 1) +
                              "/tessaly would be permanently deleted for every PC that uses it. Are you sure?";
    auto* mainWindow = static_cast<TessalyFrame*>(frame);
    wxCommandEvent click(wxEVT_BUTTON, ID_DELETE);
    for (const int answer : {wxID_CANCEL, wxID_NO})
    {
        boxes.Clear();
        boxes.QueueAnswer(answer);
        mainWindow->DropTables(click);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, question);
        EXPECT_EQ(boxes.Last().caption, "Are you sure?");
        EXPECT_TRUE(boxes.Last().style & wxNO_DEFAULT);
        EXPECT_EQ(db->CountQuotes(), 1);
    }
    boxes.Clear();
    boxes.QueueAnswer(wxID_YES);
    mainWindow->DropTables(click);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().message, "ALHAMDOLILLAAH, tables dropped successfully.\n\n");
    EXPECT_EQ(db->Query("SELECT to_regclass('Quotes') IS NULL AS missing").at(0).at("missing"), "t");
}

/*
 * Gives engine-independent tests a fresh database each, as an SQLite file path or as a PostgreSQL
 * schema of its own. The constructor fills only the members its engine needs; the methods that
 * open engines and stores, write the config entry or word a trigger then branch on the engine
 * kind. On the server the schema is created and dropped through short-lived stores of their own,
 * so stores a test opened on the target should be gone before the target is.
 */
#include "support/TestEngine.h"

#include "data/PostgresEngine.h"
#include "data/SqlText.h"
#include "data/SqliteEngine.h"

#include <wx/ffile.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace
{
// Set by CTest for every test: the file in which the throwaway server's connection string is recorded.
const char SERVER_FILE_VARIABLE[] = "TESSALY_TEST_SERVER";

std::unique_ptr<DataStore> ServerStore(const wxString& connection)
{
    return std::make_unique<DataStore>(std::make_unique<PostgresEngine>(ServerSetting(connection)));
}

void RunOnServer(const wxString& statement)
{
    // A failure is recorded in the running test and execution goes on, which lets the constructor
    // and the destructor of TestTarget call this.
    QueryResult rows;
    wxString error;
    EXPECT_TRUE(ServerStore(TestTarget::ServerConnection())->Execute(statement, rows, error)) << error;
}
} // namespace

std::vector<EngineKind> AllEngines()
{
    return {EngineKind::SQLITE, EngineKind::POSTGRES};
}

std::string EngineName(EngineKind kind)
{
    return kind == EngineKind::SQLITE ? "Sqlite" : "Postgres";
}

std::string EngineCaseName(const testing::TestParamInfo<EngineKind>& info)
{
    return EngineName(info.param);
}

wxString TestTarget::ServerConnection()
{
    const char* file = std::getenv(SERVER_FILE_VARIABLE);
    wxString text;
    // An unset variable and an unreadable file both give empty text, which Available takes as no
    // server in this run.
    if (!file || !wxFFile(wxString::FromUTF8(file)).ReadAll(&text))
        return wxString();
    return text.Trim(true).Trim(false);
}

bool TestTarget::Available(EngineKind kind)
{
    return kind == EngineKind::SQLITE || !ServerConnection().empty();
}

TestTarget::TestTarget(EngineKind engine, const wxString& folder) : kind(engine)
{
    if (kind == EngineKind::SQLITE)
    {
        path = folder + "/quotes.db";
        return;
    }
    // Without a server, schema stays empty, and the destructor then has nothing to drop.
    if (ServerConnection().empty())
        return;
    static std::atomic<int> counter{0};
    // The process id keeps test programs that share the server apart, the counter the targets
    // within one program: test_4711_1, then test_4711_2.
    schema = wxString::Format("test_%ld_%d", static_cast<long>(getpid()), ++counter);
    RunOnServer("CREATE SCHEMA " + schema);
    // With this search_path, table names without a schema resolve to this target's schema on each
    // connection made from the string.
    connection = ServerConnection() + " options='-c search_path=" + schema + "'";
}

TestTarget::~TestTarget()
{
    if (!schema.empty())
        RunOnServer("DROP SCHEMA " + schema + " CASCADE");
}

std::unique_ptr<DatabaseEngine> TestTarget::NewEngine() const
{
    if (kind == EngineKind::SQLITE)
        return std::make_unique<SqliteEngine>(path);
    return std::make_unique<PostgresEngine>(ServerSetting(connection));
}

std::unique_ptr<DataStore> TestTarget::NewStore() const
{
    return kind == EngineKind::SQLITE ? std::make_unique<DataStore>(path) : ServerStore(connection);
}

std::string TestTarget::ConfigEntry() const
{
    return kind == EngineKind::SQLITE ? "DatabasePath: " + path.utf8_string()
                                      : "DatabaseServer: " + connection.utf8_string();
}

wxString TestTarget::AfterCustomerUpdateOfKey1(const wxString& statement) const
{
    if (kind == EngineKind::SQLITE)
        return "CREATE TRIGGER other_user AFTER UPDATE OF Customer ON Quotes WHEN NEW.QID = 1 BEGIN " + statement +
               "; END";
    // PostgreSQL triggers call a function, so two statements are needed. The result of an AFTER
    // row trigger is ignored, hence RETURN NULL.
    return "CREATE FUNCTION other_user() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " + statement +
           "; RETURN NULL; END $$; CREATE TRIGGER other_user AFTER UPDATE OF Customer ON Quotes FOR EACH ROW "
           "WHEN (NEW.QID = 1) EXECUTE FUNCTION other_user()";
}

wxString TestTarget::RefuseDeletes(const wxString& message, long key) const
{
    // Used only for a key above 0; with the default 0 the WHEN clause is left out and each deleted
    // row raises the error.
    const wxString onlyKey = wxString::Format("OLD.QID = %ld", key);
    if (kind == EngineKind::SQLITE)
        return "CREATE TRIGGER keep BEFORE DELETE ON Quotes " + (key > 0 ? "WHEN " + onlyKey + " " : wxString()) +
               "BEGIN SELECT RAISE(ABORT, " + SqlLiteral(message) + "); END";
    return "CREATE FUNCTION keep() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION " +
           SqlLiteral(message) + "; END $$; CREATE TRIGGER keep BEFORE DELETE ON Quotes FOR EACH ROW " +
           (key > 0 ? "WHEN (" + onlyKey + ") " : wxString()) + "EXECUTE FUNCTION keep()";
}

// Copying, creating and filling the benchmark's database through the program's own data store.
#include "BenchDatabase.h"

#include "BenchError.h"

#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "data/PostgresEngine.h"
#include "data/ServerCopy.h"
#include "data/SqlText.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace
{
// Word lists the generated quotes draw from; the customers include letters outside ASCII on purpose.
const char* const ROOMS[] = {"Kitchen", "Living room", "Bedroom",  "Bathroom", "Attic",
                             "Hall",    "Office",      "Workshop", "Studio",   "Porch"};
const char* const PANELS[] = {"window", "skylight", "bay window", "door panel", "transom", "casement"};
const char* const FIRST_NAMES[] = {"Anna",  "Bruno", "Chloé", "Dmitri", "Eva",   "Farid",
                                   "Grace", "Hugo",  "Ines",  "Jonas",  "Kaito", "Zoë"};
const char* const LAST_NAMES[] = {"Müller", "Smith",    "Øberg",  "García",  "Nakamura", "O'Brien", "Rossi", "Novak",
                                  "Dubois", "Kowalski", "Nguyen", "Schmidt", "Larsen",   "Silva",   "Weber"};
// 2020/01/01 08:00:00 UTC; generated stamps follow every 31 seconds, updates up to four days later.
const long FIRST_STAMP = 1577865600;

template <size_t N> std::vector<wxString> Texts(const char* const (&list)[N])
{
    std::vector<wxString> texts;
    for (const char* text : list)
        texts.push_back(wxString::FromUTF8(text));
    return texts;
}

// An SQL expression whose value is texts[index]; the index expression must yield 0 to size - 1.
wxString CaseOf(const wxString& index, const std::vector<wxString>& texts)
{
    wxString sql = "CASE " + index;
    long position = 0;
    for (const auto& text : texts)
        sql += wxString::Format(" WHEN %ld THEN ", position++) + SqlLiteral(text);
    return sql + " END";
}

wxString Stamp(const wxString& seconds)
{
    return "strftime('%Y/%m/%d %H:%M:%S', " + seconds + ", 'unixepoch')";
}

// The Name, Customer, Material and Size expressions of quote number i, each followed by a comma.
wxString GeneratedColumns()
{
    return CaseOf("i % 10", Texts(ROOMS)) + " || ' ' || " + CaseOf("(i / 10) % 6", Texts(PANELS)) + " || ' ' || i, " +
           CaseOf("(i * 7) % 12", Texts(FIRST_NAMES)) + " || ' ' || " + CaseOf("(i / 12) % 15", Texts(LAST_NAMES)) +
           ", " + CaseOf("i % 2", MATERIALS) + ", " + CaseOf("(i / 2) % 3", SIZES) + ", ";
}

// Price (from the material and size picked above) and the two stamps of quote number i.
wxString GeneratedPriceAndStamps(const std::vector<wxString>& prices)
{
    const wxString generated = wxString::Format("%ld + i * 31", FIRST_STAMP);
    return CaseOf("(i % 2) * 3 + (i / 2) % 3", prices) + ", " + Stamp(generated) + ", " +
           Stamp(generated + " + (i % 97) * 3600");
}

// Set once the quotes live on a server: counting then asks the server instead of the file.
wxString serverConnection;

std::unique_ptr<DataStore> OpenStore(const wxString& path)
{
    if (serverConnection.empty())
        return std::make_unique<DataStore>(path);
    return std::make_unique<DataStore>(std::make_unique<PostgresEngine>(ServerSetting(serverConnection)));
}

void Run(const wxString& path, const wxString& statement, QueryResult& rows)
{
    wxString error;
    Expect(OpenStore(path)->Execute(statement, rows, error), error);
}
} // namespace

void BenchDatabase::Copy(const wxString& source, const wxString& target)
{
    Expect(wxFileName::FileExists(source), "no database file " + source);
    Expect(wxCopyFile(source, target, true), "cannot copy " + source + " to " + target);
}

void BenchDatabase::Create(const wxString& path)
{
    DataStore store(path);
    const wxString errors = DatabaseSchema::RunSetup(store);
    Expect(errors.empty(), errors);
}

void BenchDatabase::Generate(const wxString& path, long count, const std::vector<wxString>& prices)
{
    Expect(prices.size() == MATERIALS.size() * SIZES.size(), "one price per material and size is needed");
    const wxString statement =
        wxString::Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %ld) ", count) +
        "INSERT INTO " + TABLE_QUOTES + " (" + COLUMN_NAME + ", " + COLUMN_CUSTOMER + ", " + COLUMN_MATERIAL + ", " +
        COLUMN_SIZE + ", " + COLUMN_PRICE + ", " + COLUMN_DATETIME_GENERATED + ", " + COLUMN_DATETIME_UPDATED +
        ") SELECT " + GeneratedColumns() + GeneratedPriceAndStamps(prices) + " FROM n";
    QueryResult ignored;
    Run(path, statement, ignored);
}

void BenchDatabase::SetStatuses(const wxString& path)
{
    QueryResult ignored;
    Run(path,
        "UPDATE " + TABLE_QUOTES + " SET " + COLUMN_STATUS + " = CASE " + COLUMN_QID + " % 5 WHEN 0 THEN " +
            SqlLiteral(QUOTE_STATUS_ACCEPTED) + " WHEN 1 THEN " + SqlLiteral(QUOTE_STATUS_DECLINED) + " WHEN 2 THEN " +
            SqlLiteral(QUOTE_STATUS_SENT) + " WHEN 3 THEN " + SqlLiteral(QUOTE_STATUS_DRAFT) + " END WHERE " +
            COLUMN_STATUS + " IS NULL",
        ignored);
    // On the server the update leaves a dead version of every row, which its autovacuum would clear in the middle of
    // the timed runs; cleared at once, as on a server that has had a minute since.
    if (!serverConnection.empty())
        Run(path, "VACUUM ANALYZE " + TABLE_QUOTES, ignored);
}

void BenchDatabase::MoveToServer(const wxString& path, const wxString& connection)
{
    wxString message;
    Expect(ServerCopy::Run(path, ServerSetting(connection), false, message), message);
    serverConnection = connection;
}

long BenchDatabase::CountQuotes(const wxString& path, const wxString& condition)
{
    QueryResult rows;
    Run(path, "SELECT COUNT(*) AS n FROM " + TABLE_QUOTES + DataStore::PrefixIfNotEmpty(" WHERE ", condition), rows);
    long count = -1;
    Expect(!rows.empty() && rows.front().count("n") && rows.front().at("n").ToLong(&count), "cannot count quotes");
    return count;
}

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

void Run(const wxString& path, const wxString& statement, QueryResult& rows)
{
    wxString error;
    Expect(BenchDatabase::OpenStore(path)->Execute(statement, rows, error), error);
}

long Count(const wxString& path, const wxString& table, const wxString& condition)
{
    QueryResult rows;
    Run(path, "SELECT COUNT(*) AS n FROM " + table + DataStore::PrefixIfNotEmpty(" WHERE ", condition), rows);
    long count = -1;
    Expect(!rows.empty() && rows.front().count("n") && rows.front().at("n").ToLong(&count),
           "cannot count the rows of " + table);
    return count;
}

// The further position k (0 to perQuote - 1) of quote q: the last one a free line, the others panels of the price
// list. Description, Material, Size, Quantity and Price, each followed by a comma.
wxString PositionColumns(long perQuote, const std::vector<wxString>& prices)
{
    const wxString last = wxString::Format("k = %ld", perQuote - 1);
    const wxString panel = "(q + k) % 2 * 3 + (q + k) / 2 % 3";
    return "CASE WHEN " + last + " THEN " + CaseOf("q % 3", {"Fitting", "Delivery", "Discount"}) +
           " ELSE 'Panel ' || (k + 2) END, CASE WHEN " + last + " THEN NULL ELSE " + CaseOf("(q + k) % 2", MATERIALS) +
           " END, CASE WHEN " + last + " THEN '' ELSE " + CaseOf("(q + k) / 2 % 3", SIZES) + " END, CASE WHEN " + last +
           " THEN '1' ELSE CAST((q + k) % 4 + 1 AS TEXT) END, CASE WHEN " + last + " THEN " +
           CaseOf("q % 3", {"45", "25.50", "-10"}) + " ELSE " + CaseOf(panel, prices) + " END, ";
}
} // namespace

std::unique_ptr<DataStore> BenchDatabase::OpenStore(const wxString& path)
{
    if (serverConnection.empty())
        return std::make_unique<DataStore>(path);
    return std::make_unique<DataStore>(std::make_unique<PostgresEngine>(ServerSetting(serverConnection)));
}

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

void BenchDatabase::GeneratePositions(const wxString& path, long perQuote, const std::vector<wxString>& prices)
{
    QueryResult ignored;
    if (perQuote > 0)
        Run(path,
            wxString::Format("WITH RECURSIVE p(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM p WHERE k < %ld) ",
                             perQuote - 1) +
                "INSERT INTO " + TABLE_POSITIONS + " (" + COLUMN_POSITION_QUOTE + ", " + COLUMN_POSITION + ", " +
                COLUMN_DESCRIPTION + ", " + COLUMN_MATERIAL + ", " + COLUMN_SIZE + ", " + COLUMN_QUANTITY + ", " +
                COLUMN_PRICE + ", " + COLUMN_DATETIME_GENERATED + ", " + COLUMN_DATETIME_UPDATED +
                ") SELECT q, CAST(k + " + wxString::Format("%d", FIRST_FURTHER_POSITION) + " AS TEXT), " +
                PositionColumns(perQuote, prices) + COLUMN_DATETIME_GENERATED + ", " + COLUMN_DATETIME_UPDATED +
                " FROM (SELECT " + COLUMN_QID + " AS q, " + COLUMN_DATETIME_GENERATED + ", " + COLUMN_DATETIME_UPDATED +
                " FROM " + TABLE_QUOTES + ") AS quotes, p ORDER BY q, k",
            ignored);
    Run(path, DatabaseSchema::RecomputeQuoteTotals(OpenStore(path)->Engine(), "1 = 1"), ignored);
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
    return Count(path, TABLE_QUOTES, condition);
}

long BenchDatabase::CountPositions(const wxString& path, const wxString& condition)
{
    return Count(path, TABLE_POSITIONS, condition);
}

wxString BenchDatabase::QuoteKeyAt(const wxString& path, long offset)
{
    QueryResult rows;
    Run(path,
        "SELECT " + COLUMN_QID + " FROM " + TABLE_QUOTES + " ORDER BY " + COLUMN_QID +
            wxString::Format(" LIMIT 1 OFFSET %ld", offset),
        rows);
    Expect(!rows.empty(), wxString::Format("there is no quote at offset %ld", offset));
    return ValueOr(rows.front(), COLUMN_QID);
}

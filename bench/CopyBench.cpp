// Both copies land in a database of their own with the same schema (indexes included), every table of the shop's
// data, so they do the same work.
#include "CopyBench.h"

#include "BenchError.h"
#include "ShellTiming.h"

#include "constants/GeneralConstants.h"
#include "data/DatabaseSchema.h"
#include "data/PostgresEngine.h"
#include "data/ServerSetting.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Times two routes from one quote file to one server and prints both results on standard output.
// Run creates two databases; tessaly-init fills the first, while the second gets its schema
// through psql and then each table by way of sqlite3 and a CSV file. The outside programs go
// through RunMeasured, and a failed one throws through Expect before any result is printed. The
// export and the import both take their column list from CopiedColumns, which keeps the CSV fields
// in line with their columns.
wxString CopiedColumns(const SchemaTable& table)
{
    wxString list;
    for (const auto& column : table.AllColumns())
        list += (list.empty() ? "" : ", ") + column;
    return list;
}

void Psql(const wxString& connection, const wxString& command)
{
    // -X keeps a user's psqlrc out of the run. The measured time is dropped, since these setup
    // statements are not part of the comparison.
    const ChildRun run = RunMeasured(
        {"psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", connection.utf8_string(), "-c", command.utf8_string()});
    Expect(run.ok, "psql failed: " + command);
}

// A fresh database on the server, named name; a later dbname in a connection string wins over an earlier one.
wxString FreshDatabase(const wxString& serverConnection, const wxString& name)
{
    Psql(serverConnection, "CREATE DATABASE " + name);
    return serverConnection + " dbname=" + name;
}

double Megabytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024.0;
}
} // namespace

void CopyBench::Run(const wxString& file, const wxString& serverConnection, const wxString& workFolder)
{
    // CREATE DATABASE fails on a name that exists, so Run works once per server.
    const wxString viaInit = FreshDatabase(serverConnection, "bench_copy_init");
    const wxString viaPsql = FreshDatabase(serverConnection, "bench_copy_psql");

    std::fprintf(stderr, "copying with tessaly-init --copy-to-server\n");
    const ChildRun init =
        RunMeasured({TESSALY_INIT_PROGRAM, "--copy-to-server", viaInit.utf8_string(), file.utf8_string()});
    Expect(init.ok, "tessaly-init --copy-to-server failed");

    std::fprintf(stderr, "exporting CSV with sqlite3 and copying it with psql \\copy, table by table\n");
    // Tells SetupStatements which dialect to write; the statements themselves run through Psql.
    const PostgresEngine dialect{ServerSetting(viaPsql)};
    // Without the starting prices: the file's own price list is copied, as tessaly-init copies it.
    for (const auto& statement : DatabaseSchema::SetupStatements(dialect, false))
        Psql(viaPsql, statement);
    ChildRun exported;
    ChildRun copy;
    for (const auto& table : DatabaseSchema::DataTables())
    {
        const wxString csv = workFolder + "/" + table.name + ".csv";
        // The -cmd option runs before the SELECT, so the rows go to the CSV file instead of
        // standard output.
        const ChildRun tableExport = RunMeasured(
            {"sqlite3", "-csv", "-cmd", (".output " + csv).utf8_string(), file.utf8_string(),
             ("SELECT " + CopiedColumns(table) + " FROM " + table.name + " ORDER BY " + table.key).utf8_string()});
        Expect(tableExport.ok, "sqlite3 could not export " + table.name + " as CSV");
        // \copy reads the file on psql's side, so the server needs no access to the work folder.
        const ChildRun tableCopy = RunMeasured(
            {"psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", viaPsql.utf8_string(), "-c",
             ("\\copy " + table.name + " (" + CopiedColumns(table) + ") FROM '" + csv + "' WITH (FORMAT csv)")
                 .utf8_string()});
        Expect(tableCopy.ok, "psql \\copy of " + table.name + " failed");
        exported.seconds += tableExport.seconds;
        copy.seconds += tableCopy.seconds;
        // Tables are copied one after another, so times add up but memory does not: peaks of 20
        // and 30 MB give 30.
        copy.peakKilobytes = std::max(copy.peakKilobytes, tableCopy.peakKilobytes);
    }

    std::printf("copy_to_server seconds=%.3f peak_mb=%.1f\n", init.seconds, Megabytes(init.peakKilobytes));
    // The ratio leaves the CSV export out: 6 s for tessaly-init against 4 s for \copy prints 1.50,
    // and above 1 means tessaly-init took longer.
    std::printf("psql_copy seconds=%.3f peak_mb=%.1f csv_export_seconds=%.3f ratio=%.2f\n", copy.seconds,
                Megabytes(copy.peakKilobytes), exported.seconds, init.seconds / copy.seconds);
}

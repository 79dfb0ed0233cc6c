// Both copies land in a database of their own with the same schema (index included), so they do the same work.
#include "CopyBench.h"

#include "BenchError.h"
#include "ShellTiming.h"

#include "constants/GeneralConstants.h"
#include "data/DatabaseSchema.h"
#include "data/PostgresEngine.h"
#include "data/ServerSetting.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
wxString CopiedColumns()
{
    wxString list = COLUMN_QID;
    for (const auto& column : DatabaseSchema::QuotesTextColumns())
        list += ", " + column;
    return list;
}

void Psql(const wxString& connection, const wxString& command)
{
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
    const wxString viaInit = FreshDatabase(serverConnection, "bench_copy_init");
    const wxString viaPsql = FreshDatabase(serverConnection, "bench_copy_psql");

    std::fprintf(stderr, "copying with tessaly-init --copy-to-server\n");
    const ChildRun init =
        RunMeasured({TESSALY_INIT_PROGRAM, "--copy-to-server", viaInit.utf8_string(), file.utf8_string()});
    Expect(init.ok, "tessaly-init --copy-to-server failed");

    std::fprintf(stderr, "exporting CSV with sqlite3 and copying it with psql \\copy\n");
    const wxString csv = workFolder + "/quotes.csv";
    const ChildRun exported = RunMeasured(
        {"sqlite3", "-csv", "-cmd", (".output " + csv).utf8_string(), file.utf8_string(),
         ("SELECT " + CopiedColumns() + " FROM " + TABLE_QUOTES + " ORDER BY " + COLUMN_QID).utf8_string()});
    Expect(exported.ok, "sqlite3 could not export the quotes as CSV");
    const PostgresEngine dialect{ServerSetting(viaPsql)};
    for (const auto& statement : DatabaseSchema::SetupStatements(dialect))
        Psql(viaPsql, statement);
    const ChildRun copy = RunMeasured(
        {"psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", viaPsql.utf8_string(), "-c",
         ("\\copy " + TABLE_QUOTES + " (" + CopiedColumns() + ") FROM '" + csv + "' WITH (FORMAT csv)").utf8_string()});
    Expect(copy.ok, "psql \\copy failed");

    std::printf("copy_to_server seconds=%.3f peak_mb=%.1f\n", init.seconds, Megabytes(init.peakKilobytes));
    std::printf("psql_copy seconds=%.3f peak_mb=%.1f csv_export_seconds=%.3f ratio=%.2f\n", copy.seconds,
                Megabytes(copy.peakKilobytes), exported.seconds, init.seconds / copy.seconds);
}

// Integrity checks and a quote count on a database file opened read-only.
#include "data/DatabaseFileCheck.h"

#include "constants/GeneralConstants.h"
#include "data/SqlText.h"
#include "data/SqliteConnection.h"
#include "data/TextUtil.h"

#include <wx/filefn.h>
#include <wx/translation.h>

#include <sqlite3.h>

#include <vector>

namespace
{
// The engine stops listing problems after this many; a few say enough.
const char* const QUICK_CHECK = "PRAGMA quick_check(3)";
// Slower than the quick check because it also compares the indexes with the table rows;
// CheckRestorable uses it before a file may replace the database.
const char* const INTEGRITY_CHECK = "PRAGMA integrity_check(3)";
// SQLite answers both checks with this single row when it finds nothing wrong.
const wxString CHECK_PASSED = "ok";

// Runs a statement whose rows have one column; false with the engine's message when it fails.
bool FirstColumn(const wxString& path, const wxString& statement, std::vector<wxString>& values, wxString& error)
{
    // On failure the list may still hold rows that arrived before the error, so callers use it
    // only when the result is true.
    values.clear();
    if (!wxFileExists(path))
    {
        error = _("the file does not exist");
        return false;
    }
    SqliteConnection connection(path.utf8_string(), SqliteConnection::Mode::READ_ONLY);
    if (!connection.IsOpen())
    {
        error = FromUtf8Lenient(connection.ErrorMessage().c_str());
        return false;
    }
    // Having no captures, the lambda converts to the plain function pointer sqlite3_exec takes;
    // the list travels through the untyped first argument instead.
    auto collect = [](void* target, int count, char** columns, char**)
    {
        auto* rows = static_cast<std::vector<wxString>*>(target);
        // A NULL column becomes empty text, so the list keeps one entry per row.
        rows->push_back(count > 0 && columns[0] ? FromUtf8Lenient(columns[0]) : wxString());
        // Any value other than 0 would make the engine abort the statement.
        return 0;
    };
    if (sqlite3_exec(connection.Handle(), statement.utf8_str(), collect, &values, nullptr) == SQLITE_OK)
        return true;
    error = FromUtf8Lenient(connection.ErrorMessage().c_str());
    return false;
}

bool RunCheck(const wxString& path, const char* pragma, wxString& problem)
{
    std::vector<wxString> lines;
    if (!FirstColumn(path, pragma, lines, problem))
        return false;
    // When the check itself cannot run, problem already holds the engine's message; here the check
    // ran, and anything but one "ok" row is a list of findings.
    if (lines.size() == 1 && lines.front() == CHECK_PASSED)
        return true;
    problem.clear();
    for (const auto& line : lines)
        problem += (problem.empty() ? "" : "\n") + line;
    return false;
}
} // namespace

bool DatabaseFileCheck::QuickCheck(const wxString& path, wxString& problem)
{
    return RunCheck(path, QUICK_CHECK, problem);
}

bool DatabaseFileCheck::CheckRestorable(const wxString& path, wxString& reason)
{
    wxString problem;
    if (!RunCheck(path, INTEGRITY_CHECK, problem))
    {
        reason = wxString::Format(_("it is damaged or not a database (%s)"), problem);
        return false;
    }
    std::vector<wxString> tables;
    // Looking the name up in sqlite_master gives no row for a missing table, where selecting from
    // it would fail; the user thus gets a different reason for an unreadable file than for one
    // without quotes.
    const wxString statement =
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = " + SqlLiteral(TABLE_QUOTES);
    if (!FirstColumn(path, statement, tables, problem))
    {
        reason = wxString::Format(_("it cannot be read (%s)"), problem);
        return false;
    }
    if (tables.empty())
    {
        reason = wxString::Format(_("it holds no %s table"), TABLE_QUOTES);
        return false;
    }
    return true;
}

long DatabaseFileCheck::CountQuotes(const wxString& path)
{
    std::vector<wxString> counts;
    wxString error;
    long count = -1;
    // A file with 12 quotes gives one row "12" and the result 12; a missing file, a missing table
    // or a value that is no number all give -1, which no real count can be.
    if (!FirstColumn(path, "SELECT COUNT(*) FROM " + TABLE_QUOTES, counts, error) || counts.empty() ||
        !counts.front().ToLong(&count))
        return -1;
    return count;
}

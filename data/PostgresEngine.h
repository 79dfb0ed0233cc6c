// The PostgreSQL engine: one libpq connection per data store, opened at the first statement and opened
// again once when it is found broken.
#pragma once

#include "data/DatabaseEngine.h"
#include "data/PostgresConnection.h"
#include "data/ServerSetting.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Runs statements over libpq and builds the SQL fragments that differ by database. Run hands over
// to RunWithParameters, which connects when needed, lets RunOnce send the text and read the
// results, and passes rows to the sink through DeliverRows. The text from BeginSerialized has to
// lead a text of several statements, whose shared transaction holds the table lock. Such a text
// must go without parameters, since libpq takes just one statement with them.
class PostgresEngine : public DatabaseEngine
{
public:
    explicit PostgresEngine(const ServerSetting& serverSetting);
    ~PostgresEngine() override;

    bool Run(const wxString& statement, RowSink& sink, wxString& error) override;
    bool RunWithParameters(const wxString& statement, const std::vector<wxString>& parameters, RowSink& sink,
                           wxString& error) override;
    // May open the connection; if that fails, the setting's display text comes back in parentheses
    // instead of an error.
    wxString ServerLocation() override;
    wxString KeyColumnType() const override;
    wxString MatchCondition(const wxString& column, const wxString& pattern) const override;
    wxString NumericValue(const wxString& column) const override;
    wxString NumericTest(const wxString& column) const override;
    wxString LineAmount(const wxString& quantity, const wxString& price) const override;
    wxString CentsText(const wxString& expression) const override;
    bool GroupsByHashing() const override { return true; }
    wxString ReturnNewKey(const wxString& keyColumn) const override;
    wxString CountChanges(const wxString& update) const override;
    wxString BeginSerialized(const wxString& table) const override;
    wxString EndSerialized() const override;
    wxString PrepareKeyReservation() const override;
    wxString ReserveNewKey(const wxString& table, const wxString& keyColumn) const override;
    wxString ReservedKey(const wxString& table) const override;
    wxString InsertedKey(const wxString& table, const wxString& keyColumn) const override;
    wxString TableWithoutIndex(const wxString& table) const override;
    wxString FindIndex(const wxString& index) const override;
    wxString ContinueKeysAfterHighest(const wxString& table, const wxString& keyColumn) const override;
    wxString KeepKeysAbove(const wxString& table, const wxString& keyColumn, const wxString& highest) const override;
    wxString ServerName() const override { return setting.Display(); }

private:
    enum class Outcome
    {
        DONE,
        FAILED,
        // Leads to one repeat, unless the connection was opened for this very call or rows already
        // reached the sink, which would get them twice.
        CONNECTION_LOST
    };

    // Replaces the earlier connection; after a failure the pointer is null, so the next statement
    // tries again.
    bool Connect(wxString& error);
    /// Sends the statement (with its parameters, when there are any) and reads every result.
    Outcome RunOnce(const std::string& statement, const std::vector<std::string>& parameters, RowSink& sink,
                    std::string& failure, bool& delivered);
    bool Send(const std::string& statement, const std::vector<std::string>& parameters);
    // The values point into the result, so a sink must copy what it keeps; a NULL field arrives as
    // a null pointer.
    void DeliverRows(pg_result* result, RowSink& sink) const;
    /// The program's spelling of a result column name that the server folded to lower case.
    const char* ProgramName(const char* name) const;

    ServerSetting setting;
    std::unique_ptr<PostgresConnection> connection;
    // Lower-case column name to the program's spelling, filled in the constructor; names not found
    // here pass through unchanged.
    std::map<std::string, std::string> programNames;
};

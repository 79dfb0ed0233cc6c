// The SQLite engine: a database file opened for each statement text.
#pragma once

#include "data/DatabaseEngine.h"

class SqliteConnection;
struct sqlite3_stmt;

class SqliteEngine : public DatabaseEngine
{
public:
    /// An engine on the database file at path (created empty when missing at the first statement).
    explicit SqliteEngine(const wxString& path);

    bool Run(const wxString& statement, RowSink& sink, wxString& error) override;
    bool RunWithParameters(const wxString& statement, const std::vector<wxString>& parameters, RowSink& sink,
                           wxString& error) override;
    wxString DatabaseFile() const override { return databasePath; }
    wxString KeyColumnType() const override;
    wxString MatchCondition(const wxString& column, const wxString& pattern) const override;
    wxString NumericValue(const wxString& column) const override;
    wxString NumericTest(const wxString& column) const override;
    wxString LineAmount(const wxString& quantity, const wxString& price) const override;
    wxString CentsText(const wxString& expression) const override;
    bool GroupsByHashing() const override { return false; }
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
    wxString FilePath() const override { return databasePath; }

private:
    /// True when the connection is open, else false with the error text.
    static bool IsOpen(const SqliteConnection& connection, wxString& error);
    /// Binds each parameter under its name "$n" (SQLite takes "$1" as a name) and hands every row to sink.
    static int BindAndStep(sqlite3_stmt* prepared, const std::vector<wxString>& parameters, RowSink& sink);
    static int CollectRow(void* sink, int count, char** values, char** names);

    wxString databasePath;
};

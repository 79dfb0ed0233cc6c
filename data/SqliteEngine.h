// The SQLite engine: a database file opened for each statement text.
#pragma once

#include "data/DatabaseEngine.h"

class SqliteEngine : public DatabaseEngine
{
public:
    /// An engine on the database file at path (created empty when missing at the first statement).
    explicit SqliteEngine(const wxString& path);

    bool Run(const wxString& statement, RowSink& sink, wxString& error) override;
    wxString DatabaseFile() const override { return databasePath; }
    wxString KeyColumnType() const override;
    wxString MatchCondition(const wxString& column, const wxString& pattern) const override;
    wxString ReturnNewKey(const wxString& keyColumn) const override;
    wxString CountChanges(const wxString& update) const override;
    wxString BeginSerialized(const wxString& table) const override;
    wxString EndSerialized() const override;
    wxString PrepareKeyReservation() const override;
    wxString ReserveNewKey(const wxString& table, const wxString& keyColumn) const override;
    wxString ReservedKey(const wxString& table) const override;
    wxString FindIndex(const wxString& index) const override;
    wxString ContinueKeysAfterHighest(const wxString& table, const wxString& keyColumn) const override;
    wxString FilePath() const override { return databasePath; }

private:
    static int CollectRow(void* sink, int count, char** values, char** names);

    wxString databasePath;
};

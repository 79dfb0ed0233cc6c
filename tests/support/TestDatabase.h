// Test helper: a quote database with the program's schema, on a file or a test server.
#pragma once

#include "data/DataStore.h"
#include "data/QueryResult.h"

#include <wx/string.h>

#include <memory>

class TestDatabase
{
public:
    /// Creates the schema in the file at path (which must not hold the tables yet).
    explicit TestDatabase(const wxString& path);
    /// Creates the schema through the store, on whatever engine it uses.
    explicit TestDatabase(std::unique_ptr<DataStore> dataStore);

    DataStore& Store() { return *store; }
    /// Runs a statement and fails the current test when it fails.
    QueryResult Query(const wxString& statement);
    /// Inserts a quote with its total, as the program writes one, and returns its key.
    long AddQuote(const wxString& name, const wxString& customer, const wxString& material, const wxString& size,
                  const wxString& price, const wxString& stamp = "2024/01/01 10:00:00");
    long CountQuotes();
    /// Adds a further position to the quote with the key, and recomputes that quote's Total as the program does.
    void AddPosition(long quote, const wxString& position, const wxString& description, const wxString& material,
                     const wxString& size, const wxString& quantity, const wxString& price);
    /// Every row of the table in key order, as Execute returns them.
    QueryResult AllRows(const wxString& table, const wxString& key);
    /// Every quote of the database file with each value and its type, so that a NULL and the text 'NULL' differ.
    static QueryResult QuotesExactly(const wxString& path);
    /// Adds count generated quotes ("Quote 1", ...) in one statement (on the SQLite file).
    void AddManyQuotes(long count);

private:
    std::unique_ptr<DataStore> store;
};

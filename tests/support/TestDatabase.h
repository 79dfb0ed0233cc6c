// Test helper: a quote database file with the program's schema in a temporary directory.
#pragma once

#include "data/DataStore.h"
#include "data/QueryResult.h"

#include <wx/string.h>

class TestDatabase
{
public:
    /// Creates the schema in the file at path (which must not hold the tables yet).
    explicit TestDatabase(const wxString& path);

    DataStore& Store() { return store; }
    /// Runs a statement and fails the current test when it fails.
    QueryResult Query(const wxString& statement);
    /// Inserts a quote and returns its key.
    long AddQuote(const wxString& name, const wxString& customer, const wxString& material, const wxString& size,
                  const wxString& price, const wxString& stamp = "2024/01/01 10:00:00");
    long CountQuotes();

private:
    DataStore store;
};

// Test helper: the engines that engine-independent tests run on, and a fresh empty database on each.
#pragma once

#include "data/DataStore.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

enum class EngineKind
{
    SQLITE,
    POSTGRES
};

/// Every engine, for INSTANTIATE_TEST_SUITE_P.
std::vector<EngineKind> AllEngines();
/// "Sqlite" or "Postgres".
std::string EngineName(EngineKind kind);
/// Names a case of a suite instantiated with AllEngines().
std::string EngineCaseName(const testing::TestParamInfo<EngineKind>& info);

/// A fresh, empty database for one test: a file in a folder, or a schema of its own on the test server that
/// is dropped again at the end. The server is the throwaway one the test run started (see tests/CMakeLists.txt).
class TestTarget
{
public:
    TestTarget(EngineKind kind, const wxString& folder);
    ~TestTarget();
    TestTarget(const TestTarget&) = delete;
    TestTarget& operator=(const TestTarget&) = delete;

    /// The test server's connection string, or empty text when this run started none.
    static wxString ServerConnection();
    /// True when the engine can be tested in this run.
    static bool Available(EngineKind kind);

    EngineKind Kind() const { return kind; }
    /// An engine of its own on this database.
    std::unique_ptr<DatabaseEngine> NewEngine() const;
    /// A data store of its own on this database (another user, for a server).
    std::unique_ptr<DataStore> NewStore() const;
    /// The connection string of this database on the test server (empty on a file).
    const wxString& Connection() const { return connection; }
    /// The config.ini entry that points the program at this database.
    std::string ConfigEntry() const;
    /// Statements creating a trigger that runs statement after the Customer of the quote with key 1 changed.
    wxString AfterCustomerUpdateOfKey1(const wxString& statement) const;
    /// Statements creating a trigger that makes every DELETE on Quotes fail with the message (only that of the quote
    /// with the key, when one is given).
    wxString RefuseDeletes(const wxString& message, long key = 0) const;

private:
    EngineKind kind;
    wxString path;
    wxString schema;
    wxString connection;
};

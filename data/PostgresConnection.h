// Owns one libpq connection; it is closed when the object goes out of scope.
#pragma once

#include "data/ServerSetting.h"

#include <memory>
#include <string>

struct pg_conn;
struct pg_result;

class PostgresConnection
{
public:
    /// Connects with the setting's parameters; blocks at most for the connect timeout.
    explicit PostgresConnection(const ServerSetting::Parameters& parameters);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    /// True while the connection is usable; false once it failed or broke.
    bool IsOk() const;
    pg_conn* Handle() const { return handle; }
    /// libpq's message for the last failure on this connection, UTF-8, without the closing line break.
    std::string ErrorMessage() const;

private:
    pg_conn* handle = nullptr;
};

/// Frees a libpq result when it goes out of scope.
struct PostgresResultDeleter
{
    void operator()(pg_result* result) const;
};
using PostgresResult = std::unique_ptr<pg_result, PostgresResultDeleter>;

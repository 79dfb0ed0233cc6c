// SQLite's decimal_value(text): the number a price text holds, by the rule the server's regular expression applies.
#pragma once

#include <string_view>

struct sqlite3;

class SqliteDecimal
{
public:
    /// The SQL name of the function.
    static constexpr const char* FUNCTION_NAME = "tessaly_decimal";

    /// Adds tessaly_decimal(text) to the connection: the number for digits with at most one decimal point between
    /// digits ("30", "12.50"), NULL for any other text and for NULL.
    static void Install(sqlite3* connection);
    /// Whether the text is such a number.
    static bool IsDecimal(std::string_view text);
};

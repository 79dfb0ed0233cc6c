// A C function rather than GLOB patterns: the overview tests every quote's price, and one call per quote is far
// cheaper than four pattern matches.
#include "data/SqliteDecimal.h"

#include <sqlite3.h>

#include <charconv>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void DecimalValue(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!bytes)
        return; // NULL stays NULL
    const std::string_view text(bytes, static_cast<size_t>(sqlite3_value_bytes(arguments[0])));
    double value = 0;
    // from_chars reads the point whatever the process locale says.
    if (SqliteDecimal::IsDecimal(text) &&
        std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        sqlite3_result_double(context, value);
}
} // namespace

void SqliteDecimal::Install(sqlite3* connection)
{
    sqlite3_create_function_v2(connection, FUNCTION_NAME, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, &DecimalValue, nullptr, nullptr, nullptr);
}

bool SqliteDecimal::IsDecimal(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == 0)
        return false;
    if (at == text.size())
        return true;
    if (text[at] != '.' || ++at == text.size())
        return false;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at == text.size();
}

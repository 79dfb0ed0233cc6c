// SQLite's tessaly_line(quantity, price) and tessaly_cents(amount): a quote line's amount and its text, with the
// rounding the server's NUMERIC gives, so that a file and a server store the same totals.
#include "data/SqliteMoney.h"

#include "data/QuoteAmounts.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

namespace
{
std::string_view TextOf(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? std::string_view(bytes, static_cast<size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

void LineAmount(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL)
        return;
    const std::optional<long long> cents = QuoteAmounts::LineCents(TextOf(arguments[0]), TextOf(arguments[1]));
    if (cents)
        sqlite3_result_double(context, static_cast<double>(*cents) / 100.0);
}

void CentsText(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return;
    // Sums of cents held as doubles are off by far less than half a cent.
    const std::string text = QuoteAmounts::CentsText(std::llround(sqlite3_value_double(arguments[0]) * 100.0));
    sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
} // namespace

void SqliteMoney::Install(sqlite3* connection)
{
    constexpr int FLAGS = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(connection, LINE_FUNCTION, 2, FLAGS, nullptr, &LineAmount, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, CENTS_FUNCTION, 1, FLAGS, nullptr, &CentsText, nullptr, nullptr, nullptr);
}

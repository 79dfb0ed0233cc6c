// SQLite's tessaly_line(quantity, price) and tessaly_cents(amount): a quote line's amount and its text, with the
// rounding the server's NUMERIC gives, so that a file and a server store the same totals.
#pragma once

struct sqlite3;

class SqliteMoney
{
public:
    static constexpr const char* LINE_FUNCTION = "tessaly_line";
    static constexpr const char* CENTS_FUNCTION = "tessaly_cents";

    /// Adds both functions to the connection. tessaly_line: quantity x price rounded half away from zero to the cent,
    /// as a number; NULL unless the quantity is digits with at most one point and the price the same with an
    /// optional leading minus. tessaly_cents: the number rounded to the cent as text with two decimals ("-15.50");
    /// NULL for NULL.
    static void Install(sqlite3* connection);
};

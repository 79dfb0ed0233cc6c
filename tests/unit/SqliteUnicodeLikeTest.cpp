// The file's LIKE: letter case ignored in every alphabet, % and _ as wildcards, ESCAPE and NULL as in SQL.
#include "data/SqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace
{
// The result of one expression on a fresh in-memory connection, as text ("NULL" for NULL).
std::string Evaluate(const std::string& expression)
{
    SqliteConnection connection(":memory:");
    std::string result = "error";
    sqlite3_exec(
        connection.Handle(), ("SELECT " + expression).c_str(),
        [](void* out, int, char** values, char**)
        {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
            return 0;
        },
        &result, nullptr);
    return result;
}
} // namespace

TEST(SqliteUnicodeLike, FoldsEveryAlphabetAndKeepsTheWildcards)
{
    const std::pair<const char*, const char*> cases[] = {
        {"'Åsa Ek' LIKE '%åsa%'", "1"},
        {"'MÜLLER GmbH' LIKE '%müller%'", "1"},
        {"'Zoë' LIKE 'ZOË'", "1"},
        {"'ΑΘΗΝΑ' LIKE '%αθήνα%'", "0"}, // accents differ, not only case
        {"'ΑΘΗΝΑ' LIKE '%αθηνα%'", "1"},
        {"'Window 99' LIKE '%WINDOW%'", "1"},
        {"'Window 99' LIKE '%99%'", "1"},
        {"'Window 9' LIKE '%99%'", "0"},
        {"'Müller' LIKE 'M_ller'", "1"},
        {"'Mller' LIKE 'M_ller'", "0"},
        {"'abc' LIKE 'a%c'", "1"},
        {"'abXc' LIKE 'a%c%'", "1"},
        {"'100% oak' LIKE '%0\\%%' ESCAPE '\\'", "1"},
        {"'100 oak' LIKE '%0\\%%' ESCAPE '\\'", "0"},
        {"NULL LIKE '%a%'", "NULL"},
        {"'a' LIKE NULL", "NULL"},
        {"'' LIKE '%'", "1"},
        {"'' LIKE '%%'", "1"},
        {"'x' LIKE ''", "0"},
        {"'\xFF\xFEok' LIKE '%OK'", "1"}, // bytes that are not UTF-8 count as unknown characters
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Evaluate(expression), expected) << expression;
}

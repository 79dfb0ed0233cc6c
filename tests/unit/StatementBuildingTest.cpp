// SELECT building, literal quoting, prefixes and time stamps.
#include "data/DataStore.h"
#include "data/SqlText.h"

#include <gtest/gtest.h>

namespace
{
// Compares generated SQL and time stamps with expected text; no statement is run. Each SelectCase
// passes through BuildSelectTest, where BuildSelect joins a table, its conditions and an order
// into one string. This helper makes the common kind of condition, neither exact nor unquoted,
// which becomes LIKE with a percent sign on both sides of the value. The remaining tests call the
// prefix, stamp and literal functions directly.
SearchCriterion Like(const wxString& value)
{
    return SearchCriterion{value, false, true};
}
} // namespace

struct SelectCase
{
    // Becomes part of the test's name as well, so it must be unique and keep to letters and
    // digits.
    const char* name;
    wxString table;
    wxString orderBy;
    SearchCriteria conditions;
    wxString expected;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SelectCase& c, std::ostream* out)
{
    *out << c.name;
}

class BuildSelectTest : public testing::TestWithParam<SelectCase>
{
};

TEST_P(BuildSelectTest, ProducesTheStatement)
{
    DataStore store("unused.db");
    const auto& c = GetParam();
    EXPECT_EQ(store.BuildSelect(c.table, c.orderBy, c.conditions), c.expected) << c.name;
}

// The two flags of a criterion mean exact and quoted: {"7", true, false} gives = 7, while
// Like("Win") gives LIKE '%Win%'. Conditions come out in order of column name, so Material
// precedes Name although it is given second. Only the exact spelling "Quotes" selects Quotes.*
// followed by two spaces; "quotes" and "Orders" select a plain star. An order that is empty or
// blank adds no ORDER BY.
INSTANTIATE_TEST_SUITE_P(
    DataStore, BuildSelectTest,
    testing::Values(
        SelectCase{"ColumnNameOrder", "Quotes", "QID",
                   {{"Name", Like("Win")}, {"Material", Like("Wood")}},
                   "SELECT Quotes.*  FROM Quotes WHERE Material LIKE '%Wood%' AND Name LIKE '%Win%' ORDER BY QID"},
        SelectCase{"NoConditions", "Quotes", "QID", {}, "SELECT Quotes.*  FROM Quotes ORDER BY QID"},
        SelectCase{"ExactKeyNoOrder", "Quotes", "", {{"QID", {"7", true, false}}},
                   "SELECT Quotes.*  FROM Quotes WHERE QID = 7"},
        SelectCase{"OtherTable", "Orders", " ", {{"Orders.QID", {"12", true, false}}},
                   "SELECT * FROM Orders WHERE Orders.QID = 12"},
        SelectCase{"LowerCaseTable", "quotes", "QID", {}, "SELECT * FROM quotes ORDER BY QID"},
        SelectCase{"QuoteDoubled", "Quotes", "QID", {{"Customer", Like("O'Brien")}},
                   "SELECT Quotes.*  FROM Quotes WHERE Customer LIKE '%O''Brien%' ORDER BY QID"},
        SelectCase{"ExactQuoted", "Quotes", "", {{"Name", {"it's", true, true}}},
                   "SELECT Quotes.*  FROM Quotes WHERE Name = 'it''s'"},
        SelectCase{"NotExactNotQuoted", "Quotes", "", {{"Price", {"3", false, false}}},
                   "SELECT Quotes.*  FROM Quotes WHERE Price LIKE %3%"},
        SelectCase{"OrderByTrimmed", "Quotes", "  QID  ", {}, "SELECT Quotes.*  FROM Quotes ORDER BY QID"}),
    [](const testing::TestParamInfo<SelectCase>& param) { return std::string(param.param.name); });

TEST(DataStore, PrefixIfNotEmptyKeepsBlankText)
{
    // Only text of length zero drops the prefix. A single space counts as content and is kept,
    // hence the two spaces at the end of the second result.
    EXPECT_EQ(DataStore::PrefixIfNotEmpty(" WHERE ", ""), "");
    EXPECT_EQ(DataStore::PrefixIfNotEmpty(" WHERE ", " "), " WHERE  ");
}

TEST(DataStore, TimestampIsYearMonthDayThenTwentyFourHourTime)
{
    // Single-digit months, days, hours and minutes show the padding with zeros, and 21 and 0 show
    // that the clock has 24 hours.
    const struct
    {
        wxDateTime moment;
        const char* text;
    } cases[] = {
        {wxDateTime(5, wxDateTime::Mar, 2024, 21, 7, 3), "2024/03/05 21:07:03"},
        {wxDateTime(31, wxDateTime::Dec, 1999, 0, 0, 0), "1999/12/31 00:00:00"},
        {wxDateTime(1, wxDateTime::Feb, 2030, 9, 59, 58), "2030/02/01 09:59:58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataStore::FormatTimestamp(c.moment), c.text);
}

TEST(DataStore, CurrentTimestampIsTheLocalTimeNow)
{
    // The fields run from year to second with fixed widths, so comparing two stamps as text
    // compares their times.
    const auto format = [](const wxDateTime& moment) { return moment.Format("%Y/%m/%d %H:%M:%S"); };
    const wxString before = format(wxDateTime::Now());
    const wxString stamp = DataStore::CurrentTimestamp();
    const wxString after = format(wxDateTime::Now());
    // The second may change between the calls, so the stamp is held between two readings and not
    // compared for equality.
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);
}

TEST(SqlText, LiteralDoublesEverySingleQuote)
{
    EXPECT_EQ(SqlLiteral(""), "''");
    // The three quotes inside become six, and one more pair encloses the literal.
    EXPECT_EQ(SqlLiteral("a'b''c"), "'a''b''''c'");
    EXPECT_EQ(SqlLiteral("'); DROP TABLE Quotes; --"), "'''); DROP TABLE Quotes; --'");
}

// SELECT building, literal quoting, prefixes and time stamps.
#include "data/DataStore.h"
#include "data/SqlText.h"

#include <gtest/gtest.h>

#include <wx/regex.h>

namespace
{
SearchCriterion Like(const wxString& value)
{
    return SearchCriterion{value, false, true};
}
} // namespace

struct SelectCase
{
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
    EXPECT_EQ(DataStore::PrefixIfNotEmpty(" WHERE ", ""), "");
    EXPECT_EQ(DataStore::PrefixIfNotEmpty(" WHERE ", " "), " WHERE  ");
}

TEST(DataStore, CurrentTimestampHasTheSortableLocalPattern)
{
    const wxString stamp = DataStore::CurrentTimestamp();
    wxRegEx pattern("^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$");
    EXPECT_TRUE(pattern.Matches(stamp)) << stamp;
}

TEST(SqlText, LiteralDoublesEverySingleQuote)
{
    EXPECT_EQ(SqlLiteral(""), "''");
    EXPECT_EQ(SqlLiteral("a'b''c"), "'a''b''''c'");
    EXPECT_EQ(SqlLiteral("'); DROP TABLE Quotes; --"), "'''); DROP TABLE Quotes; --'");
}

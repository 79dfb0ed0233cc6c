// SELECT building, literal quoting, prefixes and time stamps.
#include "data/DataStore.h"
#include "data/SqlText.h"

#include <gtest/gtest.h>

#include <cctype>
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
    const char* description;
    wxString table;
    wxString orderBy;
    SearchCriteria conditions;
    wxString expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SelectCase& c, std::ostream* out)
{
    *out << c.description;
}

class BuildSelectTest : public testing::TestWithParam<SelectCase>
{
};

TEST_P(BuildSelectTest, ProducesTheStatement)
{
    DataStore store("unused.db");
    const auto& c = GetParam();
    EXPECT_EQ(store.BuildSelect(c.table, c.orderBy, c.conditions), c.expected) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    DataStore, BuildSelectTest,
    testing::Values(
        SelectCase{"quotes search, conditions in column-name order", "Quotes", "QID",
                   {{"Name", Like("Win")}, {"Material", Like("Wood")}},
                   "SELECT Quotes.*  FROM Quotes WHERE Material LIKE '%Wood%' AND Name LIKE '%Win%' ORDER BY QID"},
        SelectCase{"no conditions", "Quotes", "QID", {}, "SELECT Quotes.*  FROM Quotes ORDER BY QID"},
        SelectCase{"exact unquoted key, no order", "Quotes", "", {{"QID", {"7", true, false}}},
                   "SELECT Quotes.*  FROM Quotes WHERE QID = 7"},
        SelectCase{"other table, prefixed column", "Orders", " ", {{"Orders.QID", {"12", true, false}}},
                   "SELECT * FROM Orders WHERE Orders.QID = 12"},
        SelectCase{"lower-case quotes takes the plain form", "quotes", "QID", {},
                   "SELECT * FROM quotes ORDER BY QID"},
        SelectCase{"single quote doubled", "Quotes", "QID", {{"Customer", Like("O'Brien")}},
                   "SELECT Quotes.*  FROM Quotes WHERE Customer LIKE '%O''Brien%' ORDER BY QID"},
        SelectCase{"exact quoted", "Quotes", "", {{"Name", {"it's", true, true}}},
                   "SELECT Quotes.*  FROM Quotes WHERE Name = 'it''s'"},
        SelectCase{"not exact, not quoted", "Quotes", "", {{"Price", {"3", false, false}}},
                   "SELECT Quotes.*  FROM Quotes WHERE Price LIKE %3%"},
        SelectCase{"order by is trimmed", "Quotes", "  QID  ", {}, "SELECT Quotes.*  FROM Quotes ORDER BY QID"}),
    [](const testing::TestParamInfo<SelectCase>& param) {
        std::string name;
        for (const char* c = param.param.description; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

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

// The search row's Status box as SQL: which stored quotes each entry finds, on both engines, on a fixed "today".
#include "constants/GeneralConstants.h"
#include "constants/QuoteStatus.h"
#include "data/QuoteStatusRules.h"
#include "data/QuoteValidity.h"
#include "support/EngineStoreTest.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Checks how a stored status and a generated stamp become the stage a user sees or searches for.
// The fixture fills the table with one quote for each notable case, and Found turns a Status entry
// into a condition through QuoteStatusRules, runs the select and returns the names of the quotes
// it finds. A plain test without a database then checks the same rules for single values.
class QuoteStatusFilterTest : public EngineStoreTest
{
protected:
    void SetUp() override
    {
        // The base must run first, as AddQuote needs its database. A skip in there leaves only the
        // base's SetUp, so it is asked for again before anything is inserted.
        EngineStoreTest::SetUp();
        if (IsSkipped())
            return;
        // Today is 2026/12/17 and quotes hold for 30 days: those generated before 2026/11/17 have run out.
        AddQuote("no status", "NULL", "2026/12/01 10:00:00");
        AddQuote("empty status", "''", "2026/12/01 10:00:00");
        AddQuote("draft", "'Draft'", "2020/01/01 10:00:00");
        // The first second that is still valid; the next quote is one second older and has
        // expired. The old draft and the old accepted quote show that age matters to sent quotes
        // alone.
        AddQuote("sent", "'Sent'", "2026/11/17 00:00:00");
        AddQuote("sent long ago", "'Sent'", "2026/11/16 23:59:59");
        AddQuote("sent undated", "'Sent'", "NULL");
        AddQuote("accepted", "'Accepted'", "2020/01/01 10:00:00");
        AddQuote("declined", "'Declined'", "2026/12/01 10:00:00");
    }

    void AddQuote(const wxString& name, const wxString& statusLiteral, const wxString& stamp)
    {
        // The status arrives as a finished SQL literal, but the stamp as plain text that is quoted
        // here unless it is NULL. The name is put in as it is, so it must not contain an
        // apostrophe.
        const wxString stampLiteral = stamp == "NULL" ? stamp : "'" + stamp + "'";
        db->Query("INSERT INTO Quotes (Name, Customer, Material, Size, Price, Status, DateTimeGenerated, "
                  "DateTimeUpdated) VALUES ('" +
                  name + "', 'C', 'Wood', 'S', '10', " + statusLiteral + ", " + stampLiteral + ", " + stampLiteral +
                  ")");
    }

    std::set<wxString> Found(const wxString& choice)
    {
        // 30 days before 2026/12/17 is 2026/11/17, the first day whose quotes are still valid.
        const wxString cutOff = QuoteValidity::ValidFromDay(wxDateTime(17, wxDateTime::Dec, 2026), 30);
        SearchCriteria criteria;
        SearchCriterion criterion{choice, true, true};
        // For an entry the rules do not know, this stays empty and the search falls back on
        // comparing the entry with the stored status.
        criterion.condition = QuoteStatusRules::Condition(choice, cutOff);
        criteria[COLUMN_STATUS] = criterion;
        // A set, since the order of the rows does not matter here. Quotes need different names, or
        // two of them would count as one.
        std::set<wxString> names;
        for (const QueryRow& row : db->Query(db->Store().BuildSelect(TABLE_QUOTES, COLUMN_QID, criteria)))
            names.insert(row.at(COLUMN_NAME));
        return names;
    }
};

TEST_P(QuoteStatusFilterTest, EachEntryFindsItsQuotes)
{
    // The five entries share out all eight quotes, 3 + 2 + 1 + 1 + 1, so each quote is found by
    // exactly one of them. "Sent" leaves out the expired quote, and a sent quote without a stamp
    // does not expire.
    const std::vector<std::pair<wxString, std::set<wxString>>> cases = {
        {QUOTE_STATUS_DRAFT, {"no status", "empty status", "draft"}},
        {QUOTE_STATUS_SENT, {"sent", "sent undated"}},
        {QUOTE_FILTER_EXPIRED, {"sent long ago"}},
        {QUOTE_STATUS_ACCEPTED, {"accepted"}},
        {QUOTE_STATUS_DECLINED, {"declined"}},
    };
    for (const auto& [choice, expected] : cases)
        EXPECT_EQ(Found(choice), expected) << choice;
}

// The box's entries are the program's own, but the condition is built so that no entry can change the statement.
TEST_P(QuoteStatusFilterTest, AnUnknownEntryMakesNoCondition)
{
    EXPECT_TRUE(QuoteStatusRules::Condition("-all-", "2026/11/17").empty());
    EXPECT_TRUE(QuoteStatusRules::Condition("x' OR '1'='1", "2026/11/17").empty());
    EXPECT_EQ(Found("x' OR '1'='1").size(), 0u) << "compared as a stored value, never as SQL";
}

INSTANTIATE_TEST_SUITE_P(Engines, QuoteStatusFilterTest, testing::ValuesIn(AllEngines()), EngineCaseName);

TEST(QuoteStatusRules, StageAndShownText)
{
    const wxString cutOff = "2026/11/17";
    // Stage and shown text differ in one case only: an expired quote keeps the stage "Sent" and is
    // merely shown as "Sent (expired)". The text "NULL", an empty status and one of blanks alone
    // all count as a draft.
    const std::vector<std::tuple<wxString, wxString, wxString, wxString>> cases = {
        // stored, generated, stage, shown
        {"NULL", "2026/12/01 10:00:00", "Draft", "Draft"},
        {"", "2026/12/01 10:00:00", "Draft", "Draft"},
        {"  ", "2020/01/01 10:00:00", "Draft", "Draft"},
        {"Draft", "2020/01/01 10:00:00", "Draft", "Draft"},
        {"Sent", "2026/11/17 00:00:00", "Sent", "Sent"},
        {"Sent", "2026/11/16 23:59:59", "Sent", "Sent (expired)"},
        {"Sent", "NULL", "Sent", "Sent"},
        {"Accepted", "2020/01/01 10:00:00", "Accepted", "Accepted"},
        {"Declined", "2020/01/01 10:00:00", "Declined", "Declined"},
    };
    for (const auto& [stored, generated, stage, shown] : cases)
    {
        EXPECT_EQ(QuoteStatusRules::StageOf(stored), stage) << stored;
        EXPECT_EQ(QuoteStatusRules::Shown(stored, generated, cutOff), shown) << stored << " " << generated;
    }
}
} // namespace

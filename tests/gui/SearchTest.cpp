// Searching and resetting: conditions from the search fields, LIKE semantics, failures, and Reset.
#include "constants/GeneralConstants.h"
#include "support/QuotesPageFixture.h"
#include "support/RowColours.h"

#include <wx/textentry.h>

using Search = QuotesPageFixture;

// The quotes go straight into the database, so the grid stays empty until the search button loads
// them. The query sorts by ascending QID, yet the last quote is expected in row 0, so the order is
// turned round on the way into the grid. The tests below rely on this whenever they address a row
// by number.
TEST_F(Search, NeutralFieldsLoadEveryQuoteHighestKeyFirstAsIdleRows)
{
    CreatePage();
    db->AddQuote("First", "Ann", "Wood", "S", "10", "2024/01/01 10:00:00");
    db->AddQuote("Second", "Bob", "Metal", "L", "70", "2024/01/01 10:00:00");
    // Its date differs from the other two, so the date checks on row 0 cannot pass with another
    // quote's values.
    db->AddQuote("Third", "Cy", "Wood", "M", "30", "2024/02/03 04:05:06");
    Click(wxID_FIND);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(0, NAME), "Third");
    EXPECT_EQ(Cell(1, NAME), "Second");
    EXPECT_EQ(Cell(2, NAME), "First");
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(Stage(row), STATUS_IDLE);
        EXPECT_TRUE(RowHasColour(row, rgb::IDLE_ROW));
        EXPECT_TRUE(RowIsCentred(row));
        EXPECT_TRUE(Cell(row, INDICATOR).empty());
    }
    EXPECT_EQ(Cell(0, QID), "3");
    EXPECT_EQ(Cell(0, GENERATED), "2024/02/03 04:05:06");
    // AddQuote is given one date, and both date columns are expected to show it.
    EXPECT_EQ(Cell(0, UPDATED), "2024/02/03 04:05:06");
    EXPECT_EQ(Cell(0, STATUS), "NULL");
    EXPECT_EQ(boxes.Count(), 0u);
}

// One search: the column and text typed into each field, and the names expected in grid order,
// highest key first. Fields that are not listed stay neutral.
struct SearchCase
{
    const char* name;
    std::vector<std::pair<wxString, wxString>> fields;
    std::vector<wxString> expectedNames;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds the case parameter to the ordinary page fixture, which lets TEST_P use
// its helpers.
class SearchConditions : public QuotesPageFixture, public testing::WithParamInterface<SearchCase>
{
};

TEST_P(SearchConditions, FindsTheMatchingQuotes)
{
    CreatePage();
    // The five quotes get keys 1 to 5 in this order, and each carries a trait that some case looks
    // for: an apostrophe, letter case, non-ASCII letters, the wildcard characters or outer blanks.
    db->AddQuote("Window abc", "O'Brien", "Wood", "S", "10");
    db->AddQuote("ABC door", "Smith", "Metal", "M", "40");
    db->AddQuote("plain", wxString::FromUTF8("Zoë Müller"), "Wood", "L", "50");
    db->AddQuote("100% oak", "x_y", "Wood", "M", "30");
    db->AddQuote(" padded ", "Lee", "Metal", "S", "20");
    for (const auto& [column, value] : GetParam().fields)
        SetSearchField(column, value);
    Click(wxID_FIND);
    std::vector<wxString> names;
    for (int row = 0; row < Rows(); ++row)
        names.push_back(Cell(row, NAME));
    EXPECT_EQ(names, GetParam().expectedNames) << GetParam().name;
    EXPECT_EQ(boxes.Count(), 0u);
}

// The expected names follow from the quotes above. "0%o" finds "100% oak" because the wildcard
// covers the percent sign and the blank; read literally it would not match. With -all- as the name
// only size S counts, which gives keys 5 and 1. No price contains a 7. The case names become part
// of the test names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    QuotesPage, SearchConditions,
    testing::Values(SearchCase{"NameSubstringAnyCase", {{"Name", "abc"}}, {"ABC door", "Window abc"}},
                    SearchCase{"NameAndMaterial", {{"Name", "abc"}, {"Material", "Wood"}}, {"Window abc"}},
                    SearchCase{"SingleQuote", {{"Customer", "O'Brien"}}, {"Window abc"}},
                    SearchCase{"NonAscii", {{"Customer", wxString::FromUTF8("Zoë")}}, {"plain"}},
                    SearchCase{"PercentIsAWildcard", {{"Name", "0%o"}}, {"100% oak"}},
                    SearchCase{"UnderscoreIsAWildcard", {{"Customer", "x_y"}}, {"100% oak"}},
                    SearchCase{"BlanksAreKept", {{"Name", " padded "}}, {" padded "}},
                    SearchCase{
                        "TypedAllPutsNoCondition", {{"Name", "-all-"}, {"Size", "S"}}, {" padded ", "Window abc"}},
                    SearchCase{"PriceMatchesNothing", {{"Price", "7"}}, {}}),
    [](const testing::TestParamInfo<SearchCase>& param) { return std::string(param.param.name); });

TEST_F(Search, FailingSearchShowsTheSqlErrorAndLeavesTheGridEmpty)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    // A row has to be there first, otherwise the empty grid after the failure would prove nothing.
    ASSERT_EQ(Rows(), 1);
    db->Query("DROP TABLE Quotes");
    Click(wxID_FIND);
    EXPECT_EQ(Rows(), 0);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "SQL query execution error");
    EXPECT_TRUE(boxes.Last().message.StartsWith("SQL error: no such table: Quotes")) << boxes.Last().message;
    // The two blanks before FROM belong to the text that the page builds.
    EXPECT_TRUE(boxes.Last().message.EndsWith("\n\nQuery: SELECT Quotes.*  FROM Quotes ORDER BY QID"));
}

TEST_F(Search, UnsavedRowsAreListedAndOnlyYesSearches)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    db->AddQuote("R", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    // Row 1 is Q, the older quote. Adding a row at the top then moves it to row 2, which is why
    // the question lists 0 and 2.
    Edit(1, CUSTOMER, "edited");
    Click(wxID_ADD); // rows: 0 new, 1 idle, 2 modified
    SetSearchField("Name", "Q");
    // A statement that ran would fail on the missing table and show its error.
    db->Query("ALTER TABLE Quotes RENAME TO Hidden");
    // No, and Cancel from Escape or the close box, keep everything.
    for (const int answer : {wxID_NO, wxID_CANCEL})
    {
        SCOPED_TRACE(answer);
        boxes.Clear();
        boxes.QueueAnswer(answer);
        Click(wxID_FIND);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().message, "Following rows are unsaved, are you sure you want to search?\n\n0\n2");
        EXPECT_EQ(boxes.Last().caption, "Are you sure?");
        // Tests just these bits, so further style flags do not matter here.
        EXPECT_EQ(boxes.Last().style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        ASSERT_EQ(Rows(), 3);
        EXPECT_EQ(Stage(0), STATUS_NEW);
        EXPECT_EQ(Cell(2, CUSTOMER), "edited");
        EXPECT_EQ(page->GetSearchFields().at("Name").entry->GetValue(), "Q");
    }

    db->Query("ALTER TABLE Hidden RENAME TO Quotes");
    boxes.QueueAnswer(wxID_YES);
    Click(wxID_FIND);
    // The question from the Cancel round plus the one just answered with Yes; the search itself
    // added no error box.
    EXPECT_EQ(boxes.Count(), 2u);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, NAME), "Q");
    // The stored customer is back, so answering Yes discarded the unsaved edit.
    EXPECT_EQ(Cell(0, CUSTOMER), "C");
}

TEST_F(Search, ErrorAndObsoleteRowsCountAsUnsaved)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "S", "10");
    db->AddQuote("R", "C", "Wood", "S", "10");
    db->AddQuote("S", "C", "Wood", "S", "10");
    Click(wxID_FIND);
    page->SetRowStatus(0, STATUS_OBSOLETE, "The entry has changed meanwhile.");
    // The saved row sits between the other two to show that it is left out of the list.
    page->SetRowStatus(1, STATUS_SAVED, "");
    page->SetRowStatus(2, STATUS_ERROR, "ID not found in database.");
    // No answer is queued, and the obsolete stage still found in row 0 shows that the grid was not
    // reloaded.
    Click(wxID_FIND);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().message, "Following rows are unsaved, are you sure you want to search?\n\n0\n2");
    EXPECT_EQ(Stage(0), STATUS_OBSOLETE);
}

TEST_F(Search, ResetReturnsTheFieldsToNeutralAndKeepsTheGrid)
{
    CreatePage();
    db->AddQuote("Q", "C", "Wood", "L", "50");
    Click(wxID_FIND);
    SetSearchField("Name", "x");
    SetSearchField("Customer", "y");
    SetSearchField("Price", "z");
    SetSearchField("Size", "L");
    SetSearchField("Material", "Metal");
    Click(wxID_RESET);
    // Goes through the page's own field list, so a field added later is checked too. Choice fields
    // return to -all-, the others to empty text.
    for (const auto& [column, field] : page->GetSearchFields())
        EXPECT_EQ(field.entry->GetValue(), field.kind == FIELD_CHOICE ? "-all-" : "") << column;
    // Reset leaves the loaded row in place; it does not search again. The query built afterwards
    // has no WHERE part.
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(page->BuildSearchQuery(), "SELECT Quotes.*  FROM Quotes ORDER BY QID");
}

TEST_F(Search, UnreachableServerShowsTheSqlErrorAndThePageStaysUsable)
{
    // libpq takes a host that is an absolute path as the directory of a Unix socket. Nothing is
    // created under this name, so the connection fails without depending on a network.
    CreatePageWithConfig("DatabaseServer: host=" + dir.File("no-server").utf8_string() + " dbname=tessaly");
    Click(wxID_FIND);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "SQL query execution error");
    EXPECT_TRUE(boxes.Last().message.StartsWith("Can't open database: ")) << boxes.Last().message;
    EXPECT_EQ(Rows(), 0);
    // Adds a row in the grid, which has to work although no database can be reached.
    AddQuote("Q", "C", "Wood", "S");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Stage(0), STATUS_NEW);
}

using EngineSearch = EngineQuotesPageFixture;

// Letter case is ignored beyond A-Z on every engine, and % and _ stay wildcards for any character.
TEST_P(EngineSearch, AccentedLettersMatchInEitherCase)
{
    CreatePage();
    db->AddQuote("first", wxString::FromUTF8("Åsa Ek"), "Wood", "S", "10");
    db->AddQuote("second", wxString::FromUTF8("MÜLLER GmbH"), "Wood", "S", "10");
    db->AddQuote("third", wxString::FromUTF8("Zoë Müller"), "Metal", "L", "70");
    db->AddQuote("fourth", "Mueller", "Metal", "L", "70");
    // Case is ignored but accents are not: "e%ü" misses "Zoë Müller" because ë is not e. The
    // underscore stands for one character, not one byte, so "m_ller" finds both spellings with ü
    // but not "Mueller", where two letters stand in that place. Names are listed with the highest
    // key first.
    const std::pair<const char*, std::vector<wxString>> cases[] = {
        {"åsa", {"first"}},
        {"ÅSA EK", {"first"}},
        {"müller", {"third", "second"}},
        {"ZOË", {"third"}},
        {"m_ller", {"third", "second"}},
        {"ö%r", {}},
        {"ü%h", {"second"}},
        {"e%ü", {}},
    };
    for (const auto& [typed, expected] : cases)
    {
        // Replaces the text of the previous case, so no reset is needed between searches.
        SetSearchField("Customer", wxString::FromUTF8(typed));
        Click(wxID_FIND);
        std::vector<wxString> names;
        for (int row = 0; row < Rows(); ++row)
            names.push_back(Cell(row, NAME));
        EXPECT_EQ(names, expected) << typed;
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// Runs the whole table of searches once for each engine that AllEngines returns, so the engines
// are held to the same matching rules.
INSTANTIATE_TEST_SUITE_P(Engines, EngineSearch, testing::ValuesIn(AllEngines()), EngineCaseName);

// Integer reading and formatting in the C library's manner.
#include "data/TextUtil.h"

#include <gtest/gtest.h>

TEST(TextUtil, LeadingIntegerReadsLikeWcstol)
{
    const std::vector<std::pair<wxString, long>> cases = {
        {"1", 1},   {"0", 0},   {"", 0},         {"yes", 0},      {"2", 2},       {"-1", -1},
        {"1abc", 1}, {"  +7x", 7}, {"\t-0", 0},    {"4-ERROR-", 4}, {"-3-X", -3},    {"- 3", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LeadingInteger(text), expected) << text;
}

TEST(TextUtil, FormatIntIsPlainDecimal)
{
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(100000), "100000");
}

namespace
{
const wxUniChar ELLIPSIS(0x2026);
const wxUniChar ZERO_WIDTH_SPACE(0x200B);

wxString Visible(wxString text)
{
    text.Replace(wxString(ZERO_WIDTH_SPACE), "");
    return text;
}
} // namespace

TEST(TextUtil, FitForMessageBoxLeavesShortTextsAlone)
{
    wxString words;
    while (words.length() < 200)
        words += "word ";
    for (const wxString& text : {wxString(), wxString("SQL error: locked\n\nQuery: SELECT 1"), words.Left(200)})
        EXPECT_EQ(FitForMessageBox(text), text);
}

TEST(TextUtil, FitForMessageBoxShortensLongLinesAndNotesTheirLength)
{
    const wxString fitted = FitForMessageBox("SQL error: x\n\nQuery: " + wxString(60000, 'q') + "\nlast");
    const wxString visible = Visible(fitted);
    EXPECT_EQ(visible, "SQL error: x\n\nQuery: " + wxString(193, 'q') + ELLIPSIS + " (60007 characters)\nlast");
    // Runs without blanks get break opportunities so the box can wrap them.
    EXPECT_EQ(fitted.Freq(ZERO_WIDTH_SPACE), 4u);
}

TEST(TextUtil, FitForMessageBoxCutsLongListsWithACountOfTheRest)
{
    wxString list = "Following rows are unsaved:\n";
    for (int row = 0; row < 1000; ++row)
        list += "\n" + FormatInt(row);
    const wxString fitted = FitForMessageBox(list);
    EXPECT_TRUE(fitted.StartsWith("Following rows are unsaved:\n\n0\n1\n"));
    EXPECT_TRUE(fitted.EndsWith("\n27\n" + wxString(ELLIPSIS) + " (972 more lines)")) << fitted;
}

TEST(TextUtil, ShortenForDisplayNotesTheGivenFullLength)
{
    EXPECT_EQ(ShortenForDisplay("abc", 3), "abc");
    EXPECT_EQ(ShortenForDisplay(wxString(300, 'b'), 5000), wxString(200, 'b') + ELLIPSIS + " (5000 characters)");
}

TEST(TextUtil, StatementsAreShownWholeWithOnlyLongValuesShortened)
{
    wxString update = "UPDATE Quotes SET Customer = 'Ann', DateTimeUpdated = '2024/06/01 12:00:00', Material = 'Wood', "
                      "Name = 'It''s a window', Price = '30', Size = 'M' WHERE QID = 17";
    for (const char* column : {"Customer", "DateTimeGenerated", "DateTimeUpdated", "Material", "Name", "Price", "Size"})
        update += wxString(" AND COALESCE(") + column + ", 'NULL') = '2024/01/01 10:00:00'";
    update += "; SELECT changes()";
    ASSERT_GT(update.length(), 480u);
    const wxString value300 = wxString(150, 'v') + "''" + wxString(148, 'w');
    const wxString longStatement = "SELECT * FROM Quotes WHERE QID IN (" + wxString(5000, '1') + ")";
    const struct
    {
        wxString statement;
        wxString shown;
    } cases[] = {
        {update, update},
        {"INSERT INTO Quotes (Name) VALUES ('" + wxString(200, 'x') + "')",
         "INSERT INTO Quotes (Name) VALUES ('" + wxString(200, 'x') + "')"},
        {"INSERT INTO Quotes (Name, Customer) VALUES ('" + wxString(201, 'x') + "', 'Ann')",
         "INSERT INTO Quotes (Name, Customer) VALUES ('" + wxString(60, 'x') + ELLIPSIS + " (201 characters)', 'Ann')"},
        {"SELECT '" + value300 + "'", "SELECT '" + value300.Left(60) + ELLIPSIS + " (300 characters)'"},
        {"SELECT 'unclosed " + wxString(300, 'u'),
         "SELECT '" + wxString("unclosed ") + wxString(51, 'u') + ELLIPSIS + " (309 characters)"},
        {longStatement, longStatement.Left(4000) + ELLIPSIS + " (5036 characters)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Visible(FitStatementForMessageBox(c.statement)), c.shown) << c.statement.Left(80);
}

TEST(TextUtil, QuantitiesTakeTheSingularForOne)
{
    EXPECT_EQ(FormatQuantity(0, "quote", "quotes"), "0 quotes");
    EXPECT_EQ(FormatQuantity(1, "quote", "quotes"), "1 quote");
    EXPECT_EQ(FormatQuantity(12, "quote", "quotes"), "12 quotes");
}

TEST(TextUtil, LenientDecodingTellsWhetherEveryByteDecoded)
{
    bool clean = false;
    EXPECT_EQ(FromUtf8Lenient("Caf\xC3\xA9", 5, &clean), wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_TRUE(clean);
    EXPECT_EQ(FromUtf8Lenient("Caf\xE9", 4, &clean), "Caf" + wxString(wxUniChar(0xFFFD)));
    EXPECT_FALSE(clean);
}

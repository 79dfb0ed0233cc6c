// Message texts fitted to the screen: short ones untouched, long lines shortened, long lists cut.
#include "ui/MessageText.h"

#include "data/TextUtil.h"

#include <gtest/gtest.h>

namespace
{
// The tests cover two ways of fitting text: FitForMessageBox for messages and
// FitStatementForMessageBox for SQL. What is shortened ends in an ellipsis with a count, and long
// runs without blanks get zero-width spaces as places to break. Those marks cannot be seen but are
// characters of the string, so checks of the wording remove them with Visible first, while checks
// of the breaks read the raw result.
const wxUniChar ELLIPSIS(0x2026);
const wxUniChar ZERO_WIDTH_SPACE(0x200B);

wxString Visible(wxString text)
{
    text.Replace(wxString(ZERO_WIDTH_SPACE), "");
    return text;
}
} // namespace

TEST(MessageText, FitForMessageBoxLeavesShortTextsAlone)
{
    wxString words;
    // "word " has five characters, so the loop ends at exactly 200, a length that must still pass
    // untouched.
    while (words.length() < 200)
        words += "word ";
    for (const wxString& text : {wxString(), wxString("SQL error: locked\n\nQuery: SELECT 1"), words.Left(200)})
        EXPECT_EQ(FitForMessageBox(text), text);
}

TEST(MessageText, FitForMessageBoxShortensLongLinesAndNotesTheirLength)
{
    // The long line counts 60007 characters, "Query: " being 7 of them. 200 are kept, which leaves
    // 193 of the q's; the lines around it stay whole.
    const wxString fitted = FitForMessageBox("SQL error: x\n\nQuery: " + wxString(60000, 'q') + "\nlast");
    const wxString visible = Visible(fitted);
    EXPECT_EQ(visible, "SQL error: x\n\nQuery: " + wxString(193, 'q') + ELLIPSIS + " (60007 characters)\nlast");
    // Runs without blanks get break opportunities so the box can wrap them.
    EXPECT_EQ(fitted.Freq(ZERO_WIDTH_SPACE), 4u);
}

TEST(MessageText, FitForMessageBoxCutsLongListsWithACountOfTheRest)
{
    wxString list = "Following rows are unsaved:\n";
    for (int row = 0; row < 1000; ++row)
        list += "\n" + FormatInt(row);
    const wxString fitted = FitForMessageBox(list);
    EXPECT_TRUE(fitted.StartsWith("Following rows are unsaved:\n\n0\n1\n"));
    // Rows 0 to 27 are 28 rows, so 1000 - 28 = 972 are reported as left out.
    EXPECT_TRUE(fitted.EndsWith("\n27\n" + wxString(ELLIPSIS) + " (972 more lines)")) << fitted;
}

TEST(MessageText, FitForMessageBoxLeavesRunsThatFitOneRowWhole)
{
    // A file path in an error box stays exactly the path, so that it can be copied from the box.
    const wxString path = "/tmp/tessaly-test-abcdef/missing-folder/view.csv";
    const wxString text = "The file could not be written:\n" + path + "\n\nNo such file or directory";
    EXPECT_EQ(FitForMessageBox(text), text);
    // A run of 60 is the longest left whole; at 61 a mark follows the first 40 characters. The
    // path above has 48.
    EXPECT_EQ(FitForMessageBox(wxString(60, 'x')), wxString(60, 'x'));
    EXPECT_EQ(FitForMessageBox(wxString(61, 'x')), wxString(40, 'x') + ZERO_WIDTH_SPACE + wxString(21, 'x'));
}

TEST(MessageText, StatementsAreShownWholeWithOnlyLongValuesShortened)
{
    wxString update = "UPDATE Quotes SET Customer = 'Ann', DateTimeUpdated = '2024/06/01 12:00:00', Material = 'Wood', "
                      "Name = 'It''s a window', Price = '30', Size = 'M' WHERE QID = 17";
    for (const char* column : {"Customer", "DateTimeGenerated", "DateTimeUpdated", "Material", "Name", "Price", "Size"})
        update += wxString(" AND COALESCE(") + column + ", 'NULL') = '2024/01/01 10:00:00'";
    update += "; SELECT changes()";
    // The statement has to be long for this case to mean anything: it must come back whole because
    // each of its quoted values is short.
    ASSERT_GT(update.length(), 480u);
    // 150 + 2 + 148 = 300 characters. The doubled quote belongs to the value; read as its end, it
    // would leave two pieces too short to be shortened.
    const wxString value300 = wxString(150, 'v') + "''" + wxString(148, 'w');
    const wxString longStatement = "SELECT * FROM Quotes WHERE QID IN (" + wxString(5000, '1') + ")";
    // A value of 200 characters stays and one of 201 is cut to its first 60. An unclosed value
    // runs to the end of the text: 9 + 300 = 309. The last statement has no quoted value to
    // shorten, so the statement itself is cut after 960 characters.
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
        {longStatement, longStatement.Left(960) + ELLIPSIS + " (5036 characters)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Visible(FitStatementForMessageBox(c.statement)), c.shown) << c.statement.Left(80);
}

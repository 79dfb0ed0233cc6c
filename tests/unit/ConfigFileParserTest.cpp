// Parsing of the configuration file format: entries, sections, warnings and encodings.
#include "data/ConfigFileParser.h"

#include <gtest/gtest.h>

namespace
{
// Hands the warnings out through the parameter and moves the configuration out of the local
// result. The count in moreWarnings is lost here, so tests that need it call the parser directly.
Configuration Parse(const std::string& bytes, std::vector<ConfigMessage>& warnings)
{
    ConfigReadResult result = ConfigFileParser::Parse(bytes);
    warnings = result.warnings;
    return std::move(result.configuration);
}
} // namespace

TEST(ConfigFileParser, ReadsSectionsAndTrimmedEntries)
{
    std::vector<ConfigMessage> warnings;
    // One text mixes the three line ends CR LF, CR and LF. Blanks around the header, key and value
    // are dropped, while the section is stored under its name with the brackets.
    const auto config = Parse("  [Application]  \r\nDatabasePath :  db/quotes.db \rDebug:1\n\n", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(config.at("[Application]").at("DatabasePath"), "db/quotes.db");
    EXPECT_EQ(config.at("[Application]").at("Debug"), "1");
}

// The name is also used as the test's name, so it may hold only letters, digits and underscores
// and must be unique within the suite.
struct EntryCase
{
    const char* name;
    std::string line;
    bool accepted;
    wxString key;
    wxString value;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.name << ": " << c.line;
}

class ConfigEntryTest : public testing::TestWithParam<EntryCase>
{
};

// The line is cut at its colons, and a colon at the very end adds no piece. So "key : value :"
// gives two pieces and is accepted, "DatabasePath:" gives one, and "a::b" gives three with an
// empty one in the middle; both are refused.
TEST_P(ConfigEntryTest, AcceptsExactlyTwoPieces)
{
    const auto& c = GetParam();
    std::vector<ConfigMessage> warnings;
    const auto config = Parse("[S]\n" + c.line + "\n", warnings);
    if (c.accepted)
    {
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(config.at("[S]").at(c.key), c.value);
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].caption, "Warning");
    // The warning quotes the line without its outer blanks, so " : " is quoted as a single colon.
    wxString trimmed = wxString::FromUTF8(c.line);
    trimmed.Trim(true).Trim(false);
    EXPECT_EQ(warnings[0].text, "Invalid format for configuration entry section \"" + trimmed + "\".");
    // A refused entry leaves its section in place but empty; at() would throw if the section were
    // missing.
    EXPECT_TRUE(config.at("[S]").empty());
}

INSTANTIATE_TEST_SUITE_P(
    ConfigFileParser, ConfigEntryTest,
    testing::Values(EntryCase{"KeyWithNothingAfterItsColon", "DatabasePath:", false, "", ""},
                    EntryCase{"KeyWithThreeColons", "DatabasePath:::", false, "", ""},
                    EntryCase{"ThreeWordsTwoColons", "one:two:three", false, "", ""},
                    EntryCase{"DoubleColonBetweenWords", "a::b", false, "", ""},
                    EntryCase{"BlankColonBlank", " : ", false, "", ""},
                    EntryCase{"DriveLetterSplitsThePath", "C:\\data\\q.db", true, "C", "\\data\\q.db"},
                    EntryCase{"EmptyKeyBeforeAWord", ":word", true, "", "word"},
                    EntryCase{"TrailingColonIsIgnored", "key : value :", true, "key", "value"}),
    [](const testing::TestParamInfo<EntryCase>& param) { return std::string(param.param.name); });

TEST(ConfigFileParser, RepeatedSectionWarnsAndStartsOver)
{
    std::vector<ConfigMessage> warnings;
    const auto config = Parse("[Application]\nDebug: 1\nDatabasePath: a.db\n[Application]\nDebug: 0\n", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "Configuration section \"[Application]\" already parsed. Overwriting...");
    // The second header empties the section, so DatabasePath from the first one is gone and only
    // the new Debug remains.
    EXPECT_EQ(config.at("[Application]").size(), 1u);
    EXPECT_EQ(config.at("[Application]").at("Debug"), "0");
}

TEST(ConfigFileParser, EntriesBeforeAnyHeaderGoToTheEmptySection)
{
    std::vector<ConfigMessage> warnings;
    const auto config = Parse("Debug: 1\n# a comment\n[application]\nDebug: 1\n", warnings);
    EXPECT_EQ(config.at("").at("Debug"), "1");
    // There is no comment syntax: a line without a colon opens a section under its own text, even
    // when it starts with #. Section names are matched by case, so [application] does not supply
    // [Application].
    EXPECT_TRUE(config.count("# a comment"));
    EXPECT_FALSE(config.count("[Application]"));
}

TEST(ConfigFileParser, InvalidUtf8BecomesReplacementCharacterAndTheRestStillCounts)
{
    std::vector<ConfigMessage> warnings;
    // FC cannot start a UTF-8 sequence and becomes U+FFFD, the bytes EF BF BD. The valid pair C3
    // AB in a later line is still decoded normally.
    const auto config = Parse("[Application]\nCustomer: M\xFCller\nDebug: 1\nName: Zo\xC3\xAB\n", warnings);
    EXPECT_EQ(config.at("[Application]").at("Customer"), wxString::FromUTF8("M\xEF\xBF\xBDller"));
    EXPECT_EQ(config.at("[Application]").at("Debug"), "1");
    EXPECT_EQ(config.at("[Application]").at("Name"), wxString::FromUTF8("Zo\xC3\xAB"));
}

TEST(ConfigFileParser, WarningsAreKeptFivePerKindAndTheRestCounted)
{
    std::string text = "[S]\n";
    // Each round adds one bad entry and one repeated header, 16 warnings in all. Five of each kind
    // are kept, 10 together, and the other 6 are only counted. The kinds alternate, so index 8
    // holds the fifth bad entry, c4.
    for (int i = 0; i < 8; ++i)
        text += "a:b:c" + std::to_string(i) + "\n[S]\n";
    const ConfigReadResult result = ConfigFileParser::Parse(text);
    ASSERT_EQ(result.warnings.size(), 10u);
    EXPECT_EQ(result.warnings[0].text, "Invalid format for configuration entry section \"a:b:c0\".");
    EXPECT_EQ(result.warnings[1].text, "Configuration section \"[S]\" already parsed. Overwriting...");
    EXPECT_EQ(result.warnings[8].text, "Invalid format for configuration entry section \"a:b:c4\".");
    EXPECT_EQ(result.moreWarnings, 6u);
}

TEST(ConfigFileParser, OverLongLineIsAnInvalidEntryQuotedShortened)
{
    const std::string value(100000, 'v');
    const ConfigReadResult result = ConfigFileParser::Parse("[A]\nKey: " + value + "\nOther: 1\n");
    ASSERT_EQ(result.warnings.size(), 1u);
    // The quote stops after 200 characters: the 5 of "Key: " and 195 of the value. The full length
    // is 5 + 100000 = 100005. The line after it is read as usual.
    EXPECT_EQ(result.warnings[0].text, "Invalid format for configuration entry section \"Key: " +
                                           wxString(195, 'v') + wxUniChar(0x2026) + " (100005 characters)\".");
    EXPECT_EQ(result.configuration.at("[A]").size(), 1u);
    EXPECT_EQ(result.configuration.at("[A]").at("Other"), "1");
}

TEST(ConfigFileParser, RemembersWhichEntriesCameFromLinesThatDidNotDecode)
{
    // Gives the number of the line, counted from 1, that the entry came from when that line did
    // not decode, and 0 otherwise.
    const auto lineOf = [](const std::string& text) {
        return ConfigFileParser::Parse(text).UndecodedLine("[Application]", "DatabasePath");
    };
    EXPECT_EQ(lineOf("[Application]\nDatabasePath: Caf\xC3\xA9.db\n"), 0u);
    EXPECT_EQ(lineOf("[Application]\nDebug: 0\nDatabasePath: Caf\xE9.db\n"), 3u);
    // The answer follows the entry in force: a later line that decodes replaces the bad one, and a
    // repeated header empties the section together with its record.
    EXPECT_EQ(lineOf("[Application]\nDatabasePath: Caf\xE9.db\nDatabasePath: ok.db\n"), 0u);
    EXPECT_EQ(lineOf("[Application]\nDatabasePath: Caf\xE9.db\n[Application]\n"), 0u);
    // A NUL byte makes a line count as undecoded too. The explicit length is needed because a
    // string built from the literal alone would end at the NUL.
    EXPECT_EQ(lineOf(std::string("[Application]\nDatabasePath: a\0b.db\n", 34)), 2u);
    // Windows (CR LF) and old Mac (CR) line ends count lines as LF does, blank lines included.
    EXPECT_EQ(lineOf("[Application]\r\nDebug: 0\r\n\r\nDatabasePath: Caf\xE9.db\r\n"), 4u);
    EXPECT_EQ(lineOf("[Application]\rDebug: 0\r\rDatabasePath: Caf\xE9.db\r"), 4u);
    // LF followed by CR LF is two line ends, so the blank line is the third and the path the
    // fourth, even without a line end after it.
    EXPECT_EQ(lineOf("[Application]\r\nDebug: 0\n\r\nDatabasePath: Caf\xE9.db"), 4u);
}

// Reading config.ini at start-up: the messages it shows and the settings it yields.
#include "data/DataStore.h"
#include "data/DatabaseSchema.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace
{
// Feeds DataStore different contents of config.ini and checks which message boxes come up, whether
// debugging is on and which values the store returns. Each case pairs the bytes of the file with
// the boxes expected, and one parameterised body runs them: it writes the file, constructs the
// store, which reads the settings and raises the boxes, and compares both lists in order. The file
// therefore has to be written before the store exists. Two separate tests cover the database path
// with the value lookup, and the material and size lists.
struct ConfigCase
{
    const char* name;
    // Raw bytes rather than a wxString, so a case can hold text that is not valid UTF-8. An empty
    // string still writes a file, which raises no box, while an absent file raises one.
    std::string file; // "<none>" for no file at all
    bool debug;
    // Listed in the order they come up: the test compares by index, so the same boxes in another
    // order fail.
    std::vector<std::pair<wxString, wxString>> boxes; // caption, message
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ConfigCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConfigurationFile : public testing::TestWithParam<ConfigCase>
{
protected:
    // Both members exist before the test body runs, so they are in place when the body constructs
    // its store. GoogleTest builds a new fixture for each case.
    TempDir dir;
    MessageBoxRecorder recorder;
};

// The sections follow the blank line. A setting is indented by six spaces with " : " between key
// and value, so "Debug: 2" in the file is expected as "      Debug : 2".
const wxString SUMMARY = "ALHAMDOLILLAAH successfully loaded configuration:\n\n";
const wxString PASSWORD_REFUSED =
    "The DatabaseServer setting in config.ini holds a password. Passwords do not belong in config.ini: put it in "
    "~/.pgpass or in the PostgreSQL service file. Connecting without it.";

const wxString MIS_ENCODED_PATH_ON_LINE_4 =
    "The database path is invalid: DatabasePath on line 4 of config.ini is not valid UTF-8 (\"Caf" +
    wxString(wxUniChar(0xFFFD)) + ".db\"). No database file is used until the setting is fixed.";
const wxString SSL_PASSWORD_REFUSED =
    "The DatabaseServer setting in config.ini holds sslpassword, which must stay private.\nPut it in the PostgreSQL "
    "service file (~/.pg_service.conf, readable only by you) instead. Connecting without it.";

// GoogleTest appends this to the test name, so the names in the table must be unique and hold only
// letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<ConfigCase>& info)
{
    return info.param.name;
}
} // namespace

TEST_P(ConfigurationFile, BoxesAndDebugSwitch)
{
    const auto& c = GetParam();
    if (c.file != "<none>")
        dir.Write("config.ini", c.file);
    DataStore store;
    EXPECT_EQ(store.IsDebug(), c.debug);
    // Fatal on a mismatch, because the loop below indexes the recorded boxes by the expected
    // count.
    ASSERT_EQ(recorder.Count(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i)
    {
        EXPECT_EQ(recorder.Boxes()[i].caption, c.boxes[i].first);
        EXPECT_EQ(recorder.Boxes()[i].message, c.boxes[i].second);
        EXPECT_TRUE(recorder.Boxes()[i].style & wxOK);
        // Problems carry the warning icon; the summary the toolkit's default information icon.
        const long icon = c.boxes[i].first == wxMessageBoxCaptionStr ? wxICON_INFORMATION : wxICON_WARNING;
        EXPECT_EQ(recorder.Boxes()[i].style & wxICON_MASK, icon) << recorder.Boxes()[i].message;
        // "secret" is the password value in both password cases, so neither the summary nor the
        // warning may repeat it. The expected texts avoid the word themselves.
        EXPECT_FALSE(recorder.Boxes()[i].message.Contains("secret"));
    }
}

// Debug is on for 1, 2, -1 and "1abc" and off for 0 and "yes". The summary is expected only where
// debug is on; warnings come either way. In RepeatedSection the second section wins, so Debug ends
// as 1, and the entry before any header is listed under an empty section name.
INSTANTIATE_TEST_SUITE_P(
    DataStore, ConfigurationFile,
    testing::Values(
        ConfigCase{"MissingFile",
                   "<none>",
                   false,
                   {{"Error", "Configuration file `config.ini` not found. Using default parameters."}}},
        ConfigCase{"EmptyFile", "", false, {}}, ConfigCase{"DebugOff", "[Application]\nDebug: 0\n", false, {}},
        ConfigCase{"DebugYesIsOff", "[Application]\nDebug: yes\n", false, {}},
        ConfigCase{"LowerCaseSection", "[application]\nDebug: 1\n", false, {}},
        ConfigCase{"InvalidEntries",
                   "[Application]\nDatabasePath::\none:two:three\n",
                   false,
                   {{"Warning", "Invalid format for configuration entry section \"DatabasePath::\"."},
                    {"Warning", "Invalid format for configuration entry section \"one:two:three\"."}}},
        ConfigCase{
            "DebugTwoWithSummary",
            "[Application]\nDatabasePath: q.db\nDebug: 2\n",
            true,
            {{wxMessageBoxCaptionStr, SUMMARY + "[Application]\n      DatabasePath : q.db\n      Debug : 2\n\n"}}},
        ConfigCase{"DebugMinusOne",
                   "[Application]\nDebug: -1\n",
                   true,
                   {{wxMessageBoxCaptionStr, SUMMARY + "[Application]\n      Debug : -1\n\n"}}},
        ConfigCase{"DebugOneAndLetters",
                   "[Application]\nDebug: 1abc\n",
                   true,
                   {{wxMessageBoxCaptionStr, SUMMARY + "[Application]\n      Debug : 1abc\n\n"}}},
        ConfigCase{"ServerWithoutPassword", "[Application]\nDatabaseServer: service=shop\n", false, {}},
        ConfigCase{"MisEncodedPathLineWithLf",
                   "[Application]\nDebug: 0\n\nDatabasePath: Caf\xE9.db\n",
                   false,
                   {{"Warning", MIS_ENCODED_PATH_ON_LINE_4}}},
        ConfigCase{"MisEncodedPathLineWithCrLf",
                   "[Application]\r\nDebug: 0\r\n\r\nDatabasePath: Caf\xE9.db\r\n",
                   false,
                   {{"Warning", MIS_ENCODED_PATH_ON_LINE_4}}},
        // With a server the path is not used, so a stale one is no problem.
        ConfigCase{"ServerMakesAMisEncodedPathIrrelevant",
                   "[Application]\r\nDatabasePath: Caf\xE9.db\r\nDatabaseServer: service=shop\r\n",
                   false,
                   {}},
        ConfigCase{"ServerPasswordRefusedAndNeverShown",
                   "[Application]\nDatabaseServer: host=/nowhere password=secret user=q\nDebug: 1\n",
                   true,
                   {{wxMessageBoxCaptionStr,
                     SUMMARY + "[Application]\n      DatabaseServer : user=q host=/nowhere\n      Debug : 1\n\n"},
                    {"Warning", PASSWORD_REFUSED}}},
        ConfigCase{"ServerSslPasswordDroppedAndNeverShown",
                   "[Application]\nDatabaseServer: sslpassword=secret host=/nowhere sslkey=/k.key\nDebug: 1\n",
                   true,
                   {{wxMessageBoxCaptionStr, SUMMARY + "[Application]\n      DatabaseServer : host=/nowhere "
                                                       "sslkey=/k.key\n      Debug : 1\n\n"},
                    {"Warning", SSL_PASSWORD_REFUSED}}},
        ConfigCase{"ServerShownInPlaceOfThePath",
                   "[Application]\nDatabasePath: q.db\nDatabaseServer: service=shop\nDebug: 1\n",
                   true,
                   {{wxMessageBoxCaptionStr,
                     SUMMARY + "[Application]\n      DatabaseServer : service=shop\n      Debug : 1\n\n"}}},
        ConfigCase{"RepeatedSection",
                   "Lost: 1\n[Application]\nDebug: 0\n[Application]\nDebug: 1\n",
                   true,
                   {{"Warning", "Configuration section \"[Application]\" already parsed. Overwriting..."},
                    {wxMessageBoxCaptionStr, SUMMARY + "\n      Lost : 1\n\n[Application]\n      Debug : 1\n\n"}}}),
    CaseName);

TEST(DataStoreConfiguration, DatabasePathDefaultsBesideTheExecutableAndIsTakenAsWritten)
{
    TempDir dir;
    MessageBoxRecorder recorder;
    {
        // The block ends the first store before config.ini is written; the second store below then
        // reads the file afresh.
        DataStore store;
        wxFileName expected(wxStandardPaths::Get().GetExecutablePath());
        // Replaces the file name and keeps the directory of the executable.
        expected.SetFullName("database1.db");
        EXPECT_EQ(store.GetDatabasePath(), expected.GetFullPath());
    }
    // Normalising this path would give "quotes.db", so getting it back unchanged shows that the
    // store leaves it as written.
    dir.Write("config.ini", "[Application]\nDatabasePath: sub/../quotes.db\n");
    DataStore store;
    EXPECT_EQ(store.GetDatabasePath(), "sub/../quotes.db");
    // The section name is passed with its brackets. A missing key and a missing section both yield
    // an empty string.
    EXPECT_EQ(store.GetConfigValue("[Application]", "DatabasePath"), "sub/../quotes.db");
    EXPECT_EQ(store.GetConfigValue("[Application]", "Missing"), "");
    EXPECT_EQ(store.GetConfigValue("[Other]", "DatabasePath"), "");
}

TEST(DataStoreConfiguration, ChoiceListsComeFromThePriceListNumberedFromOne)
{
    TempDir dir;
    DataStore store(dir.File("quotes.db"));
    EXPECT_TRUE(store.GetMaterials().entries.empty());
    // RunSetup returns an error text, empty on success. It has to come before the refresh, which
    // reads the price list from the database.
    ASSERT_EQ(DatabaseSchema::RunSetup(store), "");
    wxString error;
    ASSERT_TRUE(store.RefreshPriceList(error)) << error;
    ASSERT_EQ(store.GetMaterials().entries.size(), 2u);
    // Ids count from one while the entries are indexed from zero, so entry 1 has id "2".
    EXPECT_EQ(store.GetMaterials().entries[1].id, "2");
    EXPECT_EQ(store.GetMaterials().entries[1].name, "Metal");
    // The temporary array lives until the end of the full expression, long enough for
    // wxArrayString to copy its three strings.
    EXPECT_EQ(store.GetSizes().names, wxArrayString(3, std::array<wxString, 3>{"S", "M", "L"}.data()));
    EXPECT_EQ(store.GetSizes().entries[2].id, "3");
}

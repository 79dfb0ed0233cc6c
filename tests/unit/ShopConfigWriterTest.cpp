// Saving the shop details: the [Shop] lines of config.ini change, every other byte stays, and the store follows.
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "documents/ShopConfigWriter.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>

namespace
{
// One change of each kind against the file below: Name has a line to rewrite, Phone's empty value
// removes its line, and VatRate has no line yet and is added.
const ShopConfigWriter::Changes CHANGES = {{"Name", "Neue Fenster GmbH"}, {"Phone", ""}, {"VatRate", "7.7"}};

// Masks st_mode down to the permission bits, since it also carries the file type and would not
// compare equal to 0600.
mode_t ModeOf(const wxString& path)
{
    struct stat status{};
    stat(path.fn_str(), &status);
    return status.st_mode & 07777;
}
} // namespace

class ShopConfigWriterTest : public testing::Test
{
protected:
    // Must stay above store: members are built in order of declaration, and store's initializer
    // already asks dir for a path.
    TempDir dir;
    DataStore store{dir.File("quotes.db")};
};

TEST_F(ShopConfigWriterTest, ChangesTheShopLinesAndTheStoreKeepingEveryOtherByte)
{
    // Chosen to expose careless rewriting: CRLF line ends, no space after "Name:", a backslash
    // followed by n in Footer, and no line break at the end of the file.
    const std::string before = "# Tessaly settings\r\n[Application]\r\nDatabasePath: q.db\r\n\r\n[Shop]\r\n"
                               "Name:Old\r\nPhone: 1\r\nFooter: IBAN DE00\\nBIC X\r\n\r\n[Backup]\r\nKeep: 3";
    dir.Write("config.ini", before);
    ::chmod(dir.File("config.ini").fn_str(), 0600);
    // Gives the store a phone number first, so that the empty value at the end proves it was
    // cleared and not merely never set.
    store.SetConfigValue(CONFIG_SECTION_SHOP, "Phone", "1");
    wxString error;
    ASSERT_TRUE(ShopConfigWriter::Save(store, CHANGES, error)) << error;
    // Name keeps its place, Phone's line is gone, and VatRate follows the section's last entry,
    // ahead of the blank line before [Backup]. The added line ends in CRLF like its neighbours,
    // and the last line still has no line break.
    EXPECT_EQ(ReadBytes(dir.File("config.ini")),
              "# Tessaly settings\r\n[Application]\r\nDatabasePath: q.db\r\n\r\n[Shop]\r\nName: Neue Fenster GmbH\r\n"
              "Footer: IBAN DE00\\nBIC X\r\nVatRate: 7.7\r\n\r\n[Backup]\r\nKeep: 3");
    EXPECT_EQ(ModeOf(dir.File("config.ini")), 0600u) << "a file only its owner reads stays so";
    EXPECT_EQ(store.GetConfigValue(CONFIG_SECTION_SHOP, "Name"), "Neue Fenster GmbH");
    EXPECT_EQ(store.GetConfigValue(CONFIG_SECTION_SHOP, "VatRate"), "7.7");
    EXPECT_EQ(store.GetConfigValue(CONFIG_SECTION_SHOP, "Phone"), "");
}

TEST_F(ShopConfigWriterTest, MissingFileIsCreatedWithTheShopSection)
{
    wxString error;
    ASSERT_TRUE(ShopConfigWriter::Save(store, CHANGES, error)) << error;
    // The empty Phone gets no line here either, and a new file uses plain line feeds.
    EXPECT_EQ(ReadBytes(dir.File("config.ini")), "[Shop]\nName: Neue Fenster GmbH\nVatRate: 7.7\n");
}

TEST_F(ShopConfigWriterTest, NoChangesWritesNothing)
{
    wxString error;
    // An empty set of changes counts as success, so the result alone does not tell whether a file
    // was written.
    ASSERT_TRUE(ShopConfigWriter::Save(store, {}, error));
    EXPECT_FALSE(wxFileName::Exists(dir.File("config.ini")));
}

// A configuration that cannot be read is never replaced by one made without it.
TEST_F(ShopConfigWriterTest, UnreadableFileIsLeftAloneAndTheStoreUnchanged)
{
    // A directory of that name exists but cannot be read as a file, whatever rights the user
    // running the test has.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("config.ini")));
    wxString error;
    EXPECT_FALSE(ShopConfigWriter::Save(store, CHANGES, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(wxFileName::DirExists(dir.File("config.ini")));
    // The store may only follow a file that was written; otherwise the running program would show
    // details that config.ini does not hold.
    EXPECT_EQ(store.GetConfigValue(CONFIG_SECTION_SHOP, "Name"), "");
}

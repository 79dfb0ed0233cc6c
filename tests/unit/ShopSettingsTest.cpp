// The shop's settings in the database on every engine: values kept to the character, a write over another PC's change
// refused, one change seen by a second PC, and config.ini's [Shop] section moved in exactly once.
#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/EncodedFile.h"
#include "data/SettingsTable.h"
#include "data/ShopSettingsImport.h"
#include "documents/ShopDetails.h"
#include "support/EngineStoreTest.h"

#include <random>

namespace
{
using Values = SettingsTable::Values;

// The fixed seed gives the same bytes on every run, so a failure can be repeated. A shorter result
// is the beginning of a longer one: the 3000 bytes used for the import are the first 3000 of the
// big logo.
std::string RandomBytes(size_t count)
{
    std::mt19937 generator(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Runs against the database of the engine under test. The helpers take the store as an argument so
// that one test can act as several PCs on that database.
class ShopSettings : public EngineStoreTest
{
protected:
    Values Stored(DataStore& store)
    {
        Values values;
        wxString error;
        EXPECT_TRUE(SettingsTable::Read(store, values, error)) << error;
        return values;
    }

    // read is the snapshot the caller last saw and changes holds only the keys to set. A conflict
    // is reported through the outcome alone, so the error text has to stay empty for a refused
    // write too.
    SettingsTable::WriteOutcome Write(DataStore& store, const Values& read, const Values& changes)
    {
        wxString error;
        const auto outcome = SettingsTable::Write(store, read, changes, error);
        EXPECT_EQ(error, "");
        return outcome;
    }

    /// A store as the program opens it: config.ini in the working directory names this test's database.
    std::unique_ptr<DataStore> StoreWithConfig(const std::string& shopSection)
    {
        // The file has to be written before the store is constructed, because the store is given
        // no path and finds its database through it. Each call replaces the whole file, including
        // the section an earlier store was opened with.
        dir.Write("config.ini", "[Application]\n" + target->ConfigEntry() + "\n" + shopSection);
        return std::make_unique<DataStore>();
    }
};
} // namespace

TEST_P(ShopSettings, EveryValueComesBackToTheCharacterWithABigLogo)
{
    // 200 * 1024 is 204800 bytes of any value, zero included, which is why the logo is stored as
    // encoded text and decoded for the comparison.
    const std::string logo = RandomBytes(200 * 1024);
    // Covers what an engine or its quoting could alter: an apostrophe, UTF-8 characters of two,
    // three and four bytes, right-to-left text, both kinds of line break, and a typed backslash
    // followed by n.
    const Values values = {
        {CONFIG_KEY_SHOP_NAME, wxString::FromUTF8("Fenêtres O'Brien & Søn: \xE7\xAA\x97\xE6\x88\xB7 \xF0\x9F\xAA\x9F")},
        {CONFIG_KEY_SHOP_ADDRESS, "1 High Street\nFloor: 2\r\nSpringfield"},
        {CONFIG_KEY_SHOP_EMAIL, "office@example.org"},
        {CONFIG_KEY_SHOP_TERMS, wxString::FromUTF8("Terms: 50 % on order\n\\n stays as typed; \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D")},
        {CONFIG_KEY_SHOP_FOOTER, "IBAN: DE12 3456 - https://example.org/a?b=c;d"},
        {CONFIG_KEY_SHOP_LOGO, EncodedFile::Encode(logo)},
        {CONFIG_KEY_SHOP_LOGO_FILE, "logo.png"},
    };
    // An empty snapshot is right for a first write, as nothing is stored yet.
    ASSERT_EQ(Write(db->Store(), {}, values), SettingsTable::WriteOutcome::Written);

    const Values stored = Stored(db->Store());
    // Compares the whole map, so an extra key fails as much as a changed value.
    EXPECT_EQ(stored, values);
    EXPECT_EQ(EncodedFile::Decode(stored.at(CONFIG_KEY_SHOP_LOGO)), logo);
    const ShopDetails shop = ShopDetails::FromStore(db->Store());
    EXPECT_EQ(shop.name, values.at(CONFIG_KEY_SHOP_NAME));
    EXPECT_EQ(shop.FooterLines(), std::vector<wxString>{"IBAN: DE12 3456 - https://example.org/a?b=c;d"});
    // The stored address keeps its "\r\n"; only the split into lines drops the carriage return,
    // giving three address lines before the email.
    EXPECT_EQ(shop.ContactLines(),
              (std::vector<wxString>{"1 High Street", "Floor: 2", "Springfield", "Email: office@example.org"}));

    // A second write over what was read changes only its keys.
    ASSERT_EQ(Write(db->Store(), stored, {{CONFIG_KEY_SHOP_NAME, "Second"}, {CONFIG_KEY_SHOP_PHONE, "555"}}),
              SettingsTable::WriteOutcome::Written);
    // Starts from the first write's values: the name is replaced, the phone is added, and the logo
    // and the rest must come through untouched.
    Values expected = values;
    expected[CONFIG_KEY_SHOP_NAME] = "Second";
    expected[CONFIG_KEY_SHOP_PHONE] = "555";
    EXPECT_EQ(Stored(db->Store()), expected);
}

// Two PCs on one database: what one saves, the other's next document shows; a write over a version another PC has
// changed since it was read writes nothing, not even its keys that nobody else changed.
TEST_P(ShopSettings, ASecondPcSeesTheChangeAndAWriteOverItIsRefused)
{
    std::unique_ptr<DataStore> other = target->NewStore();
    // The key "Unknown" is stored along with the name to show at the end that later writes leave
    // it alone.
    ASSERT_EQ(Write(db->Store(), {}, {{CONFIG_KEY_SHOP_NAME, "Old Panels"}, {"Unknown", "kept"}}),
              SettingsTable::WriteOutcome::Written);
    EXPECT_EQ(ShopDetails::FromStore(*other).name, "Old Panels");
    // Both snapshots hold "Old Panels". The write from the other store leaves readThere's owner up
    // to date and turns readHere into a stale one.
    const Values readHere = Stored(db->Store());
    const Values readThere = Stored(*other);

    ASSERT_EQ(Write(*other, readThere, {{CONFIG_KEY_SHOP_NAME, "New Panels"}}), SettingsTable::WriteOutcome::Written);
    EXPECT_EQ(ShopDetails::FromStore(db->Store()).name, "New Panels");
    // A store that was open all along must see the new name as well, without being reopened.
    EXPECT_EQ(db->Store().ShopSetting(CONFIG_KEY_SHOP_NAME), "New Panels");

    // Each row is written with the stale readHere. Only the first touches the key that changed;
    // the other two show that the snapshot is compared as a whole and not just for the keys being
    // written.
    const struct
    {
        const char* name;
        Values changes;
    } stale[] = {
        {"the same key", {{CONFIG_KEY_SHOP_NAME, "Mine"}}},
        {"another key", {{CONFIG_KEY_SHOP_PHONE, "555"}}},
        {"a key never stored", {{CONFIG_KEY_SHOP_TAX_ID, "DE1"}}},
    };
    for (const auto& c : stale)
    {
        EXPECT_EQ(Write(db->Store(), readHere, c.changes), SettingsTable::WriteOutcome::Conflict) << c.name;
        // Reads the database again after each refusal: the other PC's name must still stand, and
        // the phone and tax number must not have slipped in.
        const Values now = Stored(db->Store());
        EXPECT_EQ(SettingsTable::ValueOf(now, CONFIG_KEY_SHOP_NAME), "New Panels") << c.name;
        EXPECT_EQ(SettingsTable::ValueOf(now, CONFIG_KEY_SHOP_PHONE), "") << c.name;
        EXPECT_EQ(SettingsTable::ValueOf(now, CONFIG_KEY_SHOP_TAX_ID), "") << c.name;
    }
    // A key another PC stored that nobody read yet is a change as well.
    ASSERT_EQ(Write(*other, Stored(*other), {{CONFIG_KEY_SHOP_CURRENCY, "EUR"}}), SettingsTable::WriteOutcome::Written);
    // Taking the currency out of a fresh snapshot gives what a PC would hold that had read just
    // before EUR was saved.
    Values readBeforeCurrency = Stored(db->Store());
    readBeforeCurrency.erase(CONFIG_KEY_SHOP_CURRENCY);
    EXPECT_EQ(Write(db->Store(), readBeforeCurrency, {{CONFIG_KEY_SHOP_PHONE, "1"}}),
              SettingsTable::WriteOutcome::Conflict);
    // The same change with a current snapshot goes through, so the refusal above was due to the
    // missing currency and not to the phone number.
    EXPECT_EQ(Write(db->Store(), Stored(db->Store()), {{CONFIG_KEY_SHOP_PHONE, "1"}}),
              SettingsTable::WriteOutcome::Written);
    EXPECT_EQ(SettingsTable::ValueOf(Stored(*other), "Unknown"), "kept");
}

TEST_P(ShopSettings, ConfigShopSectionMovesInOnceWithLinesAndTheLogosContent)
{
    // Moved as it is: whether it is an image shows when a document draws it.
    dir.Write("logo.png", RandomBytes(3000));
    // Encoded here from the same file, to be compared with what the import stores under the logo
    // key.
    wxString logo;
    wxString error;
    ASSERT_TRUE(EncodedFile::Read(dir.File("logo.png"), logo, error)) << error;
    // The "\\n" inside Address and Terms is a backslash and an n in the file; the import has to
    // turn it into a real line break, as the expected values show.
    const std::string section = "[Shop]\nName: Old Panels\nAddress: 1 Old Road\\nSpringfield\nCurrency: EUR\n"
                                "Terms: Pay within 14 days.\\nThank you.\nLogo: logo.png\n";
    std::unique_ptr<DataStore> store = StoreWithConfig(section);
    EXPECT_EQ(store->GetConfigValue(CONFIG_SECTION_SHOP, CONFIG_KEY_SHOP_NAME), "") << "the section is not a setting";

    EXPECT_EQ(ShopSettingsImport::Run(*store), "The shop details were moved from config.ini into the database; its "
                                               "[Shop] section is no longer read.");
    // The single Logo line becomes two entries: the file's encoded content and its name.
    const Values moved = {{CONFIG_KEY_SHOP_NAME, "Old Panels"},
                          {CONFIG_KEY_SHOP_ADDRESS, "1 Old Road\nSpringfield"},
                          {CONFIG_KEY_SHOP_CURRENCY, "EUR"},
                          {CONFIG_KEY_SHOP_TERMS, "Pay within 14 days.\nThank you."},
                          {CONFIG_KEY_SHOP_LOGO, logo},
                          {CONFIG_KEY_SHOP_LOGO_FILE, "logo.png"}};
    // Read through a store other than the one that ran the import, so the values must have reached
    // the database.
    EXPECT_EQ(Stored(db->Store()), moved);
    EXPECT_EQ(store->ShopSetting(CONFIG_KEY_SHOP_CURRENCY), "EUR");

    // A second start, even with other values in the section, changes nothing.
    std::unique_ptr<DataStore> again = StoreWithConfig("[Shop]\nName: Other Panels\n");
    // An empty message means nothing was moved. Both the newly opened store and the one that did
    // the import are asked, since neither may import again.
    EXPECT_EQ(ShopSettingsImport::Run(*again), "");
    EXPECT_EQ(ShopSettingsImport::Run(*store), "");
    EXPECT_EQ(Stored(db->Store()), moved);
}

TEST_P(ShopSettings, NothingMovesWithoutAShopSectionAndAMissingLogoIsNamed)
{
    // The temporary store lives until the end of this full expression, long enough for the import
    // to use it.
    EXPECT_EQ(ShopSettingsImport::Run(*StoreWithConfig("[Backup]\nKeep: 3\n")), "");
    EXPECT_TRUE(Stored(db->Store()).empty());

    std::unique_ptr<DataStore> store = StoreWithConfig("[Shop]\nName: Panels\nLogo: " +
                                                       dir.File("gone.png").utf8_string() + "\n");
    // A missing logo does not stop the move: the other details go in, and the message adds the
    // reason with the path as configured.
    EXPECT_EQ(ShopSettingsImport::Run(*store),
              "The shop details were moved from config.ini into the database; its [Shop] section is no longer read. "
              "The logo was left out: The file does not exist: " +
                  dir.File("gone.png"));
    // The logo key is stored with an empty value, and no logo file name is stored beside it.
    EXPECT_EQ(Stored(db->Store()), (Values{{CONFIG_KEY_SHOP_NAME, "Panels"}, {CONFIG_KEY_SHOP_LOGO, ""}}));
}

// Runs every test of this fixture once for each engine that AllEngines returns, with
// EngineCaseName supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ShopSettings, testing::ValuesIn(AllEngines()), EngineCaseName);

// The shop lines of a quote document: configured lines only, the currency, and the validity period.
#include "data/SettingsTable.h"
#include "documents/ReaderLocale.h"
#include "documents/ShopDetails.h"

#include <gtest/gtest.h>

#include <tuple>

// Days that are not a plain positive count fall back to the 30 days every quote is valid for without a setting.
TEST(ShopDetails, ValidityLineNamesTheLastValidDay)
{
    const ReaderLocale plain("C");
    const std::vector<std::tuple<wxString, wxString, wxString>> cases = {
        {"30", "2026/11/16 09:30:00", "Valid until 2026/12/16."},
        {"1", "2024/02/29 12:00:00", "Valid until 2024/03/01."},
        {"14", "2026/12/20 08:00:00", "Valid until 2027/01/03."},
        {"", "2026/11/16 09:30:00", "Valid until 2026/12/16."},
        {"0", "2026/11/16 09:30:00", "Valid until 2026/12/16."},
        {"thirty", "2026/11/16 09:30:00", "Valid until 2026/12/16."},
        {"30", "", ""},
        {"30", "16.11.2026", ""},
    };
    for (const auto& [days, generated, expected] : cases)
    {
        ShopDetails shop;
        shop.validDays = days;
        EXPECT_EQ(shop.ValidityLine(generated, plain), expected) << days << " " << generated;
    }
}

TEST(ShopDetails, MissingKeysLeaveTheirLinesOut)
{
    ShopDetails shop;
    EXPECT_TRUE(shop.ContactLines().empty());
    EXPECT_EQ(shop.FormatAmount("30"), "30");

    shop.phone = "555 0100";
    EXPECT_EQ(shop.ContactLines(), std::vector<wxString>{"Phone: 555 0100"});

    shop.address = "1 High Street";
    shop.email = "office@example.org";
    shop.currency = "EUR";
    EXPECT_EQ(shop.ContactLines(),
              (std::vector<wxString>{"1 High Street", "Phone: 555 0100", "Email: office@example.org"}));
    EXPECT_EQ(shop.FormatAmount("30"), "30 EUR");
}

TEST(ShopDetails, AddressLinesAreSplitLikeTheTerms)
{
    ShopDetails shop;
    shop.address = "1 High Street\n Springfield \r\n";
    shop.taxId = "DE123";
    EXPECT_EQ(shop.ContactLines(), (std::vector<wxString>{"1 High Street", "Springfield", "Tax number: DE123"}));
}

// What a multi-line field holds becomes one stored value with a line break between its trimmed lines, read back by
// Lines as the same lines; the two characters \n are text like any other.
TEST(ShopDetails, JoinLinesKeepsOneLineBreakBetweenTrimmedLines)
{
    const struct
    {
        wxString text;
        wxString value;
        std::vector<wxString> lines;
    } cases[] = {
        {"Payment within 14 days.\nDelivery in four weeks.", "Payment within 14 days.\nDelivery in four weeks.",
         {"Payment within 14 days.", "Delivery in four weeks."}},
        {"  one  \r\n\r\n  two\rthree\n\n", "one\n\ntwo\nthree", {"one", "", "two", "three"}},
        {"\n\nonly\n", "only", {"only"}},
        {"C:\\new\\logo", "C:\\new\\logo", {"C:\\new\\logo"}},
        {"", "", {}},
        {" \n ", "", {}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ShopDetails::JoinLines(c.text), c.value) << c.text;
        EXPECT_EQ(ShopDetails::Lines(c.value), c.lines) << c.text;
    }
}

TEST(ShopDetails, DifferencesNameOnlyTheKeysThatDiffer)
{
    ShopDetails before;
    before.name = "Old";
    before.phone = "1";
    before.vatRate = "19";
    ShopDetails after = before;
    after.Set("Name", "New");
    after.Set("Phone", "");
    after.Set("Footer", "IBAN");
    after.Set("NoSuchKey", "x");
    EXPECT_EQ(SettingsTable::Differences(before.Values(), after.Values()),
              (SettingsTable::Values{{"Name", "New"}, {"Phone", ""}, {"Footer", "IBAN"}}));
    EXPECT_EQ(ShopDetails::FromValues(after.Values()).Values(), after.Values());
    EXPECT_EQ(after.Get("NoSuchKey"), "");
    EXPECT_EQ(ShopDetails::Keys().size(), 13u);
}

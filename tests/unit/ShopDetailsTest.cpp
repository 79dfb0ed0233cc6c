// The shop lines of a quote document: configured lines only, the currency, and the validity period.
#include "documents/ShopDetails.h"

#include <gtest/gtest.h>

TEST(ShopDetails, ValidityLineOnlyForAPositiveWholeNumberOfDays)
{
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"30", "Valid for 30 days."},
        {"1", "Valid for 1 day."},
        {"", ""},
        {"0", ""},
        {"-5", ""},
        {"thirty", ""},
        {"30 days", ""},
        {"2.5", ""},
    };
    for (const auto& [days, expected] : cases)
    {
        ShopDetails shop;
        shop.validDays = days;
        EXPECT_EQ(shop.ValidityLine(), expected) << days;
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
    shop.address = "1 High Street\\n Springfield \\n";
    shop.taxId = "DE123";
    EXPECT_EQ(shop.ContactLines(), (std::vector<wxString>{"1 High Street", "Springfield", "Tax number: DE123"}));
}

// What a multi-line field holds becomes one configured value, read back by SplitLines as the same lines.
TEST(ShopDetails, JoinLinesWritesLineBreaksAsBackslashN)
{
    const struct
    {
        wxString text;
        wxString value;
        std::vector<wxString> lines;
    } cases[] = {
        {"Payment within 14 days.\nDelivery in four weeks.", "Payment within 14 days.\\nDelivery in four weeks.",
         {"Payment within 14 days.", "Delivery in four weeks."}},
        {"  one  \r\n\r\n  two\rthree\n\n", "one\\n\\ntwo\\nthree", {"one", "", "two", "three"}},
        {"\n\nonly\n", "only", {"only"}},
        {"", "", {}},
        {" \n ", "", {}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ShopDetails::JoinLines(c.text), c.value) << c.text;
        EXPECT_EQ(ShopDetails::SplitLines(c.value), c.lines) << c.text;
    }
}

TEST(ShopDetails, ChangesFromNameOnlyTheKeysThatDiffer)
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
    EXPECT_EQ(after.ChangesFrom(before),
              (std::vector<std::pair<wxString, wxString>>{{"Name", "New"}, {"Phone", ""}, {"Footer", "IBAN"}}));
    EXPECT_EQ(after.Get("NoSuchKey"), "");
    EXPECT_EQ(ShopDetails::Keys().size(), 12u);
}

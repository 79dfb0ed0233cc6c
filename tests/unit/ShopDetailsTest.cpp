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

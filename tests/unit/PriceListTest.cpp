// The price list: the choices it offers and the price of a pair, built from stored Prices rows.
#include "data/PriceList.h"
#include "constants/GeneralConstants.h"

#include <gtest/gtest.h>

namespace
{
QueryRow Price(const wxString& id, const wxString& material, const wxString& size, const wxString& price)
{
    return {{COLUMN_PID, id}, {COLUMN_MATERIAL, material}, {COLUMN_SIZE, size}, {COLUMN_PRICE, price}};
}

const QueryResult SHOP_PRICES = {
    Price("1", "Wood", "S", "10"),    Price("2", "Wood", "M", "30"),  Price("3", "Metal", "M", "40"),
    Price("5", "PVC", "XL", "12.50"), Price("6", "Metal", "S", "20"), Price("7", "Wood", "M", "99"),
    Price("8", " Glass ", "S", "5"),
};
} // namespace

TEST(PriceList, OffersEachMaterialAndSizeOnceInTheOrderOfItsFirstPrice)
{
    const PriceList list(SHOP_PRICES);
    EXPECT_EQ(list.Materials(), (std::vector<wxString>{"Wood", "Metal", "PVC", "Glass"}));
    EXPECT_EQ(list.Sizes(), (std::vector<wxString>{"S", "M", "XL"}));
}

TEST(PriceList, PricesAPairByExactMatchAfterTrimming)
{
    const PriceList list(SHOP_PRICES);
    const struct
    {
        const char* material;
        const char* size;
        const char* price;
    } cases[] = {
        {"Wood", "S", "10"},    {"Wood", "M", "30"}, // the first price of a pair counts
        {" Wood ", " M", "30"}, {"PVC", "XL", "12.50"}, {"Glass", "S", "5"},
        {"wood", "S", ""},      {"Wood", "L", ""}, // letter case matters; no price for the pair
        {"Metal", "XL", ""},    {"", "", ""},           {"Steel", "S", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.PriceFor(c.material, c.size), c.price) << c.material << "/" << c.size;
}

TEST(PriceList, EmptyListOffersNothingAndPricesNothing)
{
    const PriceList list;
    EXPECT_TRUE(list.Materials().empty());
    EXPECT_TRUE(list.Sizes().empty());
    EXPECT_EQ(list.PriceFor("Wood", "S"), "");
}

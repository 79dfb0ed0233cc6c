// Reading and wording of the shop details on quote documents.
#include "documents/ShopDetails.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"

#include <wx/intl.h>

ShopDetails ShopDetails::FromStore(const DataStore& store)
{
    const auto value = [&store](const wxString& key) { return store.GetConfigValue(CONFIG_SECTION_SHOP, key); };
    ShopDetails shop;
    shop.name = value(CONFIG_KEY_SHOP_NAME);
    shop.address = value(CONFIG_KEY_SHOP_ADDRESS);
    shop.phone = value(CONFIG_KEY_SHOP_PHONE);
    shop.email = value(CONFIG_KEY_SHOP_EMAIL);
    shop.currency = value(CONFIG_KEY_SHOP_CURRENCY);
    shop.validDays = value(CONFIG_KEY_SHOP_VALID_DAYS);
    return shop;
}

std::vector<wxString> ShopDetails::ContactLines() const
{
    std::vector<wxString> lines;
    if (!address.empty())
        lines.push_back(address);
    if (!phone.empty())
        lines.push_back(_("Phone: ") + phone);
    if (!email.empty())
        lines.push_back(_("Email: ") + email);
    return lines;
}

wxString ShopDetails::FormatAmount(const wxString& amount) const
{
    return currency.empty() ? amount : amount + " " + currency;
}

wxString ShopDetails::ValidityLine() const
{
    // A period that is not a plain positive count would print a promise nobody meant, so it is left out.
    long days = 0;
    if (!validDays.ToLong(&days) || days <= 0)
        return wxString();
    if (days == 1)
        return _("Valid for 1 day.");
    return wxString::Format(_("Valid for %ld days."), days);
}

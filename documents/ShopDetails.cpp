// Reading and wording of the shop details on quote documents.
#include "documents/ShopDetails.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/QuoteValidity.h"
#include "documents/ReaderLocale.h"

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
    shop.taxId = value(CONFIG_KEY_SHOP_TAX_ID);
    shop.vatRate = value(CONFIG_KEY_SHOP_VAT_RATE);
    shop.pricesIncludeVat = value(CONFIG_KEY_SHOP_PRICES_INCLUDE_VAT);
    shop.logo = value(CONFIG_KEY_SHOP_LOGO);
    shop.terms = value(CONFIG_KEY_SHOP_TERMS);
    shop.footer = value(CONFIG_KEY_SHOP_FOOTER);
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
    if (!taxId.empty())
        lines.push_back(_("Tax number: ") + taxId);
    return lines;
}

std::vector<wxString> ShopDetails::TermsLines() const
{
    return SplitLines(terms);
}

std::vector<wxString> ShopDetails::FooterLines() const
{
    return SplitLines(footer);
}

bool ShopDetails::PricesIncludeVat() const
{
    const wxString answer = wxString(pricesIncludeVat).Trim(true).Trim(false).Lower();
    return answer == "yes" || answer == "true" || answer == "1";
}

std::vector<wxString> ShopDetails::SplitLines(const wxString& value)
{
    // config.ini holds one line per key, so a line break inside a value is written as the two characters \n.
    std::vector<wxString> lines;
    wxString rest = value;
    while (true)
    {
        const int at = rest.Find("\\n");
        wxString line = at == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(at));
        lines.push_back(line.Trim(true).Trim(false));
        if (at == wxNOT_FOUND)
            break;
        rest = rest.Mid(static_cast<size_t>(at) + 2);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    while (!lines.empty() && lines.front().empty())
        lines.erase(lines.begin());
    return lines;
}

wxString ShopDetails::FormatAmount(const wxString& amount) const
{
    return currency.empty() ? amount : amount + " " + currency;
}

wxString ShopDetails::ValidityLine(const wxString& generatedStamp, const ReaderLocale& locale) const
{
    const wxString until = QuoteValidity::ValidUntil(generatedStamp, QuoteValidity::ValidDays(validDays));
    if (until.empty())
        return wxString();
    return wxString::Format(_("Valid until %s."), locale.Date(until));
}

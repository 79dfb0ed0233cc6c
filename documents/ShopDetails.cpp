// Reading and wording of the shop details on quote documents.
#include "documents/ShopDetails.h"

#include "constants/GeneralConstants.h"
#include "data/DataStore.h"
#include "data/QuoteValidity.h"
#include "documents/ReaderLocale.h"

#include <wx/arrstr.h>
#include <wx/intl.h>

namespace
{
using Member = wxString ShopDetails::*;

// The one table that ties a setting key to its field. Get, Set and Keys all work through it, so a
// field without a row here is neither read from the store nor included in Values; the order of the
// rows is the order Keys returns.
const std::vector<std::pair<wxString, Member>>& KeyMembers()
{
    static const std::vector<std::pair<wxString, Member>> keys = {
        {CONFIG_KEY_SHOP_NAME, &ShopDetails::name},
        {CONFIG_KEY_SHOP_ADDRESS, &ShopDetails::address},
        {CONFIG_KEY_SHOP_PHONE, &ShopDetails::phone},
        {CONFIG_KEY_SHOP_EMAIL, &ShopDetails::email},
        {CONFIG_KEY_SHOP_TAX_ID, &ShopDetails::taxId},
        {CONFIG_KEY_SHOP_CURRENCY, &ShopDetails::currency},
        {CONFIG_KEY_SHOP_VAT_RATE, &ShopDetails::vatRate},
        {CONFIG_KEY_SHOP_PRICES_INCLUDE_VAT, &ShopDetails::pricesIncludeVat},
        {CONFIG_KEY_SHOP_VALID_DAYS, &ShopDetails::validDays},
        {CONFIG_KEY_SHOP_LOGO, &ShopDetails::logo},
        {CONFIG_KEY_SHOP_LOGO_FILE, &ShopDetails::logoFile},
        {CONFIG_KEY_SHOP_TERMS, &ShopDetails::terms},
        {CONFIG_KEY_SHOP_FOOTER, &ShopDetails::footer},
    };
    return keys;
}

// The result points into the static table, so it stays valid after the call; that holds because
// the loop binds its entries by reference instead of copying them.
const Member* MemberOf(const wxString& key)
{
    for (const auto& [name, member] : KeyMembers())
    {
        if (name == key)
            return &member;
    }
    return nullptr;
}
// Blank lines between filled ones stay: "", "A", "", "B", "" becomes "A", "", "B". A list of
// blanks only ends up empty.
void DropBlankEnds(std::vector<wxString>& lines)
{
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    while (!lines.empty() && lines.front().empty())
        lines.erase(lines.begin());
}
} // namespace

ShopDetails ShopDetails::FromStore(DataStore& store)
{
    // The reason for a failed refresh is dropped, and the loop below takes whatever settings the
    // store then returns.
    wxString error;
    store.RefreshShopSettings(error);
    ShopDetails shop;
    for (const wxString& key : Keys())
        shop.Set(key, store.ShopSetting(key));
    return shop;
}

// Fields whose key is absent from values stay empty, and keys outside the table are passed over by
// Set.
ShopDetails ShopDetails::FromValues(const std::map<wxString, wxString>& values)
{
    ShopDetails shop;
    for (const auto& [key, value] : values)
        shop.Set(key, value);
    return shop;
}

std::map<wxString, wxString> ShopDetails::Values() const
{
    std::map<wxString, wxString> values;
    for (const wxString& key : Keys())
        values[key] = Get(key);
    return values;
}

const std::vector<wxString>& ShopDetails::Keys()
{
    // Built from the table on the first call only; later calls return the same list.
    static const std::vector<wxString> keys = []
    {
        std::vector<wxString> names;
        for (const auto& entry : KeyMembers())
            names.push_back(entry.first);
        return names;
    }();
    return keys;
}

wxString ShopDetails::Get(const wxString& key) const
{
    const Member* member = MemberOf(key);
    // Two dereferences: the inner one fetches the pointer to member from the table, the outer one
    // applies it to this object.
    return member ? this->*(*member) : wxString();
}

void ShopDetails::Set(const wxString& key, const wxString& value)
{
    if (const Member* member = MemberOf(key))
        this->*(*member) = value;
}

std::vector<wxString> ShopDetails::ContactLines() const
{
    std::vector<wxString> lines = Lines(address);
    if (!phone.empty())
        lines.push_back(_("Phone: ") + phone);
    if (!email.empty())
        lines.push_back(_("Email: ") + email);
    if (!taxId.empty())
        lines.push_back(_("Tax number: ") + taxId);
    return lines;
}

std::vector<wxString> ShopDetails::Lines(const wxString& value)
{
    wxString plain = value;
    // The pair has to go first: replacing "\r" alone beforehand would turn each "\r\n" into two
    // breaks and add a blank line.
    plain.Replace("\r\n", "\n");
    plain.Replace("\r", "\n");
    std::vector<wxString> lines;
    // The '\0' switches off wxSplit's escape character, which is a backslash by default, so a
    // backslash before a line break stays ordinary text.
    for (const wxString& line : wxSplit(plain, '\n', '\0'))
        lines.push_back(wxString(line).Trim(true).Trim(false));
    DropBlankEnds(lines);
    return lines;
}

wxString ShopDetails::JoinLines(const wxString& text)
{
    const std::vector<wxString> lines = Lines(text);
    wxString value;
    // The break goes before each line but the first, so the value never ends with one and Lines
    // splits it into the same lines again.
    for (size_t i = 0; i < lines.size(); ++i)
        value += (i > 0 ? wxString("\n") : wxString()) + lines[i];
    return value;
}

std::vector<wxString> ShopDetails::TermsLines() const
{
    return Lines(terms);
}

std::vector<wxString> ShopDetails::FooterLines() const
{
    return Lines(footer);
}

bool ShopDetails::PricesIncludeVat() const
{
    // Compares a trimmed, lower-case copy, so " Yes " counts as yes; empty or other text means net
    // prices.
    const wxString answer = wxString(pricesIncludeVat).Trim(true).Trim(false).Lower();
    return answer == "yes" || answer == "true" || answer == "1";
}

std::vector<wxString> ShopDetails::SplitLines(const wxString& value)
{
    // A grid cell holds one line, so a line break inside it is typed as the two characters \n.
    std::vector<wxString> lines;
    wxString rest = value;
    while (true)
    {
        // Searches for a backslash followed by the letter n, not for a real line break.
        const int at = rest.Find("\\n");
        wxString line = at == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(at));
        lines.push_back(line.Trim(true).Trim(false));
        if (at == wxNOT_FOUND)
            break;
        // Skips both characters of the mark. Text that ends with the mark leaves an empty rest,
        // which adds one last blank line that DropBlankEnds removes.
        rest = rest.Mid(static_cast<size_t>(at) + 2);
    }
    DropBlankEnds(lines);
    return lines;
}

wxString ShopDetails::FormatAmount(const wxString& amount) const
{
    // The amount is used as passed, with no locale formatting: "12.50" with currency "EUR" gives
    // "12.50 EUR".
    return currency.empty() ? amount : amount + " " + currency;
}

wxString ShopDetails::ValidityLine(const wxString& generatedStamp, const ReaderLocale& locale) const
{
    const wxString until = QuoteValidity::ValidUntil(generatedStamp, QuoteValidity::ValidDays(validDays));
    // Checked before formatting, so a stamp without a date gives no line at all instead of a
    // sentence with a gap.
    if (until.empty())
        return wxString();
    return wxString::Format(_("Valid until %s."), locale.Date(until));
}

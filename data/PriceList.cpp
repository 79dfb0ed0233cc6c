// Building the price list from stored prices and looking prices up.
#include "data/PriceList.h"

#include "constants/GeneralConstants.h"

#include <algorithm>

namespace
{
wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

void AddOnce(std::vector<wxString>& names, const wxString& name)
{
    // Keeps the names in the order of their first appearance.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}
} // namespace

PriceList::PriceList(const QueryResult& priceRows)
{
    for (const auto& row : priceRows)
    {
        const wxString material = Trimmed(ValueOr(row, COLUMN_MATERIAL));
        const wxString size = Trimmed(ValueOr(row, COLUMN_SIZE));
        AddOnce(materials, material);
        AddOnce(sizes, size);
        // An existing entry is not overwritten when a later row repeats the material and size.
        // Rows with an empty material or size are stored too, though AddOnce leaves the empty name
        // out.
        prices.emplace(std::make_pair(material, size), Trimmed(ValueOr(row, COLUMN_PRICE)));
    }
}

wxString PriceList::PriceFor(const wxString& material, const wxString& size) const
{
    // Trimmed like the stored keys, so outer spaces do not matter; upper and lower case are left
    // as given.
    const auto found = prices.find(std::make_pair(Trimmed(material), Trimmed(size)));
    return found == prices.end() ? wxString() : found->second;
}

// The shop's price list as read from the Prices table: the materials and sizes it offers and the price of a pair.
#pragma once

#include "data/QueryResult.h"

#include <wx/string.h>

#include <map>
#include <utility>
#include <vector>

class PriceList
{
public:
    PriceList() = default;
    /// The list from Prices rows in key order; the first price of a pair counts.
    explicit PriceList(const QueryResult& priceRows);

    /// The materials, each once, in the order of their first price.
    const std::vector<wxString>& Materials() const { return materials; }
    /// The sizes, each once, in the order of their first price.
    const std::vector<wxString>& Sizes() const { return sizes; }
    /// The price of the pair, compared exactly after trimming both; empty when the list has none.
    wxString PriceFor(const wxString& material, const wxString& size) const;

private:
    std::vector<wxString> materials;
    std::vector<wxString> sizes;
    std::map<std::pair<wxString, wxString>, wxString> prices;
};

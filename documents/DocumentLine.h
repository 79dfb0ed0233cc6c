// One position of a quote as its document lists it: a panel of the price list or a free line.
#pragma once

#include <wx/string.h>

#include <vector>

struct DocumentLine
{
    /// What the Description column says: the description, and for a panel with material and size the panel's
    /// line under it; a free line (no material or size) is its description alone.
    std::vector<wxString> DescriptionParagraphs() const;
    /// Quantity times unit price rounded to the cent; false when either is not a number.
    bool Amount(long long& cents) const;

    wxString position;
    wxString description;
    wxString material;
    wxString size;
    wxString quantity;
    wxString unitPrice;
};

// One stored quote as it appears on the customer's document.
#pragma once

#include <wx/string.h>

#include <vector>

struct QuoteDocument
{
    /// "Quote no. " and the quote's key.
    wxString Title() const;
    /// The date part of the creation stamp.
    wxString Date() const;
    /// The one item of a quote: the panel with its material and size.
    wxString ItemLine() const;

    wxString id;
    wxString name;
    wxString customer;
    wxString material;
    wxString size;
    wxString price;
    wxString generated;
};

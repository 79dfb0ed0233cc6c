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
    /// The title of a document holding these quotes: the one quote's title, or "Quotes" for several.
    static wxString TitleOf(const std::vector<QuoteDocument>& quotes);

    wxString id;
    wxString name;
    wxString customer;
    wxString material;
    wxString size;
    wxString price;
    wxString generated;
    // The stored customer's details when a customer of exactly that name exists; empty otherwise.
    wxString customerAddress;
    wxString customerEmail;
    wxString customerPhone;
};

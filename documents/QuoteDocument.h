// The document of one stored quote: its number, date and customer, and its positions as lines.
#pragma once

#include "documents/CustomerContact.h"
#include "documents/DocumentLine.h"

#include <wx/string.h>

#include <vector>

struct QuoteDocument
{
    /// "Quote no. " and the quote's key.
    wxString Title() const;
    /// The date part of the quote's generation stamp ("YYYY/MM/DD"); the document's date and the day its
    /// validity is counted from.
    wxString Date() const;
    /// "Quote-<ID>-<customer>.pdf" ("Quote-<ID>.pdf" without a customer), its first word in the user's language;
    /// characters that file names cannot safely hold become "_".
    wxString FileName() const;
    /// Position 1, the quote itself (its name, panel, quantity and price), then the further positions.
    std::vector<DocumentLine> Lines() const;
    /// The amounts of the lines that have one, in cents.
    std::vector<long long> Amounts() const;

    wxString id;
    wxString name;
    wxString customer;
    wxString material;
    wxString size;
    wxString quantity;
    wxString price;
    wxString generated;
    CustomerContact contact;
    /// The positions after the quote's own, in their order.
    std::vector<DocumentLine> positions;
};

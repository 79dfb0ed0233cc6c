// One document for one customer: the customer's stored quotes as lines, in the order of their numbers.
#pragma once

#include "documents/CustomerContact.h"
#include "documents/QuoteDocument.h"

#include <wx/string.h>

#include <vector>

struct CustomerDocument
{
    /// One document per customer (exact name), in the order the customers first appear among the quotes.
    static std::vector<CustomerDocument> GroupByCustomer(const std::vector<QuoteDocument>& quotes);

    /// The lowest quote number of the document, which names it.
    wxString FirstId() const;
    /// "Quote no. " and the first quote number.
    wxString Title() const;
    /// The newest creation date of the quotes, as stored ("YYYY/MM/DD").
    wxString Date() const;
    /// The oldest creation date of the quotes, from which the document's validity is counted ("YYYY/MM/DD").
    wxString EarliestDate() const;
    /// "Quote-<first ID>.pdf", with the customer's name added ("Quote-<first ID>-<customer>.pdf") when asked for;
    /// characters that file names cannot safely hold become "_".
    wxString FileName(bool withCustomer) const;
    /// The stored prices of the lines.
    std::vector<wxString> Prices() const;

    wxString customer;
    CustomerContact contact;
    std::vector<QuoteDocument> quotes;
};

// Wording and amount of a position on a quote document.
#include "documents/DocumentLine.h"

#include "documents/DocumentTotals.h"

#include <wx/intl.h>

// Gives a position its wording and its amount. Either material or size is enough to add the panel
// line, and Amount leaves parsing and rounding to DocumentTotals::LineAmount.
std::vector<wxString> DocumentLine::DescriptionParagraphs() const
{
    std::vector<wxString> paragraphs;
    if (!description.empty())
        paragraphs.push_back(description);
    if (!material.empty() || !size.empty())
        paragraphs.push_back(wxString::Format(_(L"Window panel \u2014 %s, size %s"), material, size));
    return paragraphs;
}

bool DocumentLine::Amount(long long& cents) const
{
    return DocumentTotals::LineAmount(quantity, unitPrice, cents);
}

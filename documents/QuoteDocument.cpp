// Wording of a quote's lines on its document.
#include "documents/QuoteDocument.h"

#include <wx/intl.h>

wxString QuoteDocument::Title() const
{
    return _("Quote no. ") + id;
}

wxString QuoteDocument::Date() const
{
    // Stamps read "date time"; the document shows the day only.
    return generated.BeforeFirst(' ');
}

wxString QuoteDocument::ItemLine() const
{
    return wxString::Format(_(L"Window panel \u2014 %s, size %s"), material, size);
}

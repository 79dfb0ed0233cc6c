// Writes quote pages to a PDF file through cairo's PDF surface and the toolkit's cairo graphics context, so the
// text stays text: selectable and searchable.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/ShopDetails.h"

#include <wx/cmndata.h>
#include <wx/string.h>

#include <string>
#include <vector>

class QuotePdfWriter
{
public:
    /// The documents, one after the other, into one PDF file; false with error text when it cannot be written.
    static bool Write(const wxString& path, const std::vector<QuoteDocument>& documents, const ShopDetails& shop,
                      wxString& error, wxPaperSize paper = wxPAPER_A4);
    /// The same as bytes; false with error text when cairo fails.
    static bool Render(const std::vector<QuoteDocument>& documents, const ShopDetails& shop, std::string& pdf,
                       wxString& error, wxPaperSize paper = wxPAPER_A4);
};

// Opens the toolkit's print preview of quotes; its Print button prints through the platform's print dialog.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/ShopDetails.h"

#include <wx/string.h>

#include <vector>

class wxWindow;

class QuotePrintPreview
{
public:
    /// Shows a preview window over parent with the documents one after the other on A4; false with error text when
    /// the platform cannot make a preview.
    static bool Open(wxWindow* parent, const std::vector<QuoteDocument>& documents, const ShopDetails& shop,
                     wxString& error);
};

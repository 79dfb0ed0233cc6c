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
    /// Shows a preview window over parent with one A4 page per quote; false with error text when the platform
    /// cannot make a preview.
    static bool Open(wxWindow* parent, const std::vector<QuoteDocument>& quotes, const ShopDetails& shop,
                     wxString& error);
};

// Opens the toolkit's print preview of quotes; its Print button prints through the platform's print dialog.
#pragma once

#include "documents/QuoteDocument.h"
#include "documents/ShopDetails.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

class QuotePrintPreview
{
public:
    /// Shows a preview window over parent with the documents one after the other on A4; false with error text when
    /// the platform cannot make a preview. printed runs each time the preview's Print button has printed them (not
    /// when the print dialog was cancelled); the keyboard returns to the preview afterwards.
    static bool Open(wxWindow* parent, const std::vector<QuoteDocument>& documents, const ShopDetails& shop,
                     const std::function<void()>& printed, wxString& error);
};
